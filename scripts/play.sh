#!/usr/bin/env bash
# Builds Tobberly (optimised) and starts the game in a window. Extra arguments go to the game.
# A local board server (SQLite in the data directory) is started for the leaderboards when none
# answers at the leaderboard address, and stopped with the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tobberly tobberly-board

# The leaderboard address as the game chooses it: --leaderboard-url, else the settings key
# "leaderboard_url", else the default of the game's tuning.
url=""
data_dir="${TOBBERLY_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Tobberly/Tobberly}"
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --leaderboard-url) url="${args[i + 1]}" ;;
    --data-dir) data_dir="${args[i + 1]}" ;;
  esac
done
if [ -z "$url" ] && [ -f "$data_dir/settings.json" ] && command -v python3 >/dev/null; then
  url=$(python3 -c 'import json, sys
try:
    value = json.load(open(sys.argv[1])).get("leaderboard_url", "")
    print(value if isinstance(value, str) else "")
except Exception:
    pass' "$data_dir/settings.json")
fi
url="${url:-http://127.0.0.1:8090/lb/}"

board_pid=$(bash scripts/board_server_up.sh "$url" "$data_dir" || true)
stop_board_server() {
  [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null || true
}
trap stop_board_server EXIT
trap 'exit 130' INT TERM
./build/release/tobberly "$@"
