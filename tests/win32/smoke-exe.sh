#!/usr/bin/env bash
# The real zanvik.exe under Wine, played from outside as a person would: keys through the
# X server with xdotool, and what the window shows read back through WM_GETTEXT (wintext),
# not from pixels, which move with the font. Runs inside tests/win32/wine-session.sh.
# usage: smoke-exe.sh ZANVIK_EXE WINTEXT_EXE OUTPUT_DIR
set -euo pipefail
exe=$1
wintext=$2
out=$3

fail() {
    echo "smoke-exe: $*" >&2
    exit 1
}

texts() { wine "$wintext" texts "$1" | tr -d '\r'; }
# The X window with that exact name, waiting up to 30 s. Wine's short-lived windows can
# vanish under a search, so each search is tried afresh.
find_window() {
    local found=""
    for _ in $(seq 150); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
# The text of the control with that id in the main window.
text_of() { texts "Zanvik - " | awk -F'\t' -v id="$1" '$1 == id { print $3; exit }'; }
title() { texts "Zanvik - " | awk -F'\t' '$1 == 0 { print $3; exit }'; }

# Waits up to 10 s for a control (id 0: the window) to read as expected.
expect() {
    local id=$1 want=$2 got=""
    for _ in $(seq 50); do
        if [ "$id" = 0 ]; then got=$(title); else got=$(text_of "$id"); fi
        [ "$got" = "$want" ] && return 0
        sleep 0.2
    done
    fail "control $id reads \"$got\", not \"$want\""
}

# Zanvik takes no command line: with arguments it starts as it does without them.
wine "$exe" -platform offscreen -qwindowtitle Pinned /S file.txt &
pid=$!
trap 'kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT

window=$(find_window "Zanvik - READY") || fail "no window titled \"Zanvik - READY\" within 30 s"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# Start-up: two clocks at 5:00, player 1 ready.
expect 0 "Zanvik - READY"
expect 1016 "5:00"
expect 1017 "5:00"
expect 1029 "ready"
expect 1030 "stopped"
import -window root "$out/smoke-exe-ready.png" 2>/dev/null || true

# The space bar starts the game with player 1 on move.
xdotool key --window "$window" space
expect 0 "Zanvik - RUNNING"
expect 1029 "running"
expect 1030 "waiting"

# Escape passes player 1's move, keypad plus player 2's.
xdotool key --window "$window" Escape
expect 1029 "waiting"
expect 1030 "running"
xdotool key --window "$window" KP_Add
expect 1029 "running"
expect 1030 "waiting"

# P pauses (the focus is on the first name field, where Alt makes it a mnemonic) and resumes.
xdotool key --window "$window" alt+p
expect 0 "Zanvik - PAUSED"
xdotool key --window "$window" alt+p
expect 0 "Zanvik - RUNNING"
import -window root "$out/smoke-exe-running.png" 2>/dev/null || true

# F11 fills the screen, and the bottom row comes along: a click where Next is drawn passes
# the move, a click on Pause pauses.
click() {
    local at
    at=$(wine "$wintext" centre "Zanvik - " "$1" | tr -d '\r')
    # shellcheck disable=SC2086
    xdotool mousemove $at click 1
}
# Waits up to 10 s for Next to stand below (or above) a screen row.
next_row() {
    local y
    for _ in $(seq 50); do
        y=$(wine "$wintext" centre "Zanvik - " 1034 | tr -d '\r' | cut -d' ' -f2)
        [ "$y" "$1" "$2" ] 2>/dev/null && return 0
        sleep 0.2
    done
    fail "Next stays at y $y"
}
xdotool key --window "$window" F11
next_row -gt 900
click 1034
expect 1029 "waiting"
expect 1030 "running"
click 1012
expect 0 "Zanvik - PAUSED"
import -window root "$out/smoke-exe-full-screen.png" 2>/dev/null || true
xdotool key --window "$window" F11
next_row -lt 500
click 1012
expect 0 "Zanvik - RUNNING"

# The About box from the system menu: Alt+Space opens it and "&About..." is its last item
# (Wine puts an "About Wine" of its own before ours, with the same mnemonic).
xdotool key --window "$window" alt+space
sleep 1
xdotool key Up Return
find_window "About Zanvik" >/dev/null || fail "no About box from the system menu's last item"
texts "About Zanvik" | grep -q "Zanvik, Version 2.2" || fail "the About box does not give the version"
import -window root "$out/smoke-exe-about.png" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^About Zanvik$' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --onlyvisible --name '^About Zanvik$' >/dev/null 2>&1 && fail "Enter did not close the About box"

# The clock went on counting behind the About box; closing the window ends the program.
wine "$wintext" syscommand "Zanvik - " 61536 >/dev/null
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its window closed"
wait "$pid" || fail "the program ended with status $?"
trap - EXIT
echo "smoke-exe: start-up, a game from the keyboard, pause, About and close all as expected"
