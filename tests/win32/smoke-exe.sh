#!/usr/bin/env bash
# The real zanvik.exe under Wine, played from outside as a person would (player.sh beside
# it): start-up, a game from the keyboard, pause, the About box and the end.
# Runs inside tests/win32/wine-session.sh.
# usage: smoke-exe.sh ZANVIK_EXE WINTEXT_EXE OUTPUT_DIR VERSION (major.minor, as the About box gives it)
set -euo pipefail
exe=$1
wintext_exe=$2
out=$3
version=$4

me=smoke-exe
source "$(dirname "$0")/player.sh"

# Waits up to 20 s for each line (id, role, name, tab-separated) to be among what a screen
# reader in another process is told of the window.
expect_names() {
    local window=$1 deadline=$((SECONDS + 20)) names want missing
    shift
    while :; do
        names=$(wintext names "$window" 2>/dev/null || true)
        missing=""
        for want in "$@"; do
            grep -qxF "$want" <<<"$names" || missing+=" \"$want\";"
        done
        [ -z "$missing" ] && return 0
        [ $SECONDS -lt $deadline ] || fail "a screen reader is not told:$missing"
        sleep 0.2
    done
}

# Zanvik takes no command line: with arguments it starts as it does without them.
start_zanvik "$exe" -platform offscreen -qwindowtitle Pinned /S file.txt

# Start-up: two clocks at 5:00, player 1 ready.
expect "$main" 0="Zanvik - READY" 1016=5:00 1017=5:00 1029=ready 1030=stopped
# Each field by its label, each clock and status word with its player, the boxes as boxes.
expect_names "$main" $'1000\ttext\tTime (minutes)' $'1001\ttext\tPlayer 1 name' $'1002\tcheck button\tBronstein' \
    $'1016\tstatic text\tPlayer 1 clock, 5:00' $'1029\tstatic text\tPlayer 1 status, ready'
import -window root "$out/smoke-exe-ready.png" 2>/dev/null || true

# The space bar starts the game with player 1 on move.
xdotool key --window "$window" space
expect "$main" 0="Zanvik - RUNNING" 1029=running 1030=waiting
expect_names "$main" $'1029\tstatic text\tPlayer 1 status, running'

# Escape passes player 1's move, keypad plus player 2's.
xdotool key --window "$window" Escape
expect "$main" 1029=waiting 1030=running
xdotool key --window "$window" KP_Add
expect "$main" 1029=running 1030=waiting

# P pauses (the focus is on the first name field, where Alt makes it a mnemonic) and resumes.
xdotool key --window "$window" alt+p
expect "$main" 0="Zanvik - PAUSED"
xdotool key --window "$window" alt+p
expect "$main" 0="Zanvik - RUNNING"
import -window root "$out/smoke-exe-running.png" 2>/dev/null || true

# F11 fills the screen, and the bottom row comes along: a click where Next is drawn passes
# the move, a click on Pause pauses.
doing="full screen"
# Waits up to 10 s for Next to stand below (or above) a screen row.
next_row() {
    local r
    for _ in $(seq 50); do
        read -r -a r <<<"$(rect_of "$main" 1034)"
        [ ${#r[@]} = 4 ] && [ $(((r[1] + r[3]) / 2)) "$1" "$2" ] && return 0
        sleep 0.2
    done
    fail "Next stays at y ${r[1]:-?}"
}
xdotool key --window "$window" F11
next_row -gt 900
click "$main" 1034
expect "$main" 1029=waiting 1030=running
click "$main" 1012
expect "$main" 0="Zanvik - PAUSED"
import -window root "$out/smoke-exe-full-screen.png" 2>/dev/null || true
xdotool key --window "$window" F11
next_row -lt 500
click "$main" 1012
expect "$main" 0="Zanvik - RUNNING"

# The About box from the system menu: Alt+Space opens it and "A&bout..." is its B, clear of
# Wine's "&About Wine".
doing="the About box"
xdotool key --window "$window" alt+space
wintext texts "#32768" >/dev/null || fail "Alt+Space opened no window menu"
xdotool key b
find_window "About Zanvik" >/dev/null || fail "no About box from the system menu's last item"
wintext texts "About Zanvik" | awk -F'\t' -v want="Zanvik, Version $version" '$3 == want { found = 1 } END { exit !found }' ||
    fail "the About box does not read \"Zanvik, Version $version\""
import -window root "$out/smoke-exe-about.png" 2>/dev/null || true
xdotool key Return
closed "About Zanvik"

# The clock went on counting behind the About box; closing the window ends the program.
close_zanvik
step "start-up, a game from the keyboard, pause, About and close all as expected"
