#!/usr/bin/env bash
# The Windows build's rows of the benchmark table, measured inside one Wine session
# (tests/win32/wine-session.sh gives the display, the window manager and the wineserver).
# Usage: measure-wine.sh BENCH_EXE BARE_EXE STYLED_BARE_EXE TEMPLATE_BARE_EXE SECONDS SHORT_GAMES
#
# Start-up is timed from this side, the same for both programs: from just before the
# shell starts `wine PROGRAM` to the moment the program's "painted" line arrives on the
# pipe from its standard output, which it writes as its thread takes its first WM_PAINT.
# Wake-ups are the voluntary context switches of all the Wine process's threads, from
# /proc, read between commands so that no command falls inside a measured stretch.
set -euo pipefail
bench=$1
bare=$2
styled=$3
template=$4
seconds=$5
short_games=$6
runs=16

Now() { echo "$EPOCHREALTIME"; }
Calc() { awk "BEGIN { printf \"%.${2:-1}f\", $1 }"; }
Median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

Row() {
  printf '| %-66s | %-62s | %-27s | %-4s |\n' "$1" "$2" "$3" "$4"
}
Verdict() { awk "BEGIN { exit !($1) }" && echo PASS || echo MISS; }

# --- Start-up and peak memory: one run prints "ms kB".
StartOnce() {
  local start painted="" peak="" line
  start=$(Now)
  # Read through a process substitution: a coproc's pipe is gone once a quick program ends.
  while read -r line; do
    # The C runtime writes text with CR LF.
    line=${line%$'\r'}
    case "$line" in
      painted*) painted=$(Now) ;;
      peak_kb*) peak=${line#peak_kb } ;;
    esac
  done < <(exec wine "$@" 2>/dev/null)
  [ -n "$painted" ] && [ -n "$peak" ] || { echo "no first paint from $*" >&2; return 1; }
  echo "$(Calc "($painted - $start) * 1000" 2) $peak"
}

# The load average over one minute as the start-ups begin and end: the machine may be shared.
Load() { awk '{ print $1 }' /proc/loadavg; }
echo "start-up under Wine: a warm-up each, then $runs rounds of the 4 programs ..." >&2
load_before=$(Load)
StartOnce "$bench" startup >/dev/null
StartOnce "$bare" >/dev/null
StartOnce "$styled" >/dev/null
StartOnce "$template" >/dev/null
times=() peaks=() bare_times=() bare_peaks=() styled_times=() styled_peaks=() template_times=() template_peaks=()
# Each round starts with the next program in turn: on a busy machine where a program
# stands in its round weighs on its time as much as what it does.
for round in $(seq $runs); do
  for place in 0 1 2 3; do
    case $(((round + place) % 4)) in
      0)
        read -r ms kb < <(StartOnce "$bench" startup)
        times+=("$ms") peaks+=("$kb") ;;
      1)
        read -r ms kb < <(StartOnce "$bare")
        bare_times+=("$ms") bare_peaks+=("$kb") ;;
      2)
        read -r ms kb < <(StartOnce "$styled")
        styled_times+=("$ms") styled_peaks+=("$kb") ;;
      3)
        read -r ms kb < <(StartOnce "$template")
        template_times+=("$ms") template_peaks+=("$kb") ;;
    esac
  done
done
ms=$(Median "${times[@]}") bare_ms=$(Median "${bare_times[@]}") styled_ms=$(Median "${styled_times[@]}")
kb=$(Median "${peaks[@]}") bare_kb=$(Median "${bare_peaks[@]}") styled_kb=$(Median "${styled_peaks[@]}")
template_ms=$(Median "${template_times[@]}") template_kb=$(Median "${template_peaks[@]}")
load_after=$(Load)

# --- The text changes and the flags against the true instants.
echo "timing under Wine: a ${seconds} s game, then $short_games ten-second games into the flag ..." >&2
declare -A t=()
while read -r name value; do t[$name]=$value; done < <(wine "$bench" timing "$seconds" "$short_games" 2>/dev/null | tr -d '\r')
[ "${t[unclear]:-1}" = 0 ] && [ "${t[flags]:-0}" = "$short_games" ] || { echo "timing run failed" >&2; exit 1; }
# The same with SetTimer's timers, as where the system refuses high-resolution ones, made to
# fire on Windows' 15.625 ms tick by the backend's test-only setting.
echo "timing under Wine, SetTimer on a 15.625 ms tick: the same games ..." >&2
declare -A c=()
while read -r name value; do c[$name]=$value; done < <(wine "$bench" timing "$seconds" "$short_games" settimer-tick 2>/dev/null | tr -d '\r')
[ "${c[unclear]:-1}" = 0 ] && [ "${c[flags]:-0}" = "$short_games" ] || { echo "timing run on the tick failed" >&2; exit 1; }

