#!/usr/bin/env bash
# Floods the real program under a private Xvfb with random input for a while (keys, the
# window menu and the dialogs, long typed texts, resizes up to 8000x8000), sampling its
# resident memory; then answers every box left open, returns the window to its first size,
# lets it settle and prints the memory against that of a fresh start settled the same way:
# the resident total (VmRSS), split into anonymous memory, which the program wrote itself
# (heap, buffers, stacks; the largest mappings), and the pages of files it maps (code of the
# libraries, fonts), with the files whose pages grew most; and the lowest reading of each
# five minutes of the flood. A file's pages are its own, as on disk, and shared with the
# page cache: those first touched by the flood's dialogs, menus and sounds stay resident
# until the system needs the memory, and the program cannot give them back.
# Usage: bench/flood-memory.sh ZANVIK [SECONDS]   (default 180)
set -euo pipefail
zanvik=$1
seconds=${2:-180}
settle=45

display=""
for number in $(seq $((90 + $$ % 50)) 199); do
  [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || { display=":$number"; break; }
done
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; kill "$xvfb" 2>/dev/null' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

Rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
Size() { xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH|^HEIGHT/ { printf "%s ", $2 }'; }
Split() { awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"; }
FilePages() { # resident kB per mapped file
  awk '/^[0-9a-f]+-[0-9a-f]+ / { file = NF >= 6 && $6 ~ /^\// ? $6 : "" }
    /^Rss:/ && file != "" { kb[file] += $2 } END { for (f in kb) print kb[f], f }' "/proc/$1/smaps"
}
LargestAnon() { # the three largest anonymous mappings by resident kB, the heap marked
  awk '/^[0-9a-f]+-[0-9a-f]+ / { anon = NF < 6 || $6 == "[heap]"; heap = $6 == "[heap]" }
    /^Rss:/ && anon { print $2 (heap ? " (heap)" : "") }' "/proc/$1/smaps" | sort -rn | head -n 3 | paste -sd ' '
}
Growth() { awk -v from="$1" -v to="$2" 'BEGIN { printf "%+d kB (%+.1f MB)", to - from, (to - from) / 1024 }'; }
Start() {
  "$zanvik" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Zanvik' | head -n 1)
}

# A fresh start, settled: the caret stops and Qt's caches let go of the first paints.
Start
sleep "$settle"
fresh=$(Rss "$pid")
fresh_anon=$(Split "$pid" RssAnon)
fresh_file=$(Split "$pid" RssFile)
fresh_largest=$(LargestAnon "$pid")
fresh_files=$(FilePages "$pid")
first_size=$(Size)
kill "$pid"
wait "$pid" 2>/dev/null || true

Start
start=$(Rss "$pid")
echo "fresh start, settled: $fresh kB; this run starts at $start kB"
keys=(space n r p 1 2 3 4 5 6 s b F8 F11 Escape KP_Add Tab shift+Tab Up Down Left Right BackSpace Delete
  alt+r alt+p alt+n alt+s alt+b a q z 0 9 ctrl+a)
text=$(printf 'The quick brown fox jumps over the lazy dog 0123456789 %.0s' $(seq 8))
end=$((SECONDS + seconds))
next_sample=$SECONDS
floors=() # the lowest reading of each five minutes, kB
while [ $SECONDS -lt $end ] && kill -0 "$pid" 2>/dev/null; do
  if [ $SECONDS -ge $next_sample ]; then
    elapsed=$((SECONDS - end + seconds))
    rss=$(Rss "$pid")
    echo "$elapsed s: $rss kB"
    part=$((elapsed / 300))
    [ -n "${floors[part]:-}" ] && [ "${floors[part]}" -le "$rss" ] || floors[part]=$rss
    next_sample=$((SECONDS + 15))
  fi
  read -r w h <<<"$(Size)"
  case $((RANDOM % 10)) in
    0 | 1 | 2 | 3) xdotool key --delay 5 "${keys[RANDOM % ${#keys[@]}]}" "${keys[RANDOM % ${#keys[@]}]}" ;;
    4) xdotool type --delay 1 "${text:0:$((RANDOM % ${#text}))}" ;;
    5) # Moretime or Players by the pointer, then keys in the dialog and Escape.
      xdotool mousemove --window "$window" $((w - (RANDOM % 2 ? 192 : 112))) $((h - 28)) click 1
      sleep 0.1
      xdotool key --delay 5 Tab 3 Tab space Escape ;;
    6) # The window menu's Time control or About, a look around, Escape.
      xdotool key Menu
      sleep 0.1
      xdotool key "$([ $((RANDOM % 2)) = 0 ] && echo t || echo a)"
      sleep 0.2
      xdotool key --delay 5 Tab space Tab 7 Escape ;;
    7 | 8) xdotool windowsize "$window" $((485 + RANDOM % 7516)) $((340 + RANDOM % 7661)) ;;
    9) xdotool windowsize "$window" $((485 + RANDOM % 600)) $((340 + RANDOM % 400)) ;;
  esac
done
kill -0 "$pid" 2>/dev/null || { echo "the program ended during the flood" >&2; exit 1; }
# Back at the first size with only the main window mapped: every box and dialog the flood
# left open is answered, Escape and Return in turn, until none is left.
for try in $(seq 20); do
  box=$(xdotool search --onlyvisible --pid "$pid" | grep -vx "$window" | head -n 1 || true)
  [ -n "$box" ] || break
  echo "closing \"$(xdotool getwindowname "$box")\""
  xdotool windowfocus --sync "$box" key "$([ $((try % 2)) = 1 ] && echo Escape || echo Return)" || true
  sleep 0.5
done
[ -z "$(xdotool search --onlyvisible --pid "$pid" | grep -vx "$window")" ] ||
  { echo "windows still open over the main window" >&2; exit 1; }
xdotool windowsize "$window" $first_size
sleep 1
[ "$(Size)" = "$first_size" ] || { echo "the window stays at $(Size)" >&2; exit 1; }
sleep "$settle"
after=$(Rss "$pid")
anon=$(Split "$pid" RssAnon)
file=$(Split "$pid" RssFile)
echo "after ${seconds} s of flood, back at ${first_size% } and settled: $after kB (fresh start $fresh kB): $(Growth "$fresh" "$after")"
echo "  anonymous, what the program wrote: $anon kB (fresh $fresh_anon kB): $(Growth "$fresh_anon" "$anon")"
echo "    largest anonymous mappings (kB): $(LargestAnon "$pid") (fresh $fresh_largest)"
echo "  file pages, code and fonts: $file kB (fresh $fresh_file kB): $(Growth "$fresh_file" "$file"); grown most (kB):"
LC_ALL=C join -1 2 -2 2 -a 1 -e 0 -o 0,1.1,2.1 <(FilePages "$pid" | LC_ALL=C sort -k 2) <(LC_ALL=C sort -k 2 <<<"$fresh_files") |
  awk '{ print $2 - $3, $1 }' | sort -rn | head -n 6 | sed 's/^/    +/'
echo "  lowest reading of each five minutes (kB): ${floors[*]}"
