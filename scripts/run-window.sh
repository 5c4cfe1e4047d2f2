#!/usr/bin/env bash
# Starts the program. Without a display it runs under a virtual X server with a window manager,
# saves a screenshot to BUILD/korvessa.png and stops again.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
program="$build/window/korvessa"

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$program"
fi

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
number_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$number_file" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s "$number_file" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$number_file")"
rm -f "$number_file"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" &
pids+=($!)
for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "V1.01" && break
    sleep 0.1
done
sleep 1  # let the window paint
shot="$build/korvessa.png"
import -window root "$shot"
echo "No display: the window ran under Xvfb; screenshot saved to $shot"
