#!/usr/bin/env bash
# Where the start-up goes: runs korvessa and the floor window under callgrind on a virtual X
# server until each window is mapped, and prints the instructions of the whole start and of the
# program's own start-up steps (instruction counts, not seconds: repeatable on a busy machine).
# Usage: bench/startup/startup-profile.sh [BUILD]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
out="$build/startup-profile"
mkdir -p "$out"
# shellcheck source=scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display 1280x1024 without-window-manager

profile() {
    local name=$1 program=$2
    rm -f "$out/$name".*
    QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$out/$name.%p" \
        "$program" 2>/dev/null &
    local pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    callgrind_control --dump=mapped "$pid" >/dev/null
    sleep 1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
profile korvessa "$build/window/korvessa"
profile floor "$build/bench/korvessa_floor_window"

for name in korvessa floor; do
    file=$(ls "$out/$name".*.1 2>/dev/null | head -n1)
    [[ -n "$file" ]] || { echo "no dump for $name" >&2; exit 1; }
    total=$(callgrind_annotate "$file" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo "$name: $total instructions to the mapped window ($file)"
done
echo
echo "korvessa's own start-up steps (inclusive instructions):"
callgrind_annotate --inclusive=yes "$(ls "$out"/korvessa.*.1 | head -n1)" 2>/dev/null |
    grep -E 'korvessa::|TForm1::|Ui_TForm1|QFontDatabase|QFont::|jpeg_|QTranslator|QLabel::adjustSize|QApplication::QApplication|QWidget::show|QWidget::setVisible' |
    head -n 40
