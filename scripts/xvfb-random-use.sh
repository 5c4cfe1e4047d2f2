#!/usr/bin/env bash
# Runs the random-use test of the window on a virtual X server (Xvfb) with a window manager
# (openbox), under the Russian locale (',' as the decimal separator), then stops both servers.
# The exit status is the test's.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)

# shellcheck source=scripts/virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
start_virtual_display 1024x768 || exit 1

echo "== random use of the window on $DISPLAY (xcb, openbox)"
env QT_QPA_PLATFORM=xcb LOCPATH="$build/tests/window/locales" LC_ALL=ru_RU.UTF-8 \
    KORVESSA_TEST_SEPARATOR=, timeout 120 "$build/tests/window/window_random_test"
