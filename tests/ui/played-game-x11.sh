#!/bin/sh
# Plays a game on the real program under a real X server with a window manager, a session
# bus and the accessibility bus, as a desktop has them: played-game.py drives it.
# usage: played-game-x11.sh ZANVIK PLAYED-GAME-PY CLOSE-WINDOW-PY
set -u
zanvik=$1
play=$2
close_window=$3

fail() {
    echo "played-game-x11: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    # From :160 on, clear of the display numbers the other X tests take.
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 250 --display-from 160 --session-bus --openbox \
        -- sh "$0" "$@"
fi

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
    || fail "no accessibility bus"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$zanvik" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik - READY$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled \"Zanvik - READY\" within 30 s"

# python3-gi belongs to the system's Python, whatever else is first on PATH.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" "$play" "$window"
result=$?

python3 "$close_window" "$window" || fail "the close request could not be sent"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program is still running 10 s after the close request"
wait "$pid"
status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the program exited with status $status"
exit $result
