#!/usr/bin/env python3
"""Reads the running program as a screen reader does, through AT-SPI.

Checks the names and roles of the fields, lists, statics and radio buttons of the
main window and its dialogs, that each radio button and field of a dialog is read in its
group, that a static beside a field says it labels it, that the clocks of players beyond
the count are not in the tree, and that a running clock is announced at most once a
second.
usage: atspi-check.py WINDOW-ID   (the main window, for the keys sent with xdotool)
"""
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("atspi-check: FAIL: " + message, file=sys.stderr)
    return condition


def find_app():
    desktop = Atspi.get_desktop(0)
    for _ in range(100):
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and (app.get_name() or "").lower() == "zanvik":
                return app
        time.sleep(0.1)
    return None


def walk(node, found):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        found.append((child.get_role_name(), child.get_name() or "", child))
        walk(child, found)
    return found


def window_named(app, name):
    for _ in range(100):
        for i in range(app.get_child_count()):
            window = app.get_child_at_index(i)
            if window is not None and (window.get_name() or "") == name:
                return window
        time.sleep(0.1)
    return None


def roles_by_name(window):
    return {name: role for role, name, _ in walk(window, [])}


def expect(tree, name, role, where):
    check(tree.get(name) == role, "%s: %r is %r, expected %r" % (where, name, tree.get(name), role))


def expect_in_group(window, names, group, where):
    """Each of the named objects is a child of the panel called `group`, in this order."""
    nodes = walk(window, [])
    panel = next((n for role, name, n in nodes if role == "panel" and name == group), None)
    if not check(panel is not None, "%s: no panel %r" % (where, group)):
        return
    held = [panel.get_child_at_index(i) for i in range(panel.get_child_count())]
    held = [(child.get_name() or "") for child in held if child is not None]
    check([name for name in held if name in names] == list(names),
          "%s: the panel %r holds %r, expected %r in this order" % (where, group, held, list(names)))
    for role, name, node in nodes:
        if name in names:
            parent = node.get_parent()
            check(parent is not None and parent.get_name() == group and parent.get_role_name() == "panel",
                  "%s: %r is not read in its group %r" % (where, name, group))


def expect_label_for(window, label, field, where):
    """The label says it labels the field; the field keeps its name rather than the label's."""
    nodes = walk(window, [])
    node = next((n for role, name, n in nodes if role == "label" and name == label), None)
    if not check(node is not None, "%s: no label %r" % (where, label)):
        return
    targets = [rel.get_target(i).get_name() for rel in node.get_relation_set()
               if rel.get_relation_type() == Atspi.RelationType.LABEL_FOR for i in range(rel.get_n_targets())]
    check(targets == [field], "%s: %r labels %r, expected %r" % (where, label, targets, [field]))


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(node):
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2), "click", "1")


def open_dialog(main, tree_nodes, button, title):
    node = next(n for role, name, n in tree_nodes if role == "push button" and name == button)
    click(node)
    window = window_named(main, title)
    check(window is not None, "the %s dialog did not show up" % title)
    return window


def main_window_checks(window):
    tree = roles_by_name(window)
    expect(tree, "Time (minutes)", "text", "main window")
    expect(tree, "Increment (seconds)", "text", "main window")
    for player in (1, 2):
        expect(tree, "Player %d name" % player, "text", "main window")
        expect(tree, "Player %d clock, 5:00" % player, "label", "main window")
    expect(tree, "Player 1 status, ready", "label", "main window")
    expect(tree, "Player 2 status, stopped", "label", "main window")
    for label in ("Time", "Inc", "min", "s"):
        expect(tree, label, "label", "main window")
    expect(tree, "Bronstein", "check box", "main window")
    expect_label_for(window, "Time", "Time (minutes)", "main window")
    expect_label_for(window, "Inc", "Increment (seconds)", "main window")
    for player in (3, 4, 5, 6):
        hidden = [name for name in tree if name.startswith("Player %d " % player)]
        check(not hidden, "main window: hidden player %d is in the tree: %s" % (player, hidden))


