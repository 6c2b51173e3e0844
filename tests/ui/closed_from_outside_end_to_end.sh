#!/usr/bin/env bash
# End-to-end test of sorvane's windows destroyed by another program
# (`xdotool windowclose`), under a virtual X server: the main window destroyed
# during a game ends the run as its close box does (status 0, the save file
# written, the game recorded as abandoned); the home dialog destroyed answers
# "Pas Ok"; the main window destroyed behind the home dialog comes back and
# the run goes on. Skipped (exit 77) when Xvfb, xdotool or ImageMagick are
# missing. Every wait is for what the screen shows (or the program's end).
set -euo pipefail

program=${1:?usage: closed_from_outside_end_to_end.sh path/to/sorvane}

# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
run_under_xvfb "$0" "$@" --

work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
save_file="$XDG_DATA_HOME/sorvane/Fichier de sauvegarde"
record_file="$XDG_DATA_HOME/sorvane/Parties.txt"
pid=""
cleanup() { clean_up_after closed_from_outside_end_to_end; }
trap cleanup EXIT
trap 'echo "FAILED: the command at line $LINENO failed"' ERR
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

main_window() { xdotool search --onlyvisible --name "Sorvane 4" 2>/dev/null | head -n 1 || true; }

# ---- First run: a move played, then the main window destroyed.
"$program" &
pid=$!
home=$(wait_window "Acceuil")
[ -n "$home" ] || { echo "FAILED: the home dialog did not open"; exit 1; }
keys_to "$home" Return
characters=$(wait_window "Personnages")
[ -n "$characters" ] || { echo "FAILED: the character dialog did not open"; exit 1; }
keys_to "$characters" Return
expect_gone "Personnages" "the character dialog did not close"
main=$(main_window)
cells=$(cells_of_window "$main")
eval "$(xdotool getwindowgeometry --shell "$main")"
grid=($((X + 30)) $((Y + 19 + 30)) "$cells")
board=""
# What must come: the empty grid, then after the key the move and its reply.
tokens_shown() { # count
    board=$(board_shown "${grid[@]}")
    [ "$(tokens_on "$board")" = "$1" ]
}
shot_until 60 tokens_shown 0 || fail "the empty grid was not shown (\"$board\")"
keys_to "$main" 3
shot_until 60 tokens_shown 2 || fail "the board shows \"$board\" after the first move"
xdotool windowclose "$main"
wait_exit
[ "$exit_status" = 0 ] || fail "exit status $exit_status after the main window was destroyed"
[ -f "$save_file" ] || fail "no save file was written"
# Tab-separated: the eighth field is the result, the ninth the moves.
abandoned=$(awk -F '\t' '$8 == "A" && $9 ~ /^3/' "$record_file" 2>/dev/null | wc -l)
[ "$abandoned" = 1 ] || fail "\"Parties.txt\" holds $abandoned abandoned games begun in column 3, expected 1"

# ---- Second run: the home dialog destroyed is "Pas Ok": the run ends as it
# began, writing nothing.
before=$(md5sum <"$save_file")
"$program" &
pid=$!
home=$(wait_window "Acceuil")
[ -n "$home" ] || fail "second run: the home dialog did not open"
xdotool windowclose "$home"
wait_exit
[ "$exit_status" = 0 ] || fail "second run: exit status $exit_status after the home dialog was destroyed"
[ "$(md5sum <"$save_file")" = "$before" ] || fail "second run: the save file changed"

# ---- Third run: the main window, disabled behind the home dialog, destroyed:
# it is shown again and the dialog still answers.
"$program" &
pid=$!
home=$(wait_window "Acceuil")
[ -n "$home" ] || fail "third run: the home dialog did not open"
main=$(main_window)
xdotool windowclose "$main"
again=""
for _ in $(seq 1 300); do
    again=$(main_window)
    [ -n "$again" ] && [ "$again" != "$main" ] && break
    again=""
    sleep 0.2
done
[ -n "$again" ] || fail "third run: the main window did not come back"
kill -0 "$pid" 2>/dev/null || fail "third run: the program ended"
keys_to "$home" Escape
wait_exit
[ "$exit_status" = 0 ] || fail "third run: exit status $exit_status after Pas Ok"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "end-to-end test passed"
