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

# Where a new window goes: centred on the screen, which has no panel here, or cascaded from
# there.
doing="placement"
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/^ *\(Position\|Geometry\): \([0-9]*\)[,x]\([0-9]*\).*/\2 \3/p' | tr '\n' ' '; }
read -r screen_width screen_height <<<"$(xdotool getdisplaygeometry)"
read -r x y width height <<<"$(geometry "$window")"
offset=$((x + width / 2 - screen_width / 2))
[ "$offset" -ge -8 ] && [ "$offset" -le 240 ] && [ $((y + height / 2 - screen_height / 2 - offset)) -le 30 ] ||
    fail "the window stands at $x,$y ($width x $height) on a screen of $screen_width x $screen_height"
step "the window centred at $x,$y"

# A right click on a face opens the window menu's entries; the last is the About box.
doing="the menu of a face"
click_right() {
    local r
    read -r -a r <<<"$(rect_of "$main" "$1")"
    xdotool mousemove --sync $(((r[0] + r[2]) / 2)) $(((r[1] + r[3]) / 2))
    xdotool click 3
}
click_right 1017
wintext texts "#32768" >/dev/null || fail "a right click on player 2's face opened no menu"
xdotool key Up Return
about=$(find_window "About Zanvik") || fail "no About box from the last entry of the face's menu"
xdotool windowactivate --sync "$about" 2>/dev/null || true
xdotool key Return
closed "About Zanvik"

# The least size holds when the window manager shrinks the window, as a drag can.
doing="the least size"
read -r _ _ normal_width normal_height <<<"$(geometry "$window")"
xdotool windowsize "$window" 112 87
for _ in $(seq 50); do
    read -r _ _ width height <<<"$(geometry "$window")"
    [ "$width" -gt 112 ] && break
    sleep 0.2
done
read -r -a shrunk <<<"$(rect_of "$main" 0)"
[ "$((shrunk[2] - shrunk[0])) $((shrunk[3] - shrunk[1]))" = "485 340" ] && [ "$width" -gt 400 ] && [ "$height" -gt 280 ] ||
    fail "shrunk to $width x $height, the window reads $((shrunk[2] - shrunk[0])) x $((shrunk[3] - shrunk[1]))"
xdotool windowsize "$window" "$normal_width" "$normal_height"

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
# Waits up to 10 s for Next to stand below a screen row (or on it).
next_row() {
    local r
    for _ in $(seq 50); do
        read -r -a r <<<"$(rect_of "$main" 1034)"
        [ ${#r[@]} = 4 ] && [ $(((r[1] + r[3]) / 2)) "$1" "$2" ] && return 0
        sleep 0.2
    done
    fail "Next stays at y ${r[1]:-?}"
}
read -r -a r <<<"$(rect_of "$main" 1034)"
normal_row=$(((r[1] + r[3]) / 2))
xdotool key --window "$window" F11
next_row -gt 900
click "$main" 1034
expect "$main" 1029=waiting 1030=running
click "$main" 1012
expect "$main" 0="Zanvik - PAUSED"
import -window root "$out/smoke-exe-full-screen.png" 2>/dev/null || true
xdotool key --window "$window" F11
next_row -eq "$normal_row"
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

# A second Zanvik opens beside the first, not on top of it.
doing="a second window"
read -r x y _ <<<"$(geometry "$window")"
wine "$exe" &
second_pid=$!
second=""
for _ in $(seq 150); do
    second=$(xdotool search --all --onlyvisible --pid "$second_pid" --name "^Zanvik - READY\$" 2>/dev/null | head -n 1 || true)
    [ -n "$second" ] && break
    sleep 0.2
done
[ -n "$second" ] || fail "no second window"
read -r x2 y2 _ <<<"$(geometry "$second")"
[ "$x2,$y2" != "$x,$y" ] || fail "the second window opened on top of the first, at $x,$y"
xdotool windowactivate --sync "$second" 2>/dev/null || xdotool windowfocus --sync "$second"
# From the keyboard, not sent to the window, which is gone before the key comes up.
xdotool key alt+F4
wait "$second_pid" || fail "the second Zanvik ended with status $?"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
step "a second window at $x2,$y2, beside the first"

# The clock went on counting behind the About box; closing the window ends the program.
close_zanvik
step "start-up, a game from the keyboard, pause, About and close all as expected"
