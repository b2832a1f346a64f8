#!/bin/sh
# Every display the program cannot reach gets the sentence of a missing one and status 1:
# no abort, no core file, nothing from Qt's plugins.
# usage: unreachable-display.sh ZANVIK
set -u
zanvik=$1
expected="Zanvik needs a graphical display. Run it on a desktop, or without one under xvfb-run."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

check() {
    description=$1
    shift
    (cd "$out" && ulimit -c unlimited 2>/dev/null; exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$zanvik" >"$out/stdout" 2>"$out/stderr")
    status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$out/stderr")" != "$expected" ] || [ -s "$out/stdout" ]; then
        echo "unreachable-display: $description: status $status, stderr:" >&2
        cat "$out/stderr" >&2
        failures=$((failures + 1))
    fi
    if ls "$out" | grep -q core; then
        echo "unreachable-display: $description left a core file" >&2
        failures=$((failures + 1))
    fi
    rm -f "$out"/core*
}

check "no display" -u DISPLAY
check "display :999" DISPLAY=:999
check "display on a host that does not exist" DISPLAY=nohost.invalid:0
check "display :999 asked for by platform" DISPLAY=:999 QT_QPA_PLATFORM=xcb
check "Wayland display that does not exist" -u DISPLAY WAYLAND_DISPLAY=zanvik-nowhere

[ "$failures" -eq 0 ] || exit 1
echo "unreachable-display: every unreachable display gets the sentence and status 1"
