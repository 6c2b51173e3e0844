#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
cmake -S . -B build
cmake --build build -j "$(nproc)"
if [ -x build/sorvane/ui/sorvane ]; then
    exec build/sorvane/ui/sorvane
fi
echo "The window of sorvane is not built yet: only the console games exist so far." >&2
echo "Try build/guesscode/guesscode or build/guesscode/guesscode2." >&2
exit 1
