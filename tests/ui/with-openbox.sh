#!/bin/sh
# Runs a command on a private X server under the openbox window manager, which activates
# windows as a desktop does; openbox is given no key bindings, so every key reaches the
# program. usage: with-openbox.sh COMMAND [ARG...]
set -u
if [ -z "${ZANVIK_OPENBOX_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" env ZANVIK_OPENBOX_DISPLAY=1 sh "$0" "$@"
fi

config=$(mktemp)
trap 'rm -f "$config"' EXIT
cat >"$config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard/>
</openbox_config>
XML
openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; rm -f "$config"' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
