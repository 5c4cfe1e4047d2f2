#!/usr/bin/env bash
# Runs the window tests on a virtual X server (Xvfb) with a window manager (openbox), with ','
# and with '.' as the decimal separator, then stops both servers. The exit status is the tests'.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
tests="$build/tests/window/window_test"
locales="$build/tests/window/locales"

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the pipe.
number_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$number_file" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$number_file" ]] && break; sleep 0.1; done
if [[ ! -s "$number_file" ]]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$number_file")"
rm -f "$number_file"

openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

status=0
run() {
    echo "== window tests on $DISPLAY (xcb, openbox): $*"
    env QT_QPA_PLATFORM=xcb "$@" timeout 240 "$tests" || status=1
}
run LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 KORVESSA_TEST_SEPARATOR=,
run LC_ALL=C.UTF-8 KORVESSA_TEST_SEPARATOR=.
exit $status
