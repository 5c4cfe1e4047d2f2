#!/usr/bin/env bash
# Runs the window tests on a virtual X server (Xvfb) with a window manager (openbox), with ','
# and with '.' as the decimal separator, then stops both servers. The exit status is the tests'.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
tests="$build/tests/window/window_test"
locales="$build/tests/window/locales"

# shellcheck source=scripts/virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
start_virtual_display 1024x768 || exit 1

status=0
run() {
    echo "== window tests on $DISPLAY (xcb, openbox): $*"
    env QT_QPA_PLATFORM=xcb "$@" timeout 240 "$tests" || status=1
}
run LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 KORVESSA_TEST_SEPARATOR=,
run LC_ALL=C.UTF-8 KORVESSA_TEST_SEPARATOR=.
exit $status
