#!/bin/sh
# The real program started with Qt's own options behaves as without them: its window
# shows on the X display (not offscreen), its title follows the game (not pinned) and it
# looks the same, pixel for pixel (not mirrored).
# usage: command-line-x11.sh ZANVIK CLOSE-WINDOW-PY OUTPUT-DIR
set -u
zanvik=$1
close_window=$2
out=$3

fail() {
    echo "command-line-x11: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 150 --no-session-bus -- sh "$0" "$@"
fi

pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

# start NAME ARGUMENTS...: starts the program with the arguments, waits for its window
# and grabs it into OUTPUT-DIR/command-line-NAME.png; the window's id in $window.
start() {
    name=$1
    shift
    QT_QPA_PLATFORM=xcb "$zanvik" "$@" &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik - READY$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "$name: no window titled \"Zanvik - READY\" on the X display within 30 s"
    # The window is drawn once it is mapped; two grabs alike, with the focus on the root
    # window all along, show the first paint is done.
    previous=""
    for _ in $(seq 50); do
        unfocus || previous=""
        import -window "$window" "$out/command-line-$name.png" || fail "$name: no screenshot"
        current=$(md5sum < "$out/command-line-$name.png")
        [ "$current" = "$previous" ] && unfocus && return 0
        previous=$current
        sleep 0.2
    done
    fail "$name: the window never stopped changing"
}

# Qt gives the keys to a window it shows, and then a name field's caret blinks, on or off
# in each grab. With no window manager nothing else moves the focus: handed to the root
# window, it stays there, and the window draws no caret. False when the focus had to be
# taken back first.
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-fA-F]*\).*/\1/p')
[ -n "$root" ] || fail "no root window"
unfocus() {
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$((root))" ] && return 0
    xdotool windowfocus --sync "$root" || fail "the focus cannot go to the root window"
    return 1
}

stop() {
    python3 "$close_window" "$window" || fail "the close request could not be sent"
    timeout 10 tail --pid="$pid" -f /dev/null || fail "the program is still running 10 s after the close request"
    wait "$pid"
    status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

# The window opens in the middle of the screen, where the pointer starts; in a corner the
# pointer is off both windows and draws no hover.
xdotool mousemove 0 0 || fail "the pointer cannot be moved"
start plain
stop

start options -platform offscreen -qwindowtitle Pinned -reverse -name other -display :99 --help
# Neither window had the focus nor the pointer when grabbed, so no caret or hover shows:
# the two grabs are alike unless the layout changed.
differing=$(compare -metric AE "$out/command-line-plain.png" "$out/command-line-options.png" null: 2>&1)
[ "$differing" = 0 ] || fail "with Qt's options $differing pixels differ from the plain start (see $out/command-line-*.png)"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", ".*"$/\1/p')
[ "$class" = "$(basename "$zanvik")" ] || fail "the window's instance name is \"$class\""

# The title follows the game: the space bar starts it.
xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
xdotool key space
for _ in $(seq 50); do
    title=$(xdotool getwindowname "$window")
    [ "$title" = "Zanvik - RUNNING" ] && break
    sleep 0.2
done
[ "$title" = "Zanvik - RUNNING" ] || fail "after the space bar the window is titled \"$title\""
stop
echo "command-line-x11: Qt's options change nothing; screenshots $out/command-line-*.png"
