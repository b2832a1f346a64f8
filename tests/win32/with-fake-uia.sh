#!/usr/bin/env bash
# Runs a command with tests/win32/FakeUiAutomation.cpp's DLL as the system's UIAutomationCore,
# in the system folder of the Wine session's prefix (a prefix of its own), and
# ZANVIK_UIA_LOG naming the file where it writes the notifications it is given.
# Runs inside tests/win32/wine-session.sh.
# usage: with-fake-uia.sh DLL COMMAND [ARG...]
set -euo pipefail
dll=$1
shift
cp "$dll" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export ZANVIK_UIA_LOG="Z:$log"
# The file in the system folder, not Wine's own.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uiautomationcore=n"
"$@"
