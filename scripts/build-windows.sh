#!/usr/bin/env bash
# Cross-builds the Windows program in a Release tree (build-windows/) with MinGW-w64 and
# packs zanvik.exe, the README and the licence there twice: into a ZIP and an installer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh windows

dir=build-windows
cmake --preset windows > /dev/null
cmake --build "$dir"
# One file to ship: Windows' own DLLs only, and at most 2 MB.
bash tests/win32/check-exe.sh x86_64-w64-mingw32-objdump "$dir/zanvik.exe" $((2 * 1024 * 1024))
(cd "$dir" && cpack)
