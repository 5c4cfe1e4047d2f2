#!/usr/bin/env bash
# Starts the program. Until the window exists this runs an example of the companion.
set -euo pipefail
build=${1:-build}
calc="$build/tools/korvessa-calc/korvessa-calc"
echo "\$ korvessa-calc --temperature 20 --time 100"
"$calc" --temperature 20 --time 100
