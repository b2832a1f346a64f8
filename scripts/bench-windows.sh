#!/usr/bin/env bash
# Cross-builds the Windows program and its benchmarks in a Release tree (build-bench-windows/)
# and prints the Windows rows of the benchmark table, measured under Wine in one session.
# Usage: scripts/bench-windows.sh [--seconds N]   (N: the long game of the timing run; default 60)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
short_games=10
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "usage: $0 [--seconds N]" >&2; exit 2 ;;
  esac
done

bash "$root/scripts/setup.sh"
dir="$root/build-bench-windows"
(cd "$root" && cmake --preset bench-windows >/dev/null)
cmake --build "$dir" -j6 --target zanvik zanvik_bench_win32 zanvik_bench_bare_win32 \
  zanvik_bench_bare_styled_win32 zanvik_bench_bare_template_win32 >/dev/null

exe="$dir/zanvik.exe"
size=$(stat -c %s "$exe")
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')
bash "$root/tests/win32/wine-session.sh" "$dir" \
  bash "$root/bench/win32/measure-wine.sh" "$dir/bench/zanvik_bench_win32.exe" "$dir/bench/zanvik_bench_bare_win32.exe" \
  "$dir/bench/zanvik_bench_bare_styled_win32.exe" "$dir/bench/zanvik_bench_bare_template_win32.exe" "$seconds" "$short_games" | grep -v '^wine-session:'
verdict=MISS
bash "$root/tests/win32/check-exe.sh" x86_64-w64-mingw32-objdump "$exe" $((2 * 1024 * 1024)) >/dev/null && verdict=PASS
printf '| %-66s | %-62s | %-27s | %-4s |\n' "zanvik.exe (Release, static), its DLLs" \
  "$size bytes ($(awk -v s="$size" 'BEGIN { printf "%.0f", s / 1024 }') KiB): ${dlls% }" "<= 2 MB, Windows' own DLLs" "$verdict"
