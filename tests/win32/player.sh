# shellcheck shell=bash
# What the games played on the real zanvik.exe under Wine share: they play as a person
# would, with keys through the X server (xdotool) and the pointer at the middle of the place
# where a control is drawn (wintext rects), and read what the windows show back through
# WM_GETTEXT (wintext texts), not from pixels, which move with the font.
# Sourced by a script that runs inside tests/win32/wine-session.sh and sets first: `me`, its
# name in messages; `wintext_exe`; `out`, the directory for its screenshots.

main="Zanvik - "
# What the game is doing, for a failure's message.
doing="starting"

fail() {
    echo "$me: $doing: $*" >&2
    import -window root "$out/$me-failed.png" 2>/dev/null || true
    exit 1
}
step() { echo "$me: $*"; }

wintext() { wine "$wintext_exe" "$@" | tr -d '\r'; }
# The text of control ID (0: the window) in what `wintext texts` printed.
text_in() { awk -F'\t' -v id="$2" '$1 == id { print $3; exit }' <<<"$1"; }

# Waits up to 20 s for every control named to read as given: expect WINDOW ID=TEXT...
expect() {
    local window=$1 deadline=$((SECONDS + 20)) texts want got wrong
    shift
    while :; do
        texts=$(wintext texts "$window" 2>/dev/null || true)
        wrong=""
        for want in "$@"; do
            got=$(text_in "$texts" "${want%%=*}")
            [ "$got" = "${want#*=}" ] || wrong+=" control ${want%%=*} reads \"$got\", not \"${want#*=}\";"
        done
        [ -z "$wrong" ] && return 0
        [ $SECONDS -lt $deadline ] || fail "in \"$window\":$wrong"
        sleep 0.1
    done
}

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
# Waits for a dialog to close and the main window to have the keys again.
closed() {
    for _ in $(seq 100); do
        if ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
            [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && return 0
        fi
        sleep 0.2
    done
    fail "the window \"$1\" did not close, or the main window did not take the keys back"
}

# A control's rectangle on the screen: left top right bottom.
rect_of() { rect_in "$(wintext rects "$1")" "$2"; }
# The same, of control ID in what `wintext rects` printed.
rect_in() { awk -F'\t' -v id="$2" '$1 == id { print $3, $4, $5, $6; exit }' <<<"$1"; }
# A move with --sync waits for the pointer's motion, which never comes (for some 15 s) when
# it stands there already, as for a second tap on the same face.
click_at() {
    local at
    at=$(xdotool getmouselocation | sed -n 's/^x:\([0-9]*\) y:\([0-9]*\) .*/\1 \2/p')
    [ "$at" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
    xdotool click 1
}
click() {
    local r
    read -r -a r <<<"$(rect_of "$1" "$2")"
    [ ${#r[@]} = 4 ] || fail "no control $2 in \"$1\""
    click_at $(((r[0] + r[2]) / 2)) $(((r[1] + r[3]) / 2))
}
# Opens combo box ID with the pointer and clicks its item with that text.
choose() {
    local window=$1 id=$2 item=$3 at
    click "$window" "$id"
    at=$(wintext items "$window" "$id" | awk -F'\t' -v item="$item" \
        '$6 == item { printf "%d %d", ($2 + $4) / 2, ($3 + $5) / 2; exit }')
    [ -n "$at" ] || fail "the list of combo box $id in \"$window\" shows no \"$item\""
    click_at "${at% *}" "${at#* }"
    expect "$window" "$id=$item"
}
# Clicks into a number field (three characters at most), empties it and types the text.
fill() {
    click "$1" "$2"
    xdotool key End BackSpace BackSpace BackSpace
    xdotool type "$3"
    expect "$1" "$2=$3"
}

# Starts the program (with any arguments after it) and waits for its window (`window`,
# `pid`) to be ready and active.
start_zanvik() {
    wine "$@" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT
    window=$(find_window "Zanvik - READY") || fail "no window titled \"Zanvik - READY\" within 30 s"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}

# Closing the window ends the program, and well.
close_zanvik() {
    doing="closing"
    wintext syscommand "$main" 61536 >/dev/null
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end when its window closed"
    wait "$pid" || fail "the program ended with status $?"
    trap - EXIT
}
