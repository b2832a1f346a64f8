#!/bin/sh
# The real program under a real X server, with fresh empty HOME and TMPDIR and no
# XDG_RUNTIME_DIR: Sound on, a few beeps, a close. Traced with strace, it makes, writes,
# renames and removes no file anywhere, but for the one folder Qt itself makes without
# XDG_RUNTIME_DIR (the README says so); and without a sound card it prints nothing about it.
# usage: no-files-x11.sh ZANVIK CLOSE-WINDOW-PY   (exit 77: skipped)
set -u
zanvik=$1
close_window=$2

fail() {
    echo "no-files-x11: $*" >&2
    exit 1
}

if [ -z "${ZANVIK_X11_SESSION:-}" ]; then
    if ! strace -f -o /dev/null true 2> /dev/null; then
        echo "no-files-x11: SKIP: strace cannot trace here"
        exit 77
    fi
    exec sh "$(dirname "$0")/../support/x11-session.sh" --timeout 150 --no-session-bus -- sh "$0" "$@"
fi

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/home" "$work/tmp"
home=$work/home
tmp=$(cd "$work/tmp" && pwd -P)

# Everything the program may take a folder from points into the fresh ones or is unset.
# LeakSanitizer cannot work under ptrace; the other tests of the sanitizer tree look for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$home" TMPDIR="$tmp" QT_QPA_PLATFORM=xcb \
    strace -ff -qq -o "$work/trace" -e trace=%file "$zanvik" 2> "$work/stderr" &
pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zanvik - READY$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window titled \"Zanvik - READY\" within 60 s"
xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"

# wait_title TITLE: waits up to 30 s for the window's title.
wait_title() {
    for _ in $(seq 150); do
        [ "$(xdotool getwindowname "$window")" = "$1" ] && return 0
        sleep 0.2
    done
    fail "the window is titled \"$(xdotool getwindowname "$window")\", not \"$1\""
}
# Sound on; the space bar starts the game (the default beep) and passes the move (the
# information beep); Alt+P pauses (the default beep again).
xdotool key alt+s space
wait_title "Zanvik - RUNNING"
xdotool key space alt+p
wait_title "Zanvik - PAUSED"

python3 "$close_window" "$window" || fail "the close request could not be sent"
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program is still running 30 s after the close request"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$work/stderr"; fail "the program exited with status $status"; }

# One trace file per thread, so that no call is split across lines.
cat "$work"/trace.* > "$work/calls"

# Both beeps reached the sound library: their files were looked up and opened.
for sound in bell dialog-information; do
    grep -q "^open.*/sounds/freedesktop/stereo/$sound\.oga\", O_RDONLY" "$work/calls" \
        || fail "the $sound sound was never opened: no beep reached the sound library"
done

# Every call that succeeded in making, writing, renaming or removing a file or folder,
# device nodes aside.
runtime="$tmp/runtime-$(id -un)"
written=$(grep -E '^((mkdir|creat|rename|link|symlink|unlink|rmdir|mknod|truncate)[a-z0-9]*\(|open(at)?\(.*O_(CREAT|WRONLY|RDWR|TRUNC))' \
              "$work/calls" \
    | grep -v '= -1 ' | grep -v '^[a-z0-9]*([A-Z_]*, *"/dev/\|^[a-z0-9]*("/dev/' \
    | grep -vxF "mkdir(\"$runtime\", 0700) = 0")
[ -z "$written" ] || fail "files were written:
$written"

# Left behind: nothing in the new home, and in the temporary folder only Qt's empty
# runtime folder.
left=$(cd "$work" && find home tmp -mindepth 1)
[ "$left" = "tmp/runtime-$(id -un)" ] || [ -z "$left" ] || fail "left behind: $left"
[ -z "$left" ] || [ -z "$(ls -A "$runtime")" ] || fail "Qt's runtime folder is not empty: $(ls -A "$runtime")"

if grep -q ALSA "$work/stderr"; then
    cat "$work/stderr"
    fail "the missing sound card shows on stderr"
fi
echo "no-files-x11: two beeps and a close wrote no file"
