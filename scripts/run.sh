#!/usr/bin/env bash
# Sets up, builds and starts the clock.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake --preset release
cmake --build build --target zanvik
exec ./build/zanvik
