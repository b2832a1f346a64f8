#!/usr/bin/env python3
"""Plays a short game with keys only while Orca runs, and checks what Orca says.

The game: the start, three passes, a pause and Space to resume it, a flag set up through
Adjust clocks (the window menu found by what Orca reads of it), the flag box closed, and
the times key F9. Each pass must name the player on move, the pause and the resume must
be said, the flag must name the flagged player, F9 must give both times, and nothing the
window tells Orca may be said twice. Prints every text Orca spoke.
usage: orca-game.py WINDOW-ID ORCA-DEBUG-FILE
"""
import re
import subprocess
import sys
import time

failures = []
# The text, then the voice Orca chose: "SPEECH OUTPUT: 'Paused.'{'established': False}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{")


def check(condition, message):
    if not condition:
        failures.append(message)
        print("orca-game: FAIL: " + message, file=sys.stderr)
    return condition


class Orca:
    def __init__(self, path):
        self.path = path

    def said(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            lines = [SPOKEN.search(line) for line in log.read().replace("\r", "").split("\n")]
        return [match.group(1).rstrip() for match in lines if match]

    def mark(self):
        return len(self.said())

    def wait_for(self, since, pattern, what, timeout=10.0):
        """The first text said after `since` that matches `pattern`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for text in self.said()[since:]:
                if re.search(pattern, text):
                    return text
            time.sleep(0.05)
        check(False, "%s: Orca did not say /%s/ (it said %r)" % (what, pattern, self.said()[since:]))
        return None

    def quiet(self, seconds=1.0):
        """Waits until Orca has said nothing new for `seconds`."""
        count, since = self.mark(), time.monotonic()
        while time.monotonic() - since < seconds:
            time.sleep(0.1)
            if self.mark() != count:
                count, since = self.mark(), time.monotonic()


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def step(orca, keys, pattern, what, timeout=10.0):
    since = orca.mark()
    key(*keys)
    said = orca.wait_for(since, pattern, what, timeout)
    orca.quiet(0.5)
    return said


def main():
    orca = Orca(sys.argv[2])
    orca.wait_for(0, r"^Player 1 name text\.", "the window opening")
    orca.quiet()

    step(orca, ["space"], r"^notification Running\. PLAYER ONE to move\.$", "the start")
    for player in ["TWO", "ONE", "TWO"]:
        step(orca, ["space"], r"^notification PLAYER %s to move\.$" % player, "a pass to %s" % player)
    step(orca, ["alt+p"], r"^notification Paused\.$", "the pause")
    step(orca, ["space"], r"^notification Running\. PLAYER TWO to move\.$", "the resume")

    # The window menu, read item by item until Orca names Adjust clocks.
    since = orca.mark()
    key("shift+F10")
    orca.wait_for(since, r".", "the window menu")
    for _ in range(12):
        orca.quiet(0.5)
        if any(text.startswith("Adjust clocks") for text in orca.said()[since:]):
            break
        key("Down")
    check(any(text.startswith("Adjust clocks") for text in orca.said()[since:]), "no Adjust clocks in the window menu")
    step(orca, ["Return"], r"^Player 1 time left", "the Adjust Clocks dialog")
    step(orca, ["Tab", "Tab"], r"^Player 2 time left", "player 2's time")
    since = orca.mark()
    key("0", "colon", "0", "2", "Return")
    orca.wait_for(since, r"^notification Paused\.$", "the game paused by the correction")
    orca.quiet(0.5)
    since = orca.mark()
    step(orca, ["space"], r"^notification Running\. PLAYER TWO to move\.$", "the resume before the flag")
    orca.wait_for(since, r"PLAYER TWO has been flagged!", "the flag", timeout=15)
    orca.quiet(0.5)
    step(orca, ["Return"], r"^notification Paused\. PLAYER ONE to move\.$", "the flag box closed")
    step(orca, ["F9"], r"^notification PLAYER ONE: \S+ left\. PLAYER TWO: \S+ left\.$", "the times key")
    orca.quiet()

    said = orca.said()
    for text in said:
        print("orca said: " + text)
    told = [text for text in said if text.startswith("notification ")]
    check(told == [
        "notification Running. PLAYER ONE to move.",
        "notification PLAYER TWO to move.",
        "notification PLAYER ONE to move.",
        "notification PLAYER TWO to move.",
        "notification Paused.",
        "notification Running. PLAYER TWO to move.",
        "notification Paused.",
        "notification Running. PLAYER TWO to move.",
        "notification Paused. PLAYER ONE to move.",
    ] + told[-1:], "what the window told Orca: %r" % told)
    flags = [text for text in said if "has been flagged" in text]
    check(len(flags) == 1, "the flag was said %d times: %r" % (len(flags), flags))
    for first, second in zip(said, said[1:]):
        check(first != second or not first.startswith("notification"), "said twice in a row: %r" % first)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
