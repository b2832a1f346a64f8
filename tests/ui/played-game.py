#!/usr/bin/env python3
"""Plays a game on the real program as two players and an arbiter would.

Keys and pointer clicks go through the X server's XTEST extension, as xdotool sends them,
each click at the centre of the place where the control is drawn, as the accessibility
tree gives it; what the window shows is read back through AT-SPI. The game: a preset chosen with the mouse in the
Time Control dialog, opened from the window menu, and moves on it made by taps on the running face, a tap on any
other face passing nothing; then ten-second clocks from the main window's own Time, switches
with Space, Escape and keypad plus, a flag fall and its message answered, Space resuming,
Moretime filled in with the mouse, full screen and a click on a bottom control, a switch
taken back with F8, a tap on the grown running face. While the game is paused the faces are read, and the time each clock
was charged is held against the time it was on move, measured here: to the tenth. After the taps the game's record is
opened from the window menu: its table, read as a table, holds the moves as they were played, and Ctrl+C puts the same
rows on the clipboard, tab-separated.
usage: played-game.py WINDOW-ID
"""
import ctypes
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A clock's charge may differ from its time on move by the tenth its face leaves out
# and the few milliseconds a key takes to arrive.
TOLERANCE = 0.15
# A screen reader hears a clock's new text at most once a second; a stopped clock's last
# text comes when that second is over.
READING_DELAY = 2.0

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("played-game: FAIL: " + message, file=sys.stderr)
    return condition


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class XTest:
    """Keys and clicks through the X server's XTEST extension, as xdotool sends them, but
    from this process: each is known to have reached the server at the instant returned,
    where xdotool takes a varying 5 to 170 ms around it."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display")

    def code(self, name):
        aliases = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}
        keycode = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(aliases.get(name, name).encode()))
        if not keycode:
            raise RuntimeError("no key %r" % name)
        return keycode

    def sent(self):
        self.x11.XSync(self.display, 0)
        return time.monotonic()

    def key(self, chord):
        """Presses a key such as "space", "KP_Add" or "alt+p": the instant it went down,
        which is when the program acts on it."""
        codes = [self.code(name) for name in chord.split("+")]
        for keycode in codes[:-1]:
            self.xtst.XTestFakeKeyEvent(self.display, keycode, 1, 0)
            self.sent()
        self.xtst.XTestFakeKeyEvent(self.display, codes[-1], 1, 0)
        pressed = self.sent()
        for keycode in reversed(codes):
            time.sleep(0.015)
            self.xtst.XTestFakeKeyEvent(self.display, keycode, 0, 0)
            self.sent()
        return pressed

    def press_and_release(self, x, y, button):
        """Clicks at a point: the instants the button went down and came up."""
        self.move(x, y)
        time.sleep(0.05)
        self.xtst.XTestFakeButtonEvent(self.display, button, 1, 0)
        pressed = self.sent()
        time.sleep(0.015)
        self.xtst.XTestFakeButtonEvent(self.display, button, 0, 0)
        return pressed, self.sent()

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.sent()

    def click(self, x, y, button=1):
        """Clicks at a point: the instant the button came up, which is when a button acts."""
        return self.press_and_release(x, y, button)[1]

    def tap(self, x, y):
        """Taps a face at a point: the instant the button went down, which is when a face acts."""
        return self.press_and_release(x, y, 1)[0]


xtest = None


def key(chord):
    return xtest.key(chord)


def walk(node, found):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        found.append(child)
        walk(child, found)
    return found


def wait_for(condition, what, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    check(False, "timed out waiting for " + what)
    return None


class Game:
    def __init__(self, app, window_id):
        self.app = app
        self.window_id = window_id

    def top_level(self, name):
        for i in range(self.app.get_child_count()):
            window = self.app.get_child_at_index(i)
            if window is not None and (window.get_name() or "") == name:
                return window
        return None

    def settled(self, name):
        """The window of that name once the window manager has placed it."""
        window = wait_for(lambda: self.top_level(name), "the window %r" % name)
        place = None
        for _ in range(100):
            if window is None:
                return None
            extents = window.get_extents(Atspi.CoordType.SCREEN)
            now = (extents.x, extents.y, extents.width, extents.height)
            if now == place:
                return window
            place = now
            time.sleep(0.2)
        return window

    def main(self):
        for i in range(self.app.get_child_count()):
            window = self.app.get_child_at_index(i)
            if window is not None and (window.get_name() or "").startswith("Zanvik - "):
                return window
        return None

    def control(self, window, role, name=None):
        """The control of that role whose name is `name`, or starts with it and a comma;
        with no name, the first of that role."""
        for node in walk(window, []):
            text = node.get_name() or ""
            if node.get_role_name() == role and (name is None or text == name or text.startswith(name + ", ")):
                return node
        return None

    def click(self, window, role, name=None):
        node = wait_for(lambda: self.control(window, role, name), "the %s %r" % (role, name), 10)
        if node is None:
            raise RuntimeError("no %s %r" % (role, name))
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        return xtest.click(extents.x + extents.width // 2, extents.y + extents.height // 2)

    def middle(self, window, role, name):
        node = wait_for(lambda: self.control(window, role, name), "the %s %r" % (role, name), 10)
        if node is None:
            raise RuntimeError("no %s %r" % (role, name))
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def tap_face(self, player):
        """A tap on the middle of a player's face: the instant it came."""
        return xtest.tap(*self.middle(self.main(), "label", "Player %d clock" % player))

    def window_menu(self, item):
        """Opens the window menu with a right click on a status word and clicks the item. A popup
        menu is no window of the application on the accessibility bus: its items are found
        through the focus a screen reader follows, as the pointer goes down into the menu."""
        focused = []
        listener = Atspi.EventListener.new(lambda event: focused.append(event.source))
        listener.register("object:state-changed:focused")
        x, y = self.middle(self.main(), "label", "Player 1 status")
        xtest.click(x, y, 3)
        entry = None
        for down in range(8, 300, 6):
            xtest.move(x + 20, y + down)
            end = time.monotonic() + 0.3
            while time.monotonic() < end and not focused:
                GLib.MainContext.default().iteration(False)
                time.sleep(0.01)
            menu_items = [node for node in focused if node.get_role_name() == "menu item"]
            if menu_items:
                menu = menu_items[-1].get_parent()
                entry = next((menu.get_child_at_index(i) for i in range(menu.get_child_count())
                              if menu.get_child_at_index(i).get_name() == item), None)
                break
        listener.deregister("object:state-changed:focused")
        if not check(entry is not None, "the window menu shows no %r" % item):
            raise RuntimeError("no window menu")
        extents = entry.get_extents(Atspi.CoordType.SCREEN)
        xtest.click(extents.x + extents.width // 2, extents.y + extents.height // 2)

    def title(self):
        result = subprocess.run(["xdotool", "getwindowname", self.window_id], capture_output=True, text=True)
        return result.stdout.strip()

    def wait_title(self, title, timeout=10.0):
        return wait_for(lambda: self.title() == title, "the title %r (it is %r)" % (title, self.title()), timeout)

    def reading(self, name):
        node = self.control(self.main(), "label", name)
        text = node.get_name() if node else ""
        return text[len(name) + 2:] if text.startswith(name + ", ") else None

    def faces(self):
        """Each clock's time in tenths, once the readings have caught up with a stopped game."""
        time.sleep(READING_DELAY)
        texts = {player: self.reading("Player %d clock" % player) for player in (1, 2)}
        return Faces({player: tenths(text) for player, text in texts.items()},
                     {player: resolution(text) for player, text in texts.items()})

    def status(self, player):
        return self.reading("Player %d status" % player)


def resolution(text):
    """How many tenths a face's text may leave out: tenths show only in the last ten seconds."""
    return 1 if "." in (text or "") else 10


def tenths(text):
    """The tenths a face shows: M:SS, H:MM:SS, with .D in the last ten seconds."""
    match = re.fullmatch(r"(-?)(?:(\d+):)?(\d+):(\d\d)(?:\.(\d))?", text or "")
    if not match:
        check(False, "a face reads %r" % text)
        return 0
    sign, hours, minutes, seconds, tenth = match.groups()
    value = ((int(hours or 0) * 60 + int(minutes)) * 60 + int(seconds)) * 10 + int(tenth or 0)
    return -value if sign else value


class Faces(dict):
    """The tenths each face shows, and the tenths its text leaves out."""

    def __init__(self, shown, unshown):
        super().__init__(shown)
        self.unshown = unshown


class Moves:
    """Who is on move, and for how long each clock has been, measured here."""

    def __init__(self, mover, started):
        self.mover = mover
        self.since = started
        self.used = {1: 0.0, 2: 0.0}
        # Each pass: who passed, and how long the move took.
        self.log = []

    def passed(self, at, to):
        self.used[self.mover] += at - self.since
        self.log.append((self.mover, at - self.since))
        self.mover, self.since = to, at

    def undone(self, at, passer):
        # The pass is taken back: the clock that started gets back what it used since,
        # and the one that passed runs on from the time it had at the pass.
        self.mover, self.since = passer, at

    def stopped(self, at):
        self.used[self.mover] += at - self.since
        self.since = None


totals = {"charged": 0.0, "played": 0.0}


def held_against(before, after, moves, where, given=None):
    """Each clock was charged the time it was on move, to the tenth; `given` is what its
    increments gave each player, in seconds."""
    for player in (1, 2):
        charged = (before[player] - after[player]) / 10 + (given or {}).get(player, 0)
        played = moves.used[player]
        totals["charged"] += charged
        totals["played"] += played
        # A face above ten seconds shows whole seconds only.
        slack = TOLERANCE + (before.unshown[player] + after.unshown[player] - 2) / 10
        print("played-game: %s: player %d charged %.1f s, on move %.3f s" % (where, player, charged, played))
        check(abs(charged - played) <= slack,
              "%s: player %d was charged %.1f s for %.3f s on move" % (where, player, charged, played))


PRESET = "Blitz 3+2"


def play_preset(game):
    """A preset picked with the mouse, then moves made by taps on the faces."""
    game.window_menu("Time control...")
    dialog = game.settled("Time Control")
    game.click(dialog, "combo box")
    item = wait_for(lambda: next((n for n in walk(dialog, []) if n.get_role_name() == "list item"
                                  and n.get_name() == PRESET
                                  and n.get_extents(Atspi.CoordType.SCREEN).width > 0
                                  and n.get_extents(Atspi.CoordType.SCREEN).y > 0), None),
                    "the preset list open")
    extents = item.get_extents(Atspi.CoordType.SCREEN)
    xtest.click(extents.x + 40, extents.y + extents.height // 2)
    wait_for(lambda: game.control(dialog, "combo box", PRESET), "the preset chosen")
    game.click(dialog, "push button", "OK")
    game.wait_title("Zanvik - READY - " + PRESET)
    start = game.faces()
    check(start == {1: 1800, 2: 1800}, "the preset's clocks read %s" % start)

    def note(player):
        return game.reading("Player %d time control" % player)

    def shows(words, notes):
        return ((game.status(1), game.status(2)) == words and (note(1), note(2)) == notes)

    def nothing_passed(what, words, notes):
        # Nothing to wait for: a wrong pass would show within the time, and would leave
        # the taps after it on the wrong faces anyway.
        time.sleep(0.6)
        check(shows(words, notes), "%s: the faces read %s, %s, %s, %s"
              % (what, game.status(1), game.status(2), note(1), note(2)))

    def passed(what, words, notes):
        wait_for(lambda: shows(words, notes), "%s: the faces %s, %s" % (what, words, notes))

    # While the game is ready a tap starts nothing: Space does.
    game.tap_face(1)
    nothing_passed("a tap while ready", ("ready", "stopped"), ("move 1", "move 1"))
    check(game.title() == "Zanvik - READY - " + PRESET, "a tap while ready made the title %r" % game.title())
    moves = Moves(1, key("space"))
    game.wait_title("Zanvik - RUNNING - " + PRESET)

    time.sleep(0.4)
    game.tap_face(2)
    nothing_passed("a tap on the waiting face", ("running", "waiting"), ("move 1", "move 1"))
    moves.passed(game.tap_face(1), 2)
    passed("a tap on the running face", ("waiting", "running"), ("move 2", "move 1"))
    game.tap_face(1)
    nothing_passed("a tap on the face that passed", ("waiting", "running"), ("move 2", "move 1"))
    moves.passed(game.tap_face(2), 1)
    passed("the other player's tap", ("running", "waiting"), ("move 2", "move 2"))
    time.sleep(0.5)
    moves.passed(game.tap_face(1), 2)
    passed("a third tap", ("waiting", "running"), ("move 3", "move 2"))
    time.sleep(0.3)
    moves.stopped(key("alt+p"))
    game.wait_title("Zanvik - PAUSED - " + PRESET)
    faces = game.faces()
    # Three passes, each with its two seconds.
    held_against(start, faces, moves, "the taps", {1: 4, 2: 2})
    check_record(game, moves, faces)


def cells(node):
    """The texts of a table's cells, row by row, as a screen reader reads the table."""
    rows = []
    for row in range(Atspi.Table.get_n_rows(node)):
        rows.append([(Atspi.Table.get_accessible_at(node, row, column).get_name() or "")
                     for column in range(Atspi.Table.get_n_columns(node))])
    return rows


def copied_tenths(text):
    """The tenths of a time as the copy writes it, H:MM:SS.T."""
    match = re.fullmatch(r"(\d+):(\d\d):(\d\d)\.(\d)", text)
    if not match:
        check(False, "the copy writes a time %r" % text)
        return 0
    hours, minutes, seconds, tenth = (int(part) for part in match.groups())
    return ((hours * 60 + minutes) * 60 + seconds) * 10 + tenth


def check_record(game, moves, faces):
    """The record opened from the window menu while paused: a row per pass as it was played,
    then the pause; its copy, line by line."""
    game.window_menu("Game record...")
    dialog = game.settled("Game Record")
    table = wait_for(lambda: game.control(dialog, "table", "Moves and events"), "the record's table")
    if table is None:
        return
    headings = [Atspi.Table.get_column_description(table, column) for column in range(Atspi.Table.get_n_columns(table))]
    check(headings == ["Move", "Player", "Time used", "Time left", "Note"], "the record's headings read %s" % headings)
    rows = cells(table)
    names = {1: "PLAYER ONE", 2: "PLAYER TWO"}
    made = {1: 0, 2: 0}
    check(len(rows) == len(moves.log) + 1, "the record holds %d rows for %d passes and the pause" % (len(rows), len(moves.log)))
    for (player, took), row in zip(moves.log, rows):
        made[player] += 1
        check(row[0] == str(made[player]) and row[1] == names[player] and row[4] == "increment +0:02.0",
              "the record's row %s for move %d of %s" % (row, made[player], names[player]))
        used = tenths(row[2]) / 10
        check(abs(used - took) <= TOLERANCE + (resolution(row[2]) - 1) / 10,
              "the record says %s used %s for a move of %.3f s" % (names[player], row[2], took))
    last_of_one = [row for row in rows if row[1] == names[1]][-1]
    check(tenths(last_of_one[3]) == faces[1], "the record leaves player 1 %s, the face %d tenths" % (last_of_one[3], faces[1]))
    check(rows and rows[-1][4] == "pause" and rows[-1][0] == "", "the record's last row %s" % (rows[-1] if rows else None))
    summary = wait_for(lambda: game.control(dialog, "table", "Summary"), "the summary")
    if summary is not None:
        totals = cells(summary)
        check([row[:2] for row in totals] == [[names[1], str(made[1])], [names[2], str(made[2])]],
              "the summary reads %s" % totals)

    # Ctrl+C with the table's focus: the headings, then each row, tab-separated, the times
    # as H:MM:SS.T within what the table shows. The session's clipboard was empty until now.
    key("ctrl+c")
    copied = wait_for(lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                                             text=True).stdout, "the record on the clipboard")
    lines = (copied or "").split("\n")
    check(lines[-1] == "", "the copy ends its last line")
    check(lines[0] == "\t".join(headings), "the copy's headings read %r" % lines[0])
    check(len(lines) == len(rows) + 2, "the copy has %d lines for %d rows" % (len(lines), len(rows)))
    for line, row in zip(lines[1:], rows):
        copy = line.split("\t")
        if not check(len(copy) == 5, "the copy's line %r" % line):
            continue
        check([copy[0], copy[1], copy[4]] == [row[0], row[1], row[4]], "the copy's line %r for the row %s" % (line, row))
        for column in (2, 3):
            if row[column]:
                shown, exact = tenths(row[column]), copied_tenths(copy[column])
                check(shown <= exact < shown + resolution(row[column]),
                      "the copy's %r against the table's %r" % (copy[column], row[column]))
    key("Escape")
    wait_for(lambda: game.top_level("Game Record") is None, "the record closed")
    check(game.title() == "Zanvik - PAUSED - " + PRESET, "closing the record left the title %r" % game.title())


def play_ten_second_game(game):
    main = game.main()
    # Back to the main window's own controls: Time 0 gives each clock ten seconds.
    game.click(main, "text", "Time (minutes)")
    key("ctrl+a")
    key("0")
    game.click(main, "push button", "Reset")
    game.wait_title("Zanvik - READY")
    start = game.faces()
    check(start == {1: 100, 2: 100}, "the ten-second clocks read %s" % start)

    # Switches with Space, Escape and keypad plus, until player 1's flag falls.
    moves = Moves(1, key("space"))
    game.wait_title("Zanvik - RUNNING")
    time.sleep(1.0)
    moves.passed(key("Escape"), 2)
    time.sleep(1.5)
    moves.passed(key("KP_Add"), 1)
    time.sleep(0.7)
    moves.passed(key("space"), 2)
    time.sleep(0.5)
    moves.passed(key("space"), 1)
    left = 10.0 - moves.used[1]
    box = wait_for(lambda: game.top_level("Player 1 Time Over"), "the flag's message", 30)
    due = moves.since + left
    lateness = time.monotonic() - due
    moves.stopped(due)
    print("played-game: the flag's message came %.3f s after player 1's tenth second" % lateness)
    check(-TOLERANCE <= lateness <= 3.0, "the flag fell %.3f s off player 1's ten seconds on move" % lateness)
    if box is not None:
        check(game.control(box, "label", "PLAYER ONE has been flagged!") is not None, "the flag's message text")
        game.click(box, "push button", "OK")
    game.wait_title("Zanvik - PAUSED")
    flagged = game.faces()
    held_against(start, flagged, moves, "to the flag")
    check(game.status(1) == "flagged" and game.status(2) == "ready",
          "after the flag the words read %s, %s" % (game.status(1), game.status(2)))

    # Space resumes the game with player 2.
    moves = Moves(2, key("space"))
    if not game.wait_title("Zanvik - RUNNING", 3):
        check(False, "Space after the flag's message did not resume the game: the title reads %r" % game.title())
        # Go on from wherever it left the game, with the button a player would take.
        run = "Run" if game.title() == "Zanvik - READY" else "Unpause"
        flagged = game.faces()
        moves = Moves(game_mover(game), game.click(game.main(), "push button", run))
    time.sleep(1.0)
    moves.stopped(game.click(game.main(), "push button", "Pause"))
    game.wait_title("Zanvik - PAUSED")
    resumed = game.faces()
    held_against(flagged, resumed, moves, "after the flag")

    # Moretime, filled in with the mouse: two seconds for everyone.
    game.click(game.main(), "push button", "Moretime")
    dialog = game.settled("Moretime")
    game.click(dialog, "radio button", "All")
    game.click(dialog, "text", "Minutes to add")
    key("ctrl+a")
    key("0")
    game.click(dialog, "text", "Seconds to add")
    key("ctrl+a")
    key("2")
    game.click(dialog, "push button", "OK")
    wait_for(lambda: game.top_level("Moretime") is None, "the Moretime dialog closed")
    given = game.faces()
    check(all(abs(given[p] - resumed[p] - 20) < max(given.unshown[p], resumed.unshown[p]) for p in (1, 2)),
          "Moretime turned %s into %s" % (resumed, given))

    # Full screen: the bottom controls are where they are drawn, and answer the mouse.
    before = game.main().get_extents(Atspi.CoordType.SCREEN)
    key("F11")
    wait_for(lambda: game.main().get_extents(Atspi.CoordType.SCREEN).width > before.width, "the window full screen")
    time.sleep(0.5)
    moves = Moves(game_mover(game), game.click(game.main(), "push button", "Unpause"))
    game.wait_title("Zanvik - RUNNING")
    time.sleep(0.8)
    passer = moves.mover
    passed_at = game.click(game.main(), "push button", "Next")
    moves.passed(passed_at, 3 - passer)
    time.sleep(0.6)
    # F8 takes the pass back; the game runs on with the player who passed.
    moves.undone(key("F8"), passer)
    # The grown face is found first, so that the tap comes without a wait for the bus.
    face = game.middle(game.main(), "label", "Player %d clock" % (3 - passer))
    time.sleep(0.5)
    moves.passed(key("space"), 3 - passer)
    time.sleep(0.4)
    # A tap on the running face, charged to the tenth: these faces show tenths.
    moves.passed(xtest.tap(*face), passer)
    time.sleep(0.4)
    moves.stopped(key("alt+p"))
    game.wait_title("Zanvik - PAUSED")
    end = game.faces()
    held_against(given, end, moves, "full screen, with a pass taken back and a tap")
    key("F11")

    print("played-game: in all, the clocks were charged %.1f s for %.3f s on move"
          % (totals["charged"], totals["played"]))


def game_mover(game):
    return 1 if game.status(1) == "ready" else 2


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and (app.get_name() or "").lower() == "zanvik":
            return app
    return None


def main():
    window_id = sys.argv[1]
    app = wait_for(find_app, "Zanvik on the accessibility bus")
    if app is None:
        return 1
    global xtest
    xtest = XTest()
    game = Game(app, window_id)
    xdotool("windowactivate", "--sync", window_id)
    play_preset(game)
    play_ten_second_game(game)
    if failures:
        return 1
    print("played-game: the game played as a player plays it; every clock charged its time on move")
    return 0


if __name__ == "__main__":
    sys.exit(main())