def dialog_checks(app, window):
    nodes = walk(window, [])
    moretime = open_dialog(app, nodes, "Moretime", "Moretime")
    if moretime is not None:
        tree = roles_by_name(moretime)
        expect(tree, "All", "radio button", "Moretime")
        expect(tree, "Player No:", "radio button", "Moretime")
        expect(tree, "Minutes to add", "text", "Moretime")
        expect(tree, "Seconds to add", "text", "Moretime")
        expect(tree, "Player number", "combo box", "Moretime")
        expect(tree, "min", "label", "Moretime")
        expect(tree, "Moretime to", "panel", "Moretime")
        expect_in_group(moretime, ("All", "Player No:", "Player number"), "Moretime to", "Moretime")
        expect_in_group(moretime, ("Minutes to add", "Seconds to add", "min", "s"), "Amount", "Moretime")
        expect_label_for(moretime, "min", "Minutes to add", "Moretime")
        xdotool("key", "Escape")
    time.sleep(0.3)
    players = open_dialog(app, nodes, "Players", "Set Number of Players")
    if players is not None:
        tree = roles_by_name(players)
        for caption in ("1 - One", "2 - Two", "3 - Three", "4 - Four", "5 - Five", "6 - Six"):
            expect(tree, caption, "radio button", "Players")
        expect(tree, "How many clocks?", "panel", "Players")
        expect_in_group(players, ("1 - One", "2 - Two", "3 - Three", "4 - Four", "5 - Five", "6 - Six"),
                        "How many clocks?", "Players")
        xdotool("key", "Escape")
    time.sleep(0.3)


# Six players: the clocks shown since come into the tree.
def six_player_checks(app, window):
    players = open_dialog(app, walk(window, []), "Players", "Set Number of Players")
    if players is None:
        return
    nodes = walk(players, [])
    click(next(n for role, name, n in nodes if name == "6 - Six"))
    click(next(n for role, name, n in nodes if role == "push button" and name == "OK"))
    time.sleep(0.5)
    tree = roles_by_name(window)
    for player in range(1, 7):
        expect(tree, "Player %d name" % player, "text", "six players")
        expect(tree, "Player %d clock, 5:00" % player, "label", "six players")


def run_for(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def announcement_checks(window_id, seconds=3.5):
    heard = []

    def on_name(event):
        heard.append((time.monotonic(), event.source.get_name() or ""))

    listener = Atspi.EventListener.new(on_name)
    listener.register("object:property-change:accessible-name")
    xdotool("windowfocus", "--sync", window_id)
    xdotool("key", "alt+r")
    run_for(seconds)
    # A pause stops every clock: its status change is still heard, by the window's own
    # timer once the second since the last one is over.
    paused_at = len(heard)
    xdotool("key", "alt+p")
    run_for(1.5)
    listener.deregister("object:property-change:accessible-name")
    after_pause = [name for _, name in heard[paused_at:] if name.startswith("Player 1 status, ")]
    check(after_pause and after_pause[-1] != "Player 1 status, running",
          "the pause was not announced: %s" % heard[paused_at:])
    heard = heard[:paused_at]
    clock = [t for t, name in heard if name.startswith("Player 1 clock, ")]
    print("atspi-check: heard %d name changes in %.1f s, %d of player 1's clock: %s"
          % (len(heard), seconds, len(clock), sorted({name for _, name in heard})))
    check(1 <= len(clock) <= int(seconds) + 1, "player 1's clock was announced %d times in %.1f s" % (len(clock), seconds))
    # The spacing itself is tested on fake time in-process; here delivery over the bus may
    # bunch two announcements up, so only their number counts.
    check(any(name == "Player 1 status, running" for _, name in heard), "the status change to running was not announced")
    hidden = [name for _, name in heard if re.match(r"Player [3-6] ", name)]
    check(not hidden, "hidden players were announced: %s" % hidden)


def main():
    window_id = sys.argv[1]
    app = find_app()
    if app is None:
        print("atspi-check: Zanvik is not on the accessibility bus", file=sys.stderr)
        return 1
    window = window_named(app, "Zanvik - READY")
    if window is None:
        print("atspi-check: no window \"Zanvik - READY\"", file=sys.stderr)
        return 1
    main_window_checks(window)
    dialog_checks(app, window)
    announcement_checks(window_id)
    six_player_checks(app, window)
    if failures:
        return 1
    print("atspi-check: names, roles, hidden clocks and announcements as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
