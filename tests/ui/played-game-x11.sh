#!/bin/sh
# Plays a game on the real program under a real X server with a window manager, a session
# bus and the accessibility bus, as a desktop has them: played-game.py drives it, through
# atspi-x11.sh. Its display numbers start at :160, clear of those the other X tests take.
# usage: played-game-x11.sh ZANVIK PLAYED-GAME-PY CLOSE-WINDOW-PY
set -u
here=$(dirname "$0")
exec sh "$here/../support/x11-session.sh" --timeout 250 --display-from 160 --session-bus --openbox \
    -- sh "$here/atspi-x11.sh" "$@"
