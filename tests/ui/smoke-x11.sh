#!/bin/sh
# Starts the real program under a real X server, waits for its window, takes a
# screenshot and closes it as a window manager would; then checks that without
# any display it says how to run it instead of failing obscurely.
# usage: smoke-x11.sh ZANVIK CLOSE-WINDOW-PY OUTPUT-DIR
set -u
zanvik=$1
close_window=$2
out=$3

fail() {
    echo "smoke-x11: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    # Outside the X server: the run without a display, then this script again inside one.
    message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$zanvik" 2>&1)
    status=$?
    [ "$status" -ne 0 ] || fail "without a display the program exited with status 0"
    [ "$status" -ne 124 ] || fail "without a display the program did not end"
    echo "$message" | grep -q xvfb-run || fail "without a display it said: $message"
    # Without a session bus, as on a bare machine: the program must start and end
    # cleanly all the same (under the sanitizers, with the system libraries' own
    # leaks suppressed by tests/lsan.supp).
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 100 --no-session-bus -- sh "$0" "$@"
fi

QT_QPA_PLATFORM=xcb "$zanvik" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

# --name is a case-blind regular expression: the exact title is checked below.
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik - READY$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled \"Zanvik - READY\" within 30 s"
title=$(xdotool getwindowname "$window")
[ "$title" = "Zanvik - READY" ] || fail "the window is titled \"$title\""

import -window root "$out/smoke-x11.png" || fail "no screenshot"

python3 "$close_window" "$window" || fail "the close request could not be sent"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program is still running 10 s after the close request"
trap - EXIT
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "smoke-x11: window \"$title\" shown and closed; screenshot $out/smoke-x11.png"
