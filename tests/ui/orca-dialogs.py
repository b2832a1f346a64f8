#!/usr/bin/env python3
"""Goes through the dialogs with radio buttons by keys only while Orca runs, and checks that
Orca names each button's group as the focus comes into it: the Players dialog as it opens
on the count and at Tab back into its choices, Time Control at Tab from Preset into Mode,
Moretime as it opens on All, and a field's group at Tab into it. Prints every text Orca spoke.
usage: orca-dialogs.py WINDOW-ID ORCA-DEBUG-FILE
"""
import re
import subprocess
import sys
import time

from orca_speech import Orca, check, failures, key


def heard(orca, keys, expected, what):
    """Presses the keys and checks that Orca then says texts matching `expected`, in order."""
    since = orca.mark()
    key(*keys)
    orca.wait_for(since, expected[-1], what, timeout=20)
    orca.quiet(0.5)
    said = orca.said()[since:]
    at = 0
    for pattern in expected:
        while at < len(said) and not re.search(pattern, said[at]):
            at += 1
        if not check(at < len(said), "%s: Orca did not say /%s/ in its place (it said %r)" % (what, pattern, said)):
            return
        at += 1


def windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid], capture_output=True, text=True)
    return len(found.stdout.split())


def open_menu(orca, pid):
    """Shift+F10, and waits for the window menu to show: Orca says nothing of it until an
    item is chosen."""
    before = windows(pid)
    key("shift+F10")
    for _ in range(200):
        if windows(pid) > before:
            break
        time.sleep(0.1)
    check(windows(pid) > before, "Shift+F10 opened no window menu")
    orca.quiet(0.5)


def close(orca, title):
    """Escape, and waits until the dialog is gone and Orca is quiet: a loaded machine may keep
    the key a while, as Qt waits for Orca to answer for each key."""
    key("Escape")
    for _ in range(200):
        shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        if not shown:
            break
        time.sleep(0.1)
    check(not shown, "Escape did not close the %s dialog" % title)
    orca.quiet(1.0)


def focus_button(orca, name):
    """Shift+Tab until Orca names the push button."""
    for _ in range(12):
        since = orca.mark()
        key("shift+Tab")
        orca.wait_for(since, r"push button|check box|text", "Shift+Tab", timeout=20)
        orca.quiet(0.5)
        if any(re.match(r"^%s push button\.?$" % name, text) for text in orca.said()[since:]):
            return
    check(False, "Shift+Tab never reached the %s button" % name)


def main():
    pid = subprocess.run(["xdotool", "getwindowpid", sys.argv[1]], capture_output=True, text=True).stdout.strip()
    orca = Orca(sys.argv[2])
    orca.wait_for(0, r"^Player 1 name text\.", "the window opening")
    orca.quiet()

    focus_button(orca, "Players")
    heard(orca, ["Return"], [r"^Set Number of Players dialog\.?$", r"^How many clocks\? panel\.?$", r"^2 - Two\.?$",
                             r"^selected radio button$"], "the Players dialog opening")
    heard(orca, ["Tab"], [r"^OK push button\.?$"], "Tab to OK")
    heard(orca, ["Tab"], [r"^Cancel push button\.?$"], "Tab to Cancel")
    heard(orca, ["Tab"], [r"^How many clocks\? panel\.?$", r"^2 - Two\.?$"], "Tab back into the count")
    close(orca, "Set Number of Players")

    open_menu(orca, pid)
    heard(orca, ["t"], [r"^Time Control dialog\.?$", r"^Preset: combo box\.?$"], "the Time Control dialog opening")
    heard(orca, ["Tab"], [r"^Mode panel\.?$", r"^Increment \(Fischer\)\.?$", r"^selected radio button$"],
          "Tab into the mode")
    close(orca, "Time Control")

    focus_button(orca, "Moretime")
    heard(orca, ["Return"], [r"^Moretime dialog\.?$", r"^Moretime to panel\.?$", r"^All\.?$"], "the Moretime dialog opening")
    heard(orca, ["Tab"], [r"^Player number combo box\.?$"], "Tab to the player list")
    heard(orca, ["Tab"], [r"^Amount panel\.?$", r"^Minutes to add text\.?$"], "Tab into the amount")
    close(orca, "Moretime")

    for text in orca.said():
        print("orca said: " + text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
