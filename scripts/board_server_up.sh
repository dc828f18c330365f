#!/usr/bin/env bash
# Makes sure a board server answers at a leaderboard address for a local game.
# Usage: scripts/board_server_up.sh URL DATA_DIR
# When URL (e.g. http://127.0.0.1:8090/lb/) is on this machine and nothing answers there, starts
# build/release/server/tobberly-board on that address with its boards in DATA_DIR/boards.sqlite3
# (and build/release/tobberly checking the daily runs), waits until it answers and prints its
# process id. Prints nothing when a server already answers
# or the address is not local (the game then talks to that server, or shows its error panel).
set -euo pipefail
cd "$(dirname "$0")/.."
url="$1"
data_dir="$2"

if curl -s -o /dev/null --max-time 1 "$url"; then
  exit 0
fi
hostport=$(echo "$url" | sed -n 's#^http://\([^/]*\)/.*#\1#p')
host="${hostport%:*}"
port="${hostport##*:}"
[ "$host" = "$hostport" ] && port=80
case "$host" in
  127.*|localhost|\[::1\]) ;;
  *) exit 0 ;;
esac
[ "$host" = "localhost" ] && host=127.0.0.1

exe=build/release/server/tobberly-board
if [ ! -x "$exe" ]; then
  echo "board server not built ($exe); the leaderboards will show their error panel" >&2
  exit 0
fi
mkdir -p "$data_dir"
# The daily board takes a run only once the game has replayed it: the game built beside the server.
checker=()
[ -x build/release/tobberly ] && checker=(--replay-checker "$PWD/build/release/tobberly")
"$exe" --listen "$host:$port" --store "sqlite:$data_dir/boards.sqlite3" "${checker[@]}" \
  >>"$data_dir/board-server.log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  if curl -s -o /dev/null --max-time 1 "$url"; then
    echo "$pid"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
echo "the board server did not come up; see $data_dir/board-server.log" >&2
kill "$pid" 2>/dev/null || true
