#!/usr/bin/env bash
# The whole suite of the main build; ctest's summary is the last thing it prints.
set -euo pipefail
build=${1:-build}
cd "$build"
ctest --output-on-failure -j "$(nproc)"
