#!/usr/bin/env bash
# Builds sorvane for the browser: tools/web/build.sh [build-dir]
# (default build-web). The page is then in <build-dir>/site/: index.html,
# threads/ (the program with threads, for a cross-origin isolated page) and
# single/ (without threads, for any other page). Serve that folder.
# Needs Debian's emscripten (tools/apt-packages.txt).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)"
jobs="${JOBS:-2}"
# Emscripten's JavaScript optimiser finds its modules there on Debian.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The resource compiler runs on this machine: built natively first.
cmake -S "$root/tools/web/rc_host" -B "$out/rc_host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/rc_host" --target win32_rc -j "$jobs"
rc="$out/rc_host/rc/win32_rc"

site="$out/site"
mkdir -p "$site"
for variant in threads single; do
    threads=ON
    [ "$variant" = single ] && threads=OFF
    emcmake cmake -S "$root" -B "$out/$variant" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DSORVANE_WEB_THREADS="$threads" -DWIN32_RC_EXECUTABLE="$rc" >/dev/null
    cmake --build "$out/$variant" --target sorvane -j "$jobs"
    rm -rf "${site:?}/$variant"
    mkdir -p "$site/$variant"
    for file in sorvane.js sorvane.wasm sorvane.worker.js sorvane.data; do
        if [ -f "$out/$variant/sorvane/ui/$file" ]; then
            cp "$out/$variant/sorvane/ui/$file" "$site/$variant/"
        fi
    done
done
cp "$root/tools/web/index.html" "$site/index.html"
echo "Built: $site"
