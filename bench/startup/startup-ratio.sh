#!/usr/bin/env bash
# Start-up of korvessa's window against the floor (a bare Qt window with the same widgets), on
# one virtual X server without a window manager, alternating the two: prints the median time
# from start to the mapped window, the peak memory by then, and the ratios.
# Usage: bench/startup/startup-ratio.sh [BUILD] [RUNS] [NAME=PROGRAM...]
# Further programs (another build of korvessa, say) are measured in the same alternation.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-40}
shift $(($# < 2 ? $# : 2))
# shellcheck source=scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display 1280x1024 without-window-manager
QT_QPA_PLATFORM=xcb "$build/bench/korvessa_map_timer" "$runs" \
    "korvessa=$build/window/korvessa" "$@" "floor=$build/bench/korvessa_floor_window"
