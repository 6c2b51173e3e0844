#!/usr/bin/env bash
# Installs the Debian packages of tools/apt-packages.txt (or of the list
# given) that are missing (as root), or prints the one command that installs
# them.
set -euo pipefail
list="${1:-$(dirname "$0")/apt-packages.txt}"
missing=()
while read -r package _; do
    case "$package" in "" | "#"*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$package")
    fi
done <"$list"
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "Missing packages; install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