# --- Wake-ups: the program on command, counted from /proc between commands.
echo "wake-ups under Wine: 5 stretches of up to 20 s ..." >&2
coproc QUIET { exec wine "$bench" quiet 2>/dev/null; }
pid=$QUIET_PID
declare -A answer=()
Command() {
  local line
  echo "$1" >&"${QUIET[1]}"
  read -r line <&"${QUIET[0]}"
  line=${line%$'\r'}
  answer=()
  set -- $line
  shift
  while [ $# -ge 2 ]; do answer[$1]=$2; shift 2; done
}
# The voluntary context switches of each of the process's threads, one "tid count" a line.
TaskSwitches() {
  local task
  for task in /proc/"$pid"/task/*; do
    awk -v tid="${task##*/}" '/^voluntary_ctxt_switches/ { print tid, $2 }' "$task/status" 2>/dev/null
  done
}
# The switches the threads made since FROM (an earlier TaskSwitches): a thread that ended
# in between takes its count with it, so only the threads alive at both ends and those
# started since count, and the figure is never below zero.
SwitchesSince() {
  awk 'NR == FNR { before[$1] = $2; next } { s += $2 - ($1 in before ? before[$1] : 0) } END { print s + 0 }' \
    <(printf '%s\n' "$1") <(TaskSwitches)
}
# One stretch of LENGTH seconds into VARIABLE: "switches/s messages/s clock-timers/s
# system-timers/s other-timers/s". In this shell, not a subshell: the program's pipes are
# this shell's.
Stretch() {
  local length=$1 from_switches from_messages from_clock from_system from_other switches
  Command state
  from_messages=${answer[messages]} from_clock=${answer[clock_timers]} from_system=${answer[system_timers]}
  from_other=${answer[other_timers]}
  from_switches=$(TaskSwitches)
  sleep "$length"
  switches=$(SwitchesSince "$from_switches")
  Command state
  printf -v "$2" '%s %s %s %s %s' "$(Calc "$switches / $length" 2)" \
    "$(Calc "(${answer[messages]} - $from_messages) / $length" 2)" "$(Calc "(${answer[clock_timers]} - $from_clock) / $length" 2)" \
    "$(Calc "(${answer[system_timers]} - $from_system) / $length" 2)" "$(Calc "(${answer[other_timers]} - $from_other) / $length" 2)"
}
read -r _ <&"${QUIET[0]}"
sleep 5
Stretch 20 idle_caret
Command button
sleep 2
Stretch 20 idle
Command game
[ "${answer[running]}" = 2 ] || { echo "the game did not start" >&2; exit 1; }
sleep 2
Stretch 20 running
Command ending
[ "${answer[running]}" = 2 ] || { echo "the ten-second game did not start" >&2; exit 1; }
sleep 0.5
Stretch 9 ending
# The ten seconds are over, the flag has fallen and its box is answered.
sleep 2
Stretch 20 flagged
[ "${answer[running]}" = 0 ] || { echo "the ten-second game did not end in its flag" >&2; exit 1; }
Command quit
wait "$QUIET_PID" || true

# --- The rows.
Figure() { awk -v i="$2" '{ print $i }' <<<"$1"; }
# The Wine process's context switches, then what its thread took from its queue: on
# Windows these messages are the thread's wake-ups.
Queue() {
  echo "$(Figure "$1" 2)/s: $(Figure "$1" 3) clock, $(Figure "$1" 5) other timers"
}
changes=${t[changes]}
long_equal=$(Calc "100 - 100 * ${t[long_stale_ms]} / ${t[long_running_ms]}" 3)
short_equal=$(Calc "100 - 100 * ${t[short_stale_ms]} / ${t[short_running_ms]}" 3)
tick_long_equal=$(Calc "100 - 100 * ${c[long_stale_ms]} / ${c[long_running_ms]}" 3)
tick_short_equal=$(Calc "100 - 100 * ${c[short_stale_ms]} / ${c[short_running_ms]}" 3)
# The text shows whole tenths, so it is up to 0.1 s behind by design, more while a change is late.
error=$(Calc "0.1 + ${t[late_max_ms]} / 1000" 4)
# SetTimer's timers fire on the system's tick, 15.625 ms by default: in place of Wine's
# delivery, each due instant would be met up to a tick late, half a tick in the median; the
# handling of the tick stays. The program's high-resolution timers are not held to the tick.
tick=15.625
win_median=$(Calc "${t[handling_median_ms]} + $tick / 2" 1)
win_max=$(Calc "${t[handling_max_ms]} + $tick" 1)
win_long_equal=$(Calc "100 - 100 * ${t[seconds_changes]} * (${t[handling_median_ms]} + $tick / 2) / ${t[long_running_ms]}" 2)
win_short_equal=$(Calc "100 - 100 * (${t[tenths_changes]} + ${t[flags]}) * (${t[handling_median_ms]} + $tick / 2) / ${t[short_running_ms]}" 2)

echo
echo "Windows build under $(wine --version 2>/dev/null), Xvfb and openbox: a ${seconds} s game, then $short_games ten-second games."
echo
Row "figure (Windows build under Wine)" "measured" "target" ""
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..68})" "$(printf -- '-%.0s' {1..64})" "$(printf -- '-%.0s' {1..29})" \
  "$(printf -- '-%.0s' {1..6})"
