#!/usr/bin/env bash
# Builds Tobberly (optimised) and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tobberly
exec ./build/release/tobberly "$@"
