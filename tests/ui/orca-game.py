#!/usr/bin/env python3
"""Plays a short game with keys only while Orca runs, and checks what Orca says.

The game: the start, three passes, a pause and Space to resume it, a flag set up through
Adjust clocks (the window menu found by what Orca reads of it), the flag box closed, and
the times key F9. Each pass must name the player on move, the pause and the resume must
be said, the flag must name the flagged player, F9 must give both times, and nothing the
window tells Orca may be said twice. Prints every text Orca spoke.
usage: orca-game.py WINDOW-ID ORCA-DEBUG-FILE
"""
import sys

from orca_speech import Orca, check, failures, key, step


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
