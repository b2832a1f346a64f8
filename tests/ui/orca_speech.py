"""What Orca said, read from its debug file, and keys sent as a player presses them: shared
by the Orca checks (orca-game.py, orca-dialogs.py), which orca-x11.sh runs.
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
        print("orca: FAIL: " + message, file=sys.stderr)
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
