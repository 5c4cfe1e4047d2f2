#!/usr/bin/env bash
# Compiles the Russian UTF-8 locale into DIR (used through LOCPATH), so the window tests get
# ',' as the decimal symbol without touching the system's locales. A machine without the
# locale sources only gets a warning: the tests then set the separator directly.
set -uo pipefail
dir=${1:?usage: make-locales.sh DIR}
mkdir -p "$dir"
if [[ -f "$dir/ru_RU.UTF-8/LC_NUMERIC" ]]; then exit 0; fi
if ! localedef -i ru_RU -f UTF-8 "$dir/ru_RU.UTF-8" 2>"$dir/localedef.log"; then
    # localedef warns about some locales yet writes them; only a missing result counts.
    if [[ ! -f "$dir/ru_RU.UTF-8/LC_NUMERIC" ]]; then
        echo "warning: could not compile ru_RU.UTF-8 (Debian package 'locales'):" >&2
        cat "$dir/localedef.log" >&2
    fi
fi
exit 0
