#!/usr/bin/env bash
# Builds the Windows zip of a cross-build folder, lists its content and checks
# that it holds the games, the French LISEZMOI.txt and the licences.
#
#   packaging/check-zip.sh [build folder]      (default: build-windows)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build-windows}" && pwd)

fail() {
    echo "check-zip: $*" >&2
    exit 1
}

echo "--- building the zip"
rm -rf "$build/packages"
(cd "$build" && cpack -G ZIP)
zips=("$build"/packages/sorvane-*-win64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one zip in $build/packages"
zip=${zips[0]}
unzip -l "$zip"
echo "zip: $(basename "$zip"), $(stat -c %s "$zip") bytes"

# Everything sits in one folder named after the zip.
folder=$(basename "$zip" .zip)
names=$(unzip -Z1 "$zip")
for entry in sorvane.exe guesscode.exe guesscode2.exe LISEZMOI.txt LICENCE.txt \
    licences/mingw-w64.txt licences/gcc.txt; do
    grep -qxF "$folder/$entry" <<<"$names" || fail "missing from the zip: $entry"
done
grep -q "^$folder/licences/images/." <<<"$names" || fail "no licence of the pictures in licences/images/"
for program in sorvane guesscode guesscode2; do
    [ "$(unzip -p "$zip" "$folder/$program.exe" | head -c 2)" = MZ ] || fail "$program.exe is not a Windows program"
done
# Notepad-friendly texts: Windows line ends.
for text in LISEZMOI.txt LICENCE.txt; do
    if unzip -p "$zip" "$folder/$text" | grep -q $'[^\r]$'; then
        fail "$text has lines without a Windows line end"
    fi
done
echo "--- the zip holds the games, LISEZMOI.txt and the licences"
