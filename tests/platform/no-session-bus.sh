#!/bin/sh
# With no session bus anywhere (no address in the environment, no socket in the runtime
# folder) the real program starts, runs a game with a screen reader's bridge switched on,
# and ends without starting any process: no bus is launched on demand.
# usage: no-session-bus.sh ZANVIK CLOSE-WINDOW-PY
set -u
zanvik=$1
close_window=$2

fail() {
    echo "no-session-bus: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 100 -- sh "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
log=$work/strace.log

# LeakSanitizer cannot work under a tracer (and starts a tracer of its own): the sanitizer
# build checks for leaks everywhere else.
env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace -f -qq -o "$log" -e trace=execve,fork,vfork,clone,clone3 "$zanvik" &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik - READY$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled \"Zanvik - READY\" within 30 s"
xdotool windowfocus --sync "$window"
xdotool key alt+r
timeout 10 sh -c "until [ \"\$(xdotool getwindowname $window)\" = 'Zanvik - RUNNING' ]; do sleep 0.1; done" \
    || fail "Alt+R did not start the game"
xdotool key alt+p
python3 "$close_window" "$window" || fail "the close request could not be sent"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program is still running 10 s after the close request"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"

# The program's own start is the one execve; threads are clones with CLONE_THREAD.
execs=$(grep -c 'execve(' "$log")
[ "$execs" -eq 1 ] || fail "$execs programs were run: $(grep 'execve(' "$log")"
children=$(grep -E 'fork\(|clone3?\(' "$log" | grep -v CLONE_THREAD)
[ -z "$children" ] || fail "child processes were started: $children"
echo "no-session-bus: a game ran and ended without starting any process"
