#!/usr/bin/env bash
# A game played on the real zanvik.exe under Wine as a player plays it (player.sh beside it):
# a preset chosen in the Time Control dialog, switches of every kind, taps on the faces
# (only the running one passes), an arbiter's correction, a flag and its message,
# Space after it, Moretime, F11 and the bottom row, undo, and at the end the clock totals;
# then a new game whose record, opened from the window menu, is read from its list view
# against the moves played, and copied with Ctrl+C to be read from the clipboard line by line.
# Runs inside tests/win32/wine-session.sh.
# usage: game-exe.sh ZANVIK_EXE WINTEXT_EXE OUTPUT_DIR
set -euo pipefail
exe=$1
wintext_exe=$2
out=$3
me=game-exe
source "$(dirname "$0")/player.sh"

# A face's text as tenths and the tenths it shows to: "0:07.3" is 73 to 1, "1:05" 650 to 10.
tenths() {
    awk -v t="$1" 'BEGIN {
        n = split(t, part, ":"); s = 0
        for (i = 1; i <= n; i++) s = s * 60 + part[i]
        printf "%d %d\n", s * 10 + 0.5, index(t, ".") ? 1 : 10 }'
}

start_zanvik "$exe"
expect "$main" 0="Zanvik - READY" 1016=5:00 1017=5:00

# A preset from the window menu's Time control dialog, chosen by its name and confirmed with
# the pointer. Under Wine the caption is the window manager's, so the window menu opens from
# the keys alone.
doing="choosing a preset"
xdotool key --window "$window" alt+space
wintext texts "#32768" >/dev/null || fail "Alt+Space opened no window menu"
xdotool key t
find_window "Time Control" >/dev/null || fail "Alt+Space, T opened no Time Control dialog"
choose "Time Control" 1101 "Blitz 3+2"
click "Time Control" 1
closed "Time Control"
expect "$main" 0="Zanvik - READY - Blitz 3+2" 1016=3:00 1017=3:00 1040="move 1" 1041="move 1"
import -window root "$out/game-exe-preset.png" 2>/dev/null || true
step "the preset Blitz 3+2 chosen with the pointer: a new game at 3:00"

# Nothing to wait for when a tap does nothing: a wrong pass would show within the time, and
# would leave the taps after it on the wrong faces anyway.
no_pass() { sleep 0.6; expect "$@"; }

# While the game is ready a tap on a face starts nothing.
doing="tapping a face while ready"
click "$main" 1016
no_pass "$main" 0="Zanvik - READY - Blitz 3+2" 1029=ready 1030=stopped 1040="move 1"
step "a tap on a face while ready started nothing"

# Every way of passing the move: Space starts, Escape and keypad plus switch, Space passes,
# a clock button passes to its player. The moves count on the faces.
doing="passing the move"
xdotool key --window "$window" space
expect "$main" 0="Zanvik - RUNNING - Blitz 3+2" 1029=running 1030=waiting
xdotool key --window "$window" Escape
expect "$main" 1029=waiting 1030=running 1040="move 2"
xdotool key --window "$window" KP_Add
expect "$main" 1029=running 1030=waiting 1041="move 2"
xdotool key --window "$window" space
expect "$main" 1029=waiting 1030=running 1040="move 3"
click "$main" 1014
expect "$main" 0="Zanvik - RUNNING - Blitz 3+2" 1029=running 1030=waiting 1041="move 3"
step "Space, Escape, keypad plus, Space and the clock button 1 passed the move"

# Taps with the pointer: on the running face (its digits or its note) the turn ends; on the
# waiting face, or on any face while paused, nothing happens.
doing="tapping the faces"
click "$main" 1017
no_pass "$main" 1029=running 1030=waiting 1040="move 3" 1041="move 3"
click "$main" 1016
expect "$main" 1029=waiting 1030=running 1040="move 4" 1041="move 3"
click "$main" 1016
no_pass "$main" 1029=waiting 1030=running 1040="move 4" 1041="move 3"
click "$main" 1041
expect "$main" 1029=running 1030=waiting 1040="move 4" 1041="move 4"
xdotool key --window "$window" alt+p
expect "$main" 0="Zanvik - PAUSED - Blitz 3+2" 1029=ready 1030=stopped
click "$main" 1016
no_pass "$main" 0="Zanvik - PAUSED - Blitz 3+2" 1029=ready 1030=stopped 1040="move 4"
import -window root "$out/game-exe-taps.png" 2>/dev/null || true
step "a tap on the running face and on its note passed; on the waiting face, or paused, nothing"

