#!/usr/bin/env bash
# Runs the tests of a Windows cross-build under Wine, in a Wine prefix of its
# own made in a temporary folder and removed at the end: no window, no
# question, no Mono or Gecko download, Wine's own messages off.
#
#   tests/windows/run-under-wine.sh [build folder] [ctest options...]   (default: build-windows)
#
# The build folder is configured with -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake,
# which names Wine (Debian's wine64 package is enough) as the tests' emulator.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$repo/build-windows}" && pwd)
shift || true

wine=$(sed -n 's/^SORVANE_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
if [ -z "$wine" ] || [ ! -x "$wine" ]; then
    echo "run-under-wine: no Wine in $build (install Debian's wine64 package and configure again)" >&2
    exit 1
fi
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/sorvane-wine-XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

start=$(date +%s)
if ! "$wine" wineboot --init >/dev/null 2>&1; then
    echo "=== FAILED: no Wine prefix could be made in $WINEPREFIX" >&2
    exit 1
fi
"$wineserver" -w
echo "Wine prefix made in $(($(date +%s) - start)) s"

# GTEST_BRIEF: each test program prints its failures alone.
if ! GTEST_BRIEF=1 ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" "$@"; then
    echo "=== FAILED: Windows tests under Wine (the failing programs' output is above)"
    exit 1
fi
