# Sourced by the scripts that need an X display without one: starts Xvfb on a free display
# number and openbox as its window manager, exports DISPLAY, and stops both on exit.
# Usage: start_virtual_display WIDTHxHEIGHT [without-window-manager]
pids=()
stop_virtual_display() {
    # Latest first: the programs on the display, then the window manager, then the server.
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_virtual_display EXIT

start_virtual_display() {
    local number_file
    number_file=$(mktemp)
    # Xvfb picks a free display and writes its number.
    Xvfb -displayfd 1 -screen 0 "$1x24" -nolisten tcp >"$number_file" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do [[ -s "$number_file" ]] && break; sleep 0.1; done
    if [[ ! -s "$number_file" ]]; then
        echo "Xvfb did not start" >&2
        rm -f "$number_file"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$number_file")"
    rm -f "$number_file"
    [[ "${2:-}" == without-window-manager ]] && return 0
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
}