# The main window's own controls, typed: Time 0 starts each clock at its least, ten
# seconds; one second a move. Reset clicked starts the game.
doing="playing to a flag"
fill "$main" 1000 0
fill "$main" 1009 1
click "$main" 1015
expect "$main" 0="Zanvik - READY" 1016=0:10 1017=0:10 1040="" 1041="" 1029=ready 1030=stopped

xdotool key --window "$window" space
expect "$main" 0="Zanvik - RUNNING" 1029=running
# An arbiter's correction from the window menu leaves player 1 one second, so that the flag
# falls soon. "A&djust clocks..." is D in the window menu, a letter of its own beside the
# system's entries and Wine's "&About Wine".
xdotool key --window "$window" alt+p
expect "$main" 0="Zanvik - PAUSED"
xdotool key --window "$window" alt+space
wintext texts "#32768" >/dev/null || fail "Alt+Space opened no window menu"
xdotool key d
find_window "Adjust Clocks" >/dev/null || fail "the window menu's \"Adjust clocks...\" opened no dialog"
click "Adjust Clocks" 1220
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type 0:01
expect "Adjust Clocks" 1220=0:01
click "Adjust Clocks" 1
closed "Adjust Clocks"
expect "$main" 0="Zanvik - PAUSED" 1016=0:01.0
xdotool key --window "$window" alt+p
expect "$main" 0="Zanvik - RUNNING" 1029=running
find_window "Player 1 Time Over" >/dev/null || fail "no flag fell within 30 s of a one-second clock"
expect "Player 1 Time Over" 65535="PLAYER ONE has been flagged!" 1=OK
icon=$(wintext icon "Player 1 Time Over")
[ "$icon" = warning ] || fail "the flag's message shows the icon \"$icon\", not the warning"
expect "$main" 0="Zanvik - PAUSED" 1016=0:00.0 1029=flagged 1030=ready
import -window root "$out/game-exe-flag.png" 2>/dev/null || true
click "Player 1 Time Over" 1
closed "Player 1 Time Over"
step "player 1's flag fell: \"PLAYER ONE has been flagged!\", warning icon, answered"

# After the pause the player's next Space resumes, wherever the focus was before (here on
# Reset, clicked last: Space must not start a new game).
doing="Space after the flag"
xdotool key --window "$window" space
expect "$main" 0="Zanvik - RUNNING" 1029=flagged 1030=running
step "Space resumed the game after the flag"

# Moretime with the pointer: pauses the game, five seconds to player 1, who has none.
doing="Moretime"
click "$main" 1013
find_window "Moretime" >/dev/null || fail "Moretime opened no dialog"
expect "$main" 0="Zanvik - PAUSED"
face2=$(text_in "$(wintext texts "$main")" 1017)
# A screen reader walking the dialog down finds each radio and field under its group.
tree=$(wintext tree "Moretime")
[ "$tree" = $'1028\tgrouping\tMoretime to\n\t1023\tradio button\tAll\tchecked\n\t1026\tradio button\tPlayer No:\n\t1031\tcombo box\tPlayer number\n1027\tgrouping\tAmount\n\t1024\ttext\tMinutes to add\n\t1025\ttext\tSeconds to add\n\t1006\tstatic text\tmin\n\t1005\tstatic text\ts\n1\tpush button\tOK\n2\tpush button\tCancel' ] ||
    fail "a screen reader walks Moretime as: $tree"
choose "Moretime" 1031 1
fill "Moretime" 1024 0
fill "Moretime" 1025 5
click "Moretime" 1
closed "Moretime"
expect "$main" 0="Zanvik - PAUSED" 1016=0:05.0 1029=stopped 1030=ready 1017="$face2"
step "Moretime gave player 1 five seconds; player 2 kept $face2"

# Full screen: the bottom row moves below the grown faces, where its clicks act.
doing="F11"
read -r -a before <<<"$(rect_of "$main" 1016)"
xdotool key --window "$window" F11
for _ in $(seq 100); do
    read -r -a face <<<"$(rect_of "$main" 1016)"
    [ $((face[3] - face[1])) -gt $((before[3] - before[1])) ] && break
    sleep 0.2
