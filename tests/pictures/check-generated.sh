#!/usr/bin/env bash
# Runs the artwork generator into a scratch folder and compares its output with the committed
# pictures and icon, byte for byte.
set -euo pipefail
generator=${1:?usage: check-generated.sh GENERATOR WINDOW_DIR}
committed=${2:?usage: check-generated.sh GENERATOR WINDOW_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$generator" "$scratch"
status=0
for file in pictures/diagram.jpg pictures/banner-small.jpg pictures/banner-large.jpg \
            icon/korvessa.ico icon/korvessa.png; do
    if cmp -s "$scratch/$file" "$committed/$file"; then
        echo "same: $file"
    else
        echo "differs from the generator's output: $file" >&2
        status=1
    fi
done
exit $status
