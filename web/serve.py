#!/usr/bin/env python3
"""Serves the assembled page (build/web) on the loopback address, as any static host would:
`serve.py FOLDER [--port 8000]`. Stop it with Ctrl+C."""

import argparse
import functools
import http.server
import sys


class CountingWriter:
    """The response stream, adding what goes through it to the server's bytes_sent."""

    def __init__(self, stream, server):
        self.stream, self.server = stream, server

    def write(self, data):
        self.server.bytes_sent += len(data)
        return self.stream.write(data)

    def __getattr__(self, name):
        return getattr(self.stream, name)


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile, self.server)

    def end_headers(self):
        # Revalidate on every load: an installed page keeps its files in the worker's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_request(self, code="-", size="-"):
        self.server.requests += 1
        super().log_request(code, size)

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def make_server(folder, port=0, verbose=False):
    """A server of `folder` on 127.0.0.1 (`port` 0: any free port); its port is server_port."""
    handler = functools.partial(PageHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.verbose = verbose
    server.bytes_sent = 0  # response bytes, headers included
    server.requests = 0
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    server = make_server(args.folder, args.port, verbose=True)
    print(f"Serving {args.folder} at http://127.0.0.1:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