done
[ $((face[3] - face[1])) -gt $((before[3] - before[1])) ] || fail "F11 did not grow the faces"
# A face is a static, which lets clicks through to what lies beneath: a control hidden
# behind one would still answer, so where it lies is checked too.
read -r -a other <<<"$(rect_of "$main" 1017)"
read -r -a whole <<<"$(rect_of "$main" 0)"
faces_bottom=$((face[3] > other[3] ? face[3] : other[3]))
rects=$(wintext rects "$main")
for id in 1012 1034 1015 1013 1033 1018 1000 1009 1002 1010 1011; do
    read -r -a r <<<"$(rect_in "$rects" "$id")"
    [ "${r[1]}" -ge "$faces_bottom" ] || fail "after F11 control $id (top ${r[1]}) lies behind the faces (bottom $faces_bottom)"
    [ "${r[3]}" -le "${whole[3]}" ] || fail "after F11 control $id (bottom ${r[3]}) lies below the window (${whole[3]})"
done
import -window root "$out/game-exe-fullscreen.png" 2>/dev/null || true
click "$main" 1012
expect "$main" 0="Zanvik - RUNNING" 1030=running
click "$main" 1034
expect "$main" 1029=running 1030=waiting
step "after F11 Unpause and Next answered clicks below the faces"

# F8 takes the pass back: player 2 runs on, player 1 has the five seconds again.
doing="F8"
xdotool key --window "$window" F8
expect "$main" 0="Zanvik - RUNNING" 1029=waiting 1030=running 1016=0:05.0
step "F8 took back the pass"

# The totals. With the game paused, the faces are read; the game runs for a stretch with
# passes in it (keypad plus, and a tap on the running face) and is paused, and the faces are
# read again. Exactly one clock runs at every instant of the stretch, so the time the clocks
# were charged (what the faces lost, plus the increments the passes gave) must be the time
# the stretch lasted.
#   Charged: a paused clock holds the whole tenths charged so far and carries the part of
#   a tenth it has run beyond them, so a face showing s at a resolution r (0.1 s in the
#   last ten seconds, 1 s above) holds more than s - 0.1 and at most s + r - 0.1 s.
#   Played: the resume took effect after the time taken before its key was sent and before
#   wintext saw the caption change (it looks every 5 ms); the same for the pause. What
#   Wine and the X server add lies inside these brackets, so they hold on a loaded machine.
# The check is that the two ranges meet: to the tenth when the machine answers promptly.
doing="the totals"
await_key() {
    local caption=$1 before
    shift
    wintext await "$main" "$caption" >"$out/game-exe-await" 2>"$out/game-exe-watching" &
    local watcher=$!
    # The key waits until the watcher looks; should it never say so, sending the key anyway
    # would only widen the bracket.
    for _ in $(seq 100); do
        grep -q "wintext: watching" "$out/game-exe-watching" 2>/dev/null && break
        sleep 0.05
    done
    before=$(date +%s.%N)
    xdotool key --window "$window" "$@"
    wait "$watcher" || fail "the caption never read \"$caption\""
    echo "$before $(cat "$out/game-exe-await")"
}
faces() {
    local texts
    texts=$(wintext texts "$main")
    echo "$(tenths "$(text_in "$texts" 1016)") $(tenths "$(text_in "$texts" 1017)")"
}
xdotool key --window "$window" alt+p
expect "$main" 0="Zanvik - PAUSED"
start=$(faces)
resume=$(await_key "Zanvik - RUNNING" alt+p)
xdotool key --window "$window" KP_Add
expect "$main" 1029=running 1030=waiting
click "$main" 1016
expect "$main" 1029=waiting 1030=running
pause=$(await_key "Zanvik - PAUSED" alt+p)
end=$(faces)
read -r resume_sent resume_seen <<<"$resume"
read -r pause_sent pause_seen <<<"$pause"
read -r -a start <<<"$start"
read -r -a end <<<"$end"
# The two passes gave a second each, in tenths.
increments=20
totals=$(awk -v a1="${start[0]}" -v r1="${start[1]}" -v a2="${start[2]}" -v r2="${start[3]}" \
    -v b1="${end[0]}" -v q1="${end[1]}" -v b2="${end[2]}" -v q2="${end[3]}" -v inc="$increments" \
    -v rs="$resume_sent" -v rv="$resume_seen" -v ps="$pause_sent" -v pv="$pause_seen" 'BEGIN {
        lost = (a1 - b1) + (a2 - b2) + inc
        low = (lost - q1 - q2) / 10; high = (lost + r1 + r2) / 10
        shortest = ps - rv; longest = pv - rs
        printf "charged %.1f s (more than %.1f, less than %.1f), played %.3f to %.3f s",
            lost / 10, low, high, shortest, longest
        exit !(low < longest && high > shortest) }') || fail "the time charged is not the time played: $totals"
