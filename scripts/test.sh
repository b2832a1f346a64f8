#!/usr/bin/env bash
# Sets up, builds and runs every test: twice on Linux, a plain build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# Leaks inside named system libraries only; see the file.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

for preset in test asan; do
  dir=build-$preset
  echo "== Tests in $dir"
  cmake --preset "$preset" > /dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
done

echo "== Tests in build-win-test (Windows, under Wine)"
bash scripts/test-windows.sh
