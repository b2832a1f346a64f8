#!/bin/sh
# Runs pass-loss.py against the Release program on a private Xvfb with a window manager.
# usage: bench/pass-loss.sh ZANVIK preset|window [space|switch [MS]]
set -eu
here=$(dirname "$0")
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'openbox >/dev/null 2>&1 & sleep 1; python3 "$0" "$@"' \
    "$here/pass-loss.py" "$@"