step "the clocks were charged the time played: $totals"

# The record of a new game of three passes: a row a pass, whose player and move are the ones
# played, then the pause the dialog opened in; the last row selected; player 1's time left
# as the face shows it. Ctrl+C copies the headings and every row, tab-separated, the times
# as H:MM:SS.T within what the list shows.
doing="the game record"
fill "$main" 1000 5
fill "$main" 1009 2
click "$main" 1015
expect "$main" 0="Zanvik - READY" 1016=5:00 1017=5:00
xdotool key --window "$window" space
expect "$main" 0="Zanvik - RUNNING" 1029=running
xdotool key --window "$window" Escape
expect "$main" 1029=waiting 1030=running
xdotool key --window "$window" KP_Add
expect "$main" 1029=running 1030=waiting
xdotool key --window "$window" Escape
expect "$main" 1029=waiting 1030=running
xdotool key --window "$window" alt+space
wintext texts "#32768" >/dev/null || fail "Alt+Space opened no window menu"
xdotool key g
find_window "Game Record" >/dev/null || fail "the window menu's \"Game record...\" opened no dialog"
expect "$main" 0="Zanvik - PAUSED"
face1=$(text_in "$(wintext texts "$main")" 1016)
rows=$(wintext rows "Game Record" 1300)
[ "$(sed -n 1p <<<"$rows")" = "$(printf 'Move\tPlayer\tTime used\tTime left\tNote')" ] \
    || fail "the record's headings read \"$(sed -n 1p <<<"$rows")\""
played=$(printf '1\tPLAYER ONE\n1\tPLAYER TWO\n2\tPLAYER ONE\n\t\n')
[ "$(sed 1d <<<"$rows" | sed 's/^\*//' | cut -f1,2)" = "$played" ] || fail "the record's rows read: $rows"
[ "$(sed 1d <<<"$rows" | cut -f5 | head -n 3 | sort -u)" = "increment +0:02.0" ] || fail "the passes' notes read: $rows"
[ "$(sed -n '$p' <<<"$rows" | cut -f1,5)" = "$(printf '*\tpause')" ] || fail "the last row is not the pause, selected: $rows"
[ "$(sed -n 4p <<<"$rows" | cut -f4)" = "$face1" ] || fail "the record leaves player 1 other than the face's $face1: $rows"
import -window root "$out/game-exe-record.png" 2>/dev/null || true
xdotool key ctrl+c
copied=""
for _ in $(seq 50); do
    copied=$(wintext clipboard 2>/dev/null | tr -d '\r' || true)
    [ -n "$copied" ] && break
    sleep 0.2
done
[ "$(wc -l <<<"$copied")" = "$(wc -l <<<"$rows")" ] || fail "the copy has other lines than the list: $copied"
while IFS= read -r -u 3 line && IFS= read -r -u 4 copy; do
    row=${line#\*}
    for column in 1 2 5; do
        [ "$(cut -f$column <<<"$row")" = "$(cut -f$column <<<"$copy")" ] || fail "the copy's line \"$copy\" for the row \"$row\""
    done
    for column in 3 4; do
        shown=$(cut -f$column <<<"$row")
        [ -n "$shown" ] || continue
        [ "$shown" = "$(cut -f$column <<<"$copy")" ] && continue
        read -r low resolution <<<"$(tenths "$shown")"
        read -r exact _ <<<"$(tenths "$(cut -f$column <<<"$copy")")"
        [ "$exact" -ge "$low" ] && [ "$exact" -lt $((low + resolution)) ] \
            || fail "the copy's \"$(cut -f$column <<<"$copy")\" against the list's \"$shown\""
    done
done 3<<<"$rows" 4<<<"$copied"
xdotool key Escape
closed "Game Record"
expect "$main" 0="Zanvik - PAUSED"
step "the record's rows were the moves played, and its copy the same, line by line"

close_zanvik
step "a preset, switches, a flag, Space, Moretime, F11, undo, the totals and the record all as expected"
