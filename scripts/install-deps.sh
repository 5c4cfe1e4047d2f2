#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet.
set -euo pipefail
# The tests run under a Russian locale (',' as the decimal symbol) as well as C.UTF-8.
ensure_russian_locale() {
    locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' && return 0
    command -v localedef >/dev/null || return 0
    echo "Generating the locale ru_RU.UTF-8"
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || echo "Could not generate ru_RU.UTF-8" >&2
}

choose_sudo() {
    if [[ $(id -u) -eq 0 ]]; then
        sudo=()
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo=(sudo -n)
    elif command -v sudo >/dev/null && [[ -t 0 ]]; then
        sudo=(sudo)
    else
        return 1
    fi
}

missing=()
for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    choose_sudo && ensure_russian_locale
    exit 0
fi

echo "Installing missing Debian packages: ${missing[*]}"
if ! choose_sudo; then
    echo "Cannot install packages: not root and no sudo. Please install: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q || true
if ! "${sudo[@]}" apt-get install -y -q "${missing[@]}"; then
    echo "apt-get could not install: ${missing[*]}" >&2
    exit 1
fi
ensure_russian_locale
