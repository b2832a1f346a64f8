#!/usr/bin/env bash
# Cross-builds the Windows program and its tests in a Debug tree (build-win-test/) and runs
# every test under Wine, on a private display with a window manager.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir=build-win-test
jobs=$(nproc)
cmake --preset win-test > /dev/null
cmake --build "$dir" -j "$jobs"
bash tests/win32/wine-session.sh "$dir" ctest --preset win-test -j "$jobs"
