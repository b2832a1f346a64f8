#!/usr/bin/env python3
"""Plays the real program from outside, as two players who pass the move every few ms,
and says when the first flag fell: with 1 minute each and no increment, every
millisecond past 120 s of play is time that no clock was charged. The first flag falls
when the busier player has used 60 s, so the figure is good to about 0.1 s.

usage (inside an X server, see pass-loss.sh): pass-loss.py ZANVIK preset|window [space|switch [MS]]
  preset: "Bullet 1+0" chosen in the Time control dialog
  window: the main window's own Time 1, Inc 0
  space: Space passes (the default); switch: Escape and keypad plus in turn
"""
import ctypes
import subprocess
import sys
import time

zanvik, setup = sys.argv[1], sys.argv[2]
keys = sys.argv[3] if len(sys.argv) > 3 else "space"
interval = (float(sys.argv[4]) if len(sys.argv) > 4 else 20.0) / 1000.0

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()


program = subprocess.Popen([zanvik])
try:
    window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Zanvik - READY$").split()[0]
    xdotool("windowactivate", "--sync", window)
    time.sleep(0.5)
    if setup == "preset":
        # The window menu, its Time control entry, the first preset, OK.
        for chord in ("shift+F10", "t", "alt+p", "Home", "Return"):
            xdotool("key", chord)
            time.sleep(0.5)
    else:
        # The Time field, by a real click where it is drawn, then Reset.
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
        x, y = int(geometry["X"]), int(geometry["Y"])
        xdotool("mousemove", str(x + 240), str(y + 246), "click", "--repeat", "3", "1")
        xdotool("type", "1")
        xdotool("mousemove", str(x + 209), str(y + 290), "click", "1")
        time.sleep(0.5)
    subprocess.run(["import", "-window", "root", f"/tmp/pass-loss-{setup}.png"], check=False)
    xdotool("windowactivate", "--sync", window)
    time.sleep(0.5)

    display = x11.XOpenDisplay(None)
    # Space, or Escape then keypad plus.
    keysyms = [0x20] if keys == "space" else [0xFF1B, 0xFFAB]
    keycodes = [x11.XKeysymToKeycode(display, keysym) for keysym in keysyms]
    name = ctypes.c_char_p()
    presses = 0
    start = time.monotonic()
    due = start
    while True:
        keycode = keycodes[presses % len(keycodes)]
        xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
        x11.XSync(display, 0)
        presses += 1
        due += interval
        time.sleep(max(0.0, due - time.monotonic()))
        x11.XFetchName(display, int(window), ctypes.byref(name))
        title = name.value or b""
        if b"PAUSED" in title:
            fell = time.monotonic() - start
            break
        # The first press must start the game, and the flag falls after two minutes of play.
        if presses == 1 and b"RUNNING" not in title:
            time.sleep(0.5)
            x11.XFetchName(display, int(window), ctypes.byref(name))
            if b"RUNNING" not in (name.value or b""):
                focused = xdotool("getwindowfocus", "getwindowname")
                sys.exit(f"{setup}, {keys}: the first press did not start the game: the title reads "
                         f"{(name.value or b'').decode()!r}, the focus is on {focused!r}; see /tmp/pass-loss-{setup}.png")
        if time.monotonic() - start > 300:
            sys.exit(f"{setup}, {keys}: no flag after 300 s of play ({presses} presses): passes are being lost")
    # The first press starts the game; each one after it passes the move.
    passes = presses - 1
    print(f"{setup}, {keys}: flag after {fell:.2f} s of play, {passes} passes, "
          f"{(fell - 120.0) / passes * 1000.0:.3f} ms a pass not charged (+-{interval * 1000:.0f} ms)")
finally:
    program.kill()
    program.wait()
