#!/usr/bin/env bash
# Compiles the Russian UTF-8 locale into DIR (used through LOCPATH), so the window tests get
# ',' as the decimal symbol without touching the system's locales. Where the locale cannot be
# made (no Debian package 'locales'), a developer's machine gets a warning and the tests set the
# separator directly; in CI (CI set) it is a failure, so the Russian run cannot pass unseen.
set -uo pipefail
dir=${1:?usage: make-locales.sh DIR}
mkdir -p "$dir"
if [[ -f "$dir/ru_RU.UTF-8/LC_NUMERIC" ]]; then exit 0; fi
# localedef warns about some locales yet writes them; only a missing result counts.
localedef -i ru_RU -f UTF-8 "$dir/ru_RU.UTF-8" 2>"$dir/localedef.log"
if [[ -f "$dir/ru_RU.UTF-8/LC_NUMERIC" ]]; then exit 0; fi
echo "could not compile ru_RU.UTF-8 (Debian package 'locales'):" >&2
cat "$dir/localedef.log" >&2
if [[ -n "${CI:-}" ]]; then exit 1; fi
echo "warning: the Russian-locale window tests will set the separator themselves" >&2
exit 0
