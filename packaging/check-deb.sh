#!/usr/bin/env bash
# Builds the Debian package of a Linux build folder, installs it with apt-get,
# checks what it installed and that the installed game starts from any folder,
# then removes it and checks that nothing of it is left.
#
#   packaging/check-deb.sh [build folder]      (default: build; run as root)
#
# Needs dpkg-dev, desktop-file-utils, appstream, man-db, xvfb, xauth, xdotool.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)

app_id=io.github.sorvane.Sorvane
icon_sizes=(16 32 48 64 128 256)
window_title="Sorvane 4"
# A busy machine may take a while to show the first window.
window_wait_seconds=60

fail() {
    echo "check-deb: $*" >&2
    exit 1
}

# A failed check does not leave the package installed on the machine.
installed_here=0
scratch=$(mktemp -d)
clean_up() {
    if [ "$installed_here" = 1 ]; then
        apt-get remove -y -q sorvane >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
}
trap clean_up EXIT

echo "--- building the package"
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB)
debs=("$build"/packages/sorvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package in $build/packages"
deb=${debs[0]}
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes," \
    "installed size $(dpkg-deb --field "$deb" Installed-Size) KiB"

echo "--- installing it with apt-get"
if dpkg-query -W -f='${db:Status-Status}' sorvane 2>/dev/null | grep -qx installed; then
    apt-get remove -y -q sorvane
fi
apt-get install -y -q --no-install-recommends "$deb"
installed_here=1
dpkg-query -L sorvane | sort >"$scratch/installed-paths"

echo "--- checking the installed files"
expected=(
    /usr/bin/sorvane
    /usr/bin/guesscode
    /usr/bin/guesscode2
    /usr/bin/sorvane-ai
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    /usr/share/man/man6/sorvane.6.gz
    /usr/share/man/man6/guesscode.6.gz
    /usr/share/man/man6/guesscode2.6.gz
    /usr/share/man/man1/sorvane-ai.1.gz
    /usr/share/doc/sorvane/copyright
    /usr/share/doc/sorvane/LICENSE
    /usr/share/doc/sorvane/changelog.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
    [ -f "$path" ] || fail "missing after installation: $path"
    grep -qxF "$path" "$scratch/installed-paths" || fail "$path is not a file of the package"
done
for program in sorvane guesscode guesscode2 sorvane-ai; do
    [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not found on the PATH"
    [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program cannot be run"
done
# The pictures' licences come with the pictures.
[ -n "$(find /usr/share/doc/sorvane/pictures -type f 2>/dev/null)" ] ||
    fail "no licence of the pictures in /usr/share/doc/sorvane/pictures"

# Each icon is a PNG of the size of its folder (width and height are the
# big-endian words at bytes 16 and 20).
for size in "${icon_sizes[@]}"; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
    read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is $width x $height, not $size x $size"
done

desktop=/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -qx "Exec=sorvane" "$desktop" || fail "the desktop entry does not start sorvane"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo file does not launch $app_id.desktop"

# man reports the page's formatting problems on standard error.
for page in /usr/share/man/man6/sorvane.6.gz /usr/share/man/man6/guesscode.6.gz \
    /usr/share/man/man6/guesscode2.6.gz /usr/share/man/man1/sorvane-ai.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man page $page: $warnings"
done

echo "--- starting the installed sorvane under Xvfb from an unrelated folder"
# A fresh home and no XDG variables, as for a first start from a desktop menu;
# the working directory is a folder of its own, which must stay empty.
mkdir "$scratch/home" "$scratch/elsewhere"
if ! (cd "$scratch/elsewhere" &&
    env -i PATH=/usr/bin:/bin HOME="$scratch/home" LANG=C.UTF-8 \
        xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
            sorvane >"$3/game.log" 2>&1 &
            game=$!
            found=1
            if timeout "$2" xdotool search --sync --name "$1" >/dev/null; then
                found=0
            fi
            kill "$game" 2>/dev/null || true
            for _ in $(seq 100); do
                kill -0 "$game" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$game" 2>/dev/null || true
            wait "$game" 2>/dev/null || true
            exit "$found"' _ "$window_title" "$window_wait_seconds" "$scratch"); then
    cat "$scratch/game.log" >&2
    fail "no window \"$window_title\" within $window_wait_seconds s"
fi
echo "the window \"$window_title\" appeared"
leftovers=$(find "$scratch/elsewhere" -mindepth 1)
[ -z "$leftovers" ] || fail "files left in the working directory: $leftovers"
data_folder=$scratch/home/.local/share/sorvane
[ -f "$data_folder/_.exe" ] || fail "the game keeps no file in its data folder $data_folder"
echo "data folder after the run:"
ls -la "$data_folder"

echo "--- removing the package"
apt-get remove -y -q sorvane
installed_here=0
status=$(dpkg-query -W -f='${db:Status-Status}' sorvane 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after removal the package is still $status"
while read -r path; do
    if [ -d "$path" ]; then
        # Shared folders (/usr/bin, the icon theme's) stay with their owners.
        if dpkg-query -S "$path" >/dev/null 2>&1; then
            continue
        fi
        [ -n "$(find "$path" -maxdepth 0 -empty)" ] && fail "empty folder left: $path"
        echo "note: $path stays, holding files of no package: $(ls -A "$path" | tr '\n' ' ')"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "left after removal: $path"
    fi
done <"$scratch/installed-paths"
[ ! -e /usr/share/doc/sorvane ] || fail "/usr/share/doc/sorvane is left after removal"
leftovers=$(find /usr /etc /opt /var/lib /var/games -path "$repo" -prune -o -path "$build" -prune -o \
    -iname '*sorvane*' -print 2>/dev/null || true)
[ -z "$leftovers" ] || fail "left after removal: $leftovers"
echo "--- the package installs, starts and removes cleanly"
