#!/usr/bin/env python3
"""Checks a picture of korvessa-deviation-chart: a PNG of the stated size in which each curve's
colour covers at least a curve's worth of pixels (the legend's marker alone is far fewer).

usage: check_picture.py PNG WIDTH HEIGHT MIN_PIXELS RRGGBB...
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise SystemExit(f"{path}: expected 8-bit RGB or RGBA without interlacing")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    path, width, height, least = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    colours = [bytes.fromhex(c) for c in sys.argv[5:]]
    got_width, got_height, channels, rows = read_png(path)
    if (got_width, got_height) != (width, height):
        raise SystemExit(f"{path}: {got_width}x{got_height}, expected {width}x{height}")
    counts = {c: 0 for c in colours}
    for line in rows:
        for x in range(0, len(line), channels):
            pixel = bytes(line[x:x + 3])
            if pixel in counts:
                counts[pixel] += 1
    for colour, count in counts.items():
        if count < least:
            raise SystemExit(f"{path}: colour {colour.hex()} covers {count} pixels, "
                             f"expected at least {least}")
    print(f"{path}: {width}x{height}, " +
          ", ".join(f"{c.hex()} {n}" for c, n in counts.items()))


if __name__ == "__main__":
    main()
