#!/bin/sh
# Runs the real program under a real X server with a session bus and the accessibility
# bus, as a desktop with a screen reader has them, and hands its window to a script that
# reads it (atspi-check.py) or plays a game on it (played-game.py, from played-game-x11.sh,
# in a session of its own); then closes it as a window manager would.
# usage: atspi-x11.sh ZANVIK SCRIPT-PY CLOSE-WINDOW-PY
set -u
zanvik=$1
script=$2
close_window=$3

fail() {
    echo "atspi-x11: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 100 --session-bus -- sh "$0" "$@"
fi

# The accessibility bus is started on demand through the session bus, as a desktop does.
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
"$python" "$script" "$window"
result=$?

python3 "$close_window" "$window" || fail "the close request could not be sent"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program is still running 10 s after the close request"
trap - EXIT
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
exit $result
