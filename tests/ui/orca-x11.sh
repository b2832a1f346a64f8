#!/bin/sh
# Plays with keys only while the Orca screen reader runs, as a blind player would, and
# checks what Orca says (orca-game.py: a short game; orca-dialogs.py: the dialogs' radio
# groups). Orca runs unattended under Xvfb and openbox with a session bus, a runtime,
# config and data folder of its own; it autospawns speech-dispatcher, which speaks through
# espeak-ng into ALSA's null device. Orca writes each text it speaks to its debug file as a
# "SPEECH OUTPUT:" line; the file is a terminal (script(1)), so that each line is written
# as it is spoken rather than when a buffer fills.
# Its display numbers start at :170, clear of those the other X tests take.
# usage: orca-x11.sh ZANVIK ORCA-SCRIPT-PY CLOSE-WINDOW-PY
set -u
zanvik=$1
game=$2
close_window=$3

fail() {
    echo "orca-x11: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    # In a session of its own (setsid), where Orca's look-up of other Orcas stays.
    exec setsid sh "$(dirname "$0")/../support/x11-session.sh" --timeout 200 --display-from 170 --session-bus \
        --openbox -- sh "$0" "$@"
fi
command -v orca >/dev/null || fail "no orca: scripts/setup.sh installs it with the test tools"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$home/bin"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
# Orca's launcher refuses to start beside another Orca of the same user, which it finds
# with pgrep: here it sees only those of this session. (--replace would kill them all.)
printf '#!/bin/sh\nexec /usr/bin/pgrep -s 0 "$@"\n' >"$home/bin/pgrep"
chmod +x "$home/bin/pgrep"

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
    || fail "no accessibility bus"

log="$home/orca.log"
# Orca speaks its own words in English, whatever language the program is tried in.
PATH="$home/bin:$PATH" LANGUAGE=C LC_ALL=C.UTF-8 script -qfec "orca --debug-file /dev/tty" "$log" >/dev/null 2>&1 &
orca_session=$!
stop_orca() {
    orca=$(/usr/bin/pgrep -P "$orca_session")
    [ -n "$orca" ] && kill $orca 2>/dev/null
    kill "$orca_session" 2>/dev/null
    wait "$orca_session" 2>/dev/null
}
for _ in $(seq 200); do
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" 2>/dev/null && break
    sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$log" 2>/dev/null || { stop_orca; fail "Orca did not start within 20 s"; }

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$zanvik" &
pid=$!
trap 'kill "$pid" 2>/dev/null; stop_orca; rm -rf "$home"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zanvik - ' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no Zanvik window within 30 s"

python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" "$game" "$window" "$log"
result=$?

python3 "$close_window" "$window" || fail "the close request could not be sent"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program is still running 10 s after the close request"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
exit $result
