#!/usr/bin/env bash
# Sets up, builds and starts the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANVIK_TESTS=OFF
cmake --build build --target zanvik
exec ./build/zanvik
