#!/bin/sh
# Runs a command on an X server of its own (Xvfb, through xvfb-run -a) with what the test
# asks for around it. The status is the command's, 124 if the time ran out.
# usage: x11-session.sh [OPTION...] -- COMMAND [ARG...]
#   --timeout S        the whole session, servers and all, ends after S seconds
#   --display-from N   free display numbers are looked for from :N on instead of :99, a
#                      range of the test's own, clear of the other tests' servers
#   --screen WxH       the screen's size, 24 bits deep; 1024x768 unless told
#   --no-session-bus   the command sees no session bus, as on a bare machine
#   --session-bus      a session bus of its own, and a runtime folder of its own for the
#                      buses' sockets, where no bus of another test can take their place
#   --openbox          the openbox window manager as a desktop has it, key bindings and all
#   --openbox-no-keys  openbox with no key bindings, so that every key reaches the program
# The command runs with DISPLAY and ZANVIK_X11_SESSION=1 set: a test script that runs
# itself again through this one knows from it that it is inside.
set -u
timeout=""
display_from=""
screen=1024x768
bus=""
window_manager=""
inside=""
while [ $# -gt 0 ]; do
    case $1 in
        --timeout) timeout=$2; shift 2 ;;
        --display-from) display_from=$2; shift 2 ;;
        --screen) screen=$2; shift 2 ;;
        --no-session-bus | --session-bus) bus=$1; shift ;;
        --openbox | --openbox-no-keys) window_manager=$1; shift ;;
        --inside) inside=1; shift ;; # this script's own second half, in the X server
        --) shift; break ;;
        *) echo "x11-session: unknown option $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: x11-session.sh [OPTION...] -- COMMAND [ARG...]" >&2; exit 2; }

if [ -z "$inside" ]; then
    # The window manager is a client of the X server: it starts inside, from this script again.
    [ -n "$window_manager" ] && set -- sh "$0" --inside "$window_manager" -- "$@"
    set -- xvfb-run -a ${display_from:+-n "$display_from"} -s "-screen 0 ${screen}x24" \
        env ZANVIK_X11_SESSION=1 "$@"
    [ "$bus" = --no-session-bus ] && set -- env -u DBUS_SESSION_BUS_ADDRESS "$@"
    [ "$bus" = --session-bus ] && set -- dbus-run-session -- "$@"
    [ -n "$timeout" ] && set -- timeout "$timeout" "$@"
    if [ "$bus" = --session-bus ]; then
        runtime=$(mktemp -d)
        XDG_RUNTIME_DIR=$runtime "$@"
        status=$?
        rm -rf "$runtime"
        exit $status
    fi
    exec "$@"
fi

# Inside the X server: the window manager, once it has taken the screen, then the command.
if [ "$window_manager" = --openbox-no-keys ]; then
    openbox --sm-disable --config-file "$(dirname "$0")/openbox-no-keys.xml" >/dev/null 2>&1 &
else
    openbox --sm-disable >/dev/null 2>&1 &
fi
wm=$!
trap 'kill "$wm" 2>/dev/null' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
