#!/usr/bin/env bash
# The real zanvik.exe in Russian under Wine, typed at through a Russian X keyboard layout
# as a Russian player types (player.sh beside it): Alt and a Cyrillic letter act as the
# caption that underlines it.
# Runs inside tests/win32/wine-session.sh, in a session of its own.
# usage: russian-keys-exe.sh ZANVIK_EXE WINTEXT_EXE OUTPUT_DIR
set -euo pipefail
exe=$1
wintext_exe=$2
out=$3

me=russian-keys-exe
source "$(dirname "$0")/player.sh"

# Wine takes its language, and the characters the keys give, from the locale: one made
# here, as the machine need not have it (without it a Cyrillic key gives no character at
# all). The session's display is the program's alone: its layout is set for good.
mkdir -p "$out/locale"
[ -d "$out/locale/ru_RU.UTF-8" ] || localedef -i ru_RU -f UTF-8 "$out/locale/ru_RU.UTF-8" ||
    fail "localedef made no ru_RU.UTF-8 (package locales)"
setxkbmap -layout ru

LOCPATH="$out/locale" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 wine "$exe" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT
window=$(find_window "Zanvik - ГОТОВО") || fail "no window titled \"Zanvik - ГОТОВО\" within 30 s"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# Whether a screen reader is told that control ID is ticked.
ticked() { wintext names "$main" | awk -F'\t' -v id="$1" '$1 == id && $NF == "checked" { found = 1 } END { exit !found }'; }

doing="Alt+З"
xdotool key --clearmodifiers alt+Cyrillic_ze
for _ in $(seq 100); do ticked 1018 && break; sleep 0.2; done
ticked 1018 || fail "Alt+З did not tick \"&Звук\""
step "Alt+З ticked Звук"
doing="Alt+П"
xdotool key --clearmodifiers alt+Cyrillic_pe
expect "$main" 0="Zanvik - ИДЁТ"
xdotool key --clearmodifiers alt+Cyrillic_pe
expect "$main" 0="Zanvik - ПАУЗА"
xdotool key --clearmodifiers alt+Cyrillic_pe
expect "$main" 0="Zanvik - ИДЁТ"
step "Alt+П started, paused and resumed the game"
import -window root "$out/$me.png" 2>/dev/null || true
close_zanvik
