#!/usr/bin/env bash
# The program started where no display can be opened: DISPLAY unset, DISPLAY
# naming a display that does not answer, the X11 driver forced, a driver that
# shows nothing asked for. Each time it must say so in French on standard
# error, naming the display, end at once with a non-zero status, and write
# nothing (neither its data folder nor the folder it is started from).
set -uo pipefail

program=$(realpath "${1:?usage: no_display_test.sh path/to/sorvane}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# A display number that no X server answers.
dead=""
for n in $(seq $((500 + RANDOM % 400)) 999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        dead=":$n"
        break
    fi
done

# what | expected text in the message | environment changes (env arguments)
cases=(
    "DISPLAY unset|aucun affichage|-u DISPLAY -u WAYLAND_DISPLAY"
    "a display that does not answer|« $dead » (DISPLAY)|-u WAYLAND_DISPLAY DISPLAY=$dead"
    "the X11 driver forced|aucun affichage (DISPLAY n'est pas défini)|-u DISPLAY SDL_VIDEODRIVER=x11"
    "the dummy driver asked for|aucun affichage|-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"
    "the off-screen driver asked for|« $dead » (DISPLAY)|-u WAYLAND_DISPLAY DISPLAY=$dead SDL_VIDEODRIVER=offscreen"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what expected changes <<<"$entry"
    rm -rf "$work/data" "$work/start"
    mkdir -p "$work/data" "$work/start"
    # shellcheck disable=SC2086 # the changes are separate env arguments
    (cd "$work/start" && XDG_DATA_HOME="$work/data" timeout 10 env $changes "$program" \
        >"$work/out.txt" 2>"$work/err.txt")
    status=$?
    if [ "$status" = 124 ]; then
        fail "$what: still running after 10 s"
    elif [ "$status" = 0 ]; then
        fail "$what: exit status 0"
    fi
    grep -qF "$expected" "$work/err.txt" || fail "$what: the message does not say \"$expected\": $(cat "$work/err.txt")"
    grep -q "la fenêtre ne peut pas s'ouvrir" "$work/err.txt" || fail "$what: no message in French"
    written=$(find "$work/data" "$work/start" -mindepth 1)
    [ -z "$written" ] || fail "$what: files were written: $written"
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "no-display test passed"