# The yardstick is the same template under a dialog procedure that does nothing: what
# the system itself spends on these controls, which no program showing them can save.
Row "start-up to first paint, against a bare procedure on the same template" \
  "$ms ms vs $template_ms ms: $(Calc "$ms / $template_ms" 3)x (alternated, median of $runs)" "<= 1.1x" \
  "$(Verdict "$ms / $template_ms <= 1.1")"
Row "peak memory (PeakWorkingSetSize) against the same bare procedure" \
  "$kb kB vs $template_kb kB: $(Calc "$kb / $template_kb" 3)x" "<= 1.1x" "$(Verdict "$kb / $template_kb <= 1.1")"
Row "  against a bare Win32 dialog with one text" \
  "$ms ms vs $bare_ms ms: $(Calc "$ms / $bare_ms" 3)x; $kb kB vs $bare_kb kB: $(Calc "$kb / $bare_kb" 3)x" "-" info
Row "  bare dialog with the program's manifest (common controls 6)" \
  "$styled_ms ms, $styled_kb kB: the program $(Calc "$ms / $styled_ms" 3)x, $(Calc "$kb / $styled_kb" 3)x" "-" info
Row "  load average (1 min) as the start-ups began and ended" "$load_before, $load_after" "-" info
# The true time's text is that of the true time counted in whole tenths, as the engine counts it.
Row "shown text = text of the true time in whole tenths, share of running" \
  "$long_equal% whole seconds, $short_equal% tenths" ">= 99.9%" "$(Verdict "$long_equal >= 99.9 && $short_equal >= 99.9")"
Row "error of the shown time at any moment" "$error s (0.1 s of the text + the latest change)" "<= 0.1 s + 10 ms" \
  "$(Verdict "$error <= 0.110")"
Row "how late the display takes each change of the text" \
  "median ${t[late_median_ms]} ms, max ${t[late_max_ms]} ms ($changes changes)" "median <= 10 ms, max <= 25" \
  "$(Verdict "${t[late_median_ms]} <= 10 && ${t[late_max_ms]} <= 25 && ${t[skipped]} == 0")"
Row "  whole seconds / tenths" \
  "median ${t[seconds_median_ms]} / ${t[tenths_median_ms]} ms, max ${t[seconds_max_ms]} / ${t[tenths_max_ms]} ms" "-" info
Row "  of which WM_TIMER taken after the text was due" "median ${t[timer_median_ms]} ms, max ${t[timer_max_ms]} ms" "-" info
Row "  of which the tick's handling, to the text in the display" "median ${t[handling_median_ms]} ms, max ${t[handling_max_ms]} ms" "-" info
Row "  texts skipped / ticks per change" "${t[skipped]} / $(Calc "${t[ticks]} / $changes" 3)" "0 / 1" \
  "$(Verdict "${t[skipped]} == 0 && ${t[ticks]} == $changes")"
Row "flag fall after the time is gone" "median ${t[flag_median_ms]} ms, max ${t[flag_max_ms]} ms (${t[flags]} flags)" \
  "<= 10 ms (median)" "$(Verdict "${t[flag_median_ms]} <= 10")"
# Each state: the messages the program's thread took from its queue, its wake-ups as
# Windows counts them and what the program controls, judged; then, for information, the
# whole Wine process's voluntary context switches from /proc, which count Wine's own threads
# and each call to its server that waits for the answer besides.
WakeupRows() {
  local what=$1 figures=$2 target=$3
  Row "$what" "$(Queue "$figures")" "$target" "$(Verdict "$(Figure "$figures" 2) <= ${target#<= }")"
  Row "  the whole Wine process's context switches (Wine's own included)" "$(Figure "$figures" 1)/s" "-" info
}
WakeupRows "wake-ups/s of the program's thread, clock running, more than 10 s left" "$running" "<= 2"
WakeupRows "wake-ups/s of the thread, clock running, last 10 s" "$ending" "<= 11"
WakeupRows "wake-ups/s of the thread, no clock running, focus on a button" "$idle" "0"
WakeupRows "  the same, after a flag" "$flagged" "0"
Row "  the same, focus in a name field: Wine's caret blinks on" "$(Figure "$idle_caret" 1)/s; queue $(Queue "$idle_caret"), $(Figure "$idle_caret" 4) caret" "-" info
Row "SetTimer on a 15.625 ms tick (test setting): shown text equal" "$tick_long_equal% whole seconds, $tick_short_equal% tenths" \
  "-" info
Row "  how late each change / flag fall" "median ${c[late_median_ms]} ms, max ${c[late_max_ms]} ms / median ${c[flag_median_ms]} ms" "-" info
Row "SetTimer on Windows (15.6 ms tick): how late each change, expected" "median ~$win_median ms, max ~$win_max ms" \
  "median <= 10 ms, max <= 25" info
Row "  flag fall / shown text equal, expected" "median ~$win_median ms / ~$win_long_equal% seconds, ~$win_short_equal% tenths" \
  "<= 10 ms / >= 99.9%" info
