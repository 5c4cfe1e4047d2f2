#!/usr/bin/env python3
"""`same_output.py COMMAND... -- COMMAND...`: runs both commands and fails, showing the first lines
that differ, unless they print the same lines."""

import subprocess
import sys


def main():
    split = sys.argv.index("--")
    first, second = sys.argv[1:split], sys.argv[split + 1 :]
    outputs = [subprocess.run(c, capture_output=True, text=True, check=True).stdout.splitlines()
               for c in (first, second)]
    differing = [(i + 1, a, b) for i, (a, b) in enumerate(zip(*outputs)) if a != b]
    for line, a, b in differing[:10]:
        print(f"line {line}:\n  {a}\n  {b}")
    if len(outputs[0]) != len(outputs[1]):
        print(f"{len(outputs[0])} lines against {len(outputs[1])}")
    same = not differing and len(outputs[0]) == len(outputs[1])
    print(f"{len(outputs[0])} lines, {'the same' if same else f'{len(differing)} differ'}")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
