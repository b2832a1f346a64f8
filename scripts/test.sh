#!/usr/bin/env bash
# Sets up, builds and runs every test: twice on Linux, a plain build and one under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build under Wine.
# Each tree and its tests' environment are presets of CMakePresets.json, so
# `ctest --preset NAME` by hand runs them just as this script does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
for preset in test asan; do
  echo "== Tests in build-$preset"
  cmake --preset "$preset" > /dev/null
  cmake --build "build-$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== Tests in build-win-test (Windows, under Wine)"
bash scripts/test-windows.sh
