#!/usr/bin/env bash
# Builds Tobberly (optimised) and starts the game in a window. Extra arguments go to the game.
# A local board server (SQLite in the data directory) is started for the leaderboards when none
# answers at the leaderboard address, and stopped with the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tobberly tobberly-board

url="http://127.0.0.1:8090/lb/"
data_dir="${TOBBERLY_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Tobberly/Tobberly}"
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --leaderboard-url) url="${args[i + 1]}" ;;
    --data-dir) data_dir="${args[i + 1]}" ;;
  esac
done

board_pid=$(bash scripts/board_server_up.sh "$url" "$data_dir" || true)
status=0
./build/release/tobberly "$@" || status=$?
if [ -n "$board_pid" ]; then
  kill "$board_pid" 2>/dev/null || true
  wait "$board_pid" 2>/dev/null || true
fi
exit "$status"
