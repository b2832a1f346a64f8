#!/usr/bin/env bash
# Builds the benchmarks in a Release tree and prints their table.
# Usage: scripts/bench.sh [--seconds N]   (N: each timekeeping run, idle and loaded; default 300)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=300
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    *) echo "usage: $0 [--seconds N]" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup.sh"
(cd "$root" && cmake --preset bench >/dev/null)
cmake --build "$root/build-bench" -j6 --target zanvik_bench zanvik_bench_bare
"$root/build-bench/bench/zanvik_bench" all --seconds "$seconds"
"$root/scripts/bench-windows.sh"
