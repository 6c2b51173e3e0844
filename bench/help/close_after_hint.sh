#!/usr/bin/env bash
# Measures how long sorvane takes to end when its window is closed while a
# hint is being searched on a board of 19 cells a side: Ctrl+H, a pause of
# 0.2 to 1.6 s (the solver's share of the hint's second, then the
# look-ahead's), then the close, by SIGINT (the close box's way) or by
# "&Quitter" by its key (Q). Prints one line a run: the way, the
# pause, the time from the close to the process's end, and whether the save
# file was written. Needs Xvfb and xdotool; not a test (it waits on a clock).
#   bench/help/close_after_hint.sh build/sorvane/ui/sorvane [runs] [display]
set -euo pipefail
program=$(realpath "${1:?usage: close_after_hint.sh path/to/sorvane [runs] [display]}")
runs=${2:-10}
display=${3:-:47}
work=$(mktemp -d)
Xvfb "$display" -noreset -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

wait_window() {
    for _ in $(seq 1 300); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}
focus() {
    for _ in $(seq 1 25); do
        xdotool windowfocus "$1" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.2
    done
}

for run in $(seq 1 "$runs"); do
    export XDG_DATA_HOME="$work/data$run"
    "$program" &
    pid=$!
    home=$(wait_window "Acceuil")
    focus "$home"
    # "2 Joueurs", then the buttons, the slot and "Cases": 19 cells a side.
    xdotool key --delay 80 Down Tab Tab Tab Tab 1 9 Return
    main=$(wait_window "Sorvane 4")
    for _ in $(seq 1 100); do
        [ -z "$(xdotool search --onlyvisible --name "Acceuil" 2>/dev/null || true)" ] && break
        sleep 0.1
    done
    focus "$main"
    sleep 1 # the first paint
    xdotool key ctrl+h
    pause=$(awk -v r="$run" 'BEGIN { printf "%.1f", 0.2 + (r * 0.3) % 1.5 }')
    sleep "$pause"
    if [ $((run % 2)) = 1 ]; then
        way=SIGINT
        start=$(date +%s.%N)
        kill -INT "$pid"
    else
        way=Quitter
        start=$(date +%s.%N)
        xdotool key q
    fi
    wait "$pid" || true
    end=$(date +%s.%N)
    saved=no
    [ -f "$XDG_DATA_HOME/sorvane/Fichier de sauvegarde" ] && saved=yes
    awk -v w="$way" -v p="$pause" -v s="$start" -v e="$end" -v f="$saved" \
        'BEGIN { printf "%-8s pause %.1f s  close to end %.3f s  save file %s\n", w, p, e - s, f }'
done
