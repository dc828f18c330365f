#!/usr/bin/env bash
# Shots of every scripted screen at several phone shapes, to compare two builds pixel by pixel.
# Usage: tools/shots/shots.sh BUILD_DIR OUT_DIR [WxH ...]
#   BUILD_DIR holds tobberly and server/tobberly-board (e.g. build/debug, or another worktree's).
#   OUT_DIR/WxH/*.png receive the shots (default shapes: 1080x1920 1080x2520 1536x2048).
# Every run has the same seed, inputs and a fresh data folder; the leaderboards talk to a board
# server of that build on a free loopback port, seeded with the same names and scores each time.
# Then: python3 tools/shots/compare_shots.py OLD_OUT NEW_OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1080x1920 1080x2520 1536x2048)
game=$build/tobberly
board=$build/server/tobberly-board
[ -x "$game" ] || { echo "no game at $game" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null || true' EXIT
start_board() {  # start_board FOLDER: a server on a fresh store; sets server and url
    "$board" --listen 127.0.0.1:0 --store "sqlite:$1/boards.sqlite3" >"$1/board.out" 2>"$1/board.err" &
    server=$!
    for _ in $(seq 100); do grep -q . "$1/board.out" 2>/dev/null && break; sleep 0.1; done
    local port
    port=$(head -1 "$1/board.out" | grep -oE ':[0-9]+' | tr -d : | tail -1)
    url="http://127.0.0.1:$port/lb/"
    # The same 26 players on the three boards the game posts to (the codes of server/boards.json).
    local i=0 name
    for name in Bo Chen Dara Eli Fumi Gus Hana Ivo Jun Kai Lou Mira Nico Oona Pia Quin Rosa Sami Tuli \
        Umar Vera Wen Xiu Yuki Zed LongNameOfAPlayerThirtyTwoChars; do
        i=$((i + 1))
        curl -sf -o /dev/null "${url}tob-hs-w-5c1e9a/add-pipe/$name/$((i * 37))"
        curl -sf -o /dev/null "${url}tob-ts-w-8b2d47/add-pipe/$name/$((i * 1234))"
        curl -sf -o /dev/null "${url}tob-tg-w-3f6a10/add-pipe/$name/$((i * 3))"
    done
}
stop_board() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=
}
play() {  # play FOLDER SCRIPT [ARGS...]: a failed expect or step is reported, the shots are kept
    local dir=$1 script=$2
    shift 2
    (cd "$dir" && "$game" --headless --seed 4242 --size "$size" --data-dir "$dir/data-$script" \
        --script "$here/$script.tob" "$@" >"$dir/$script.out" 2>"$dir/$script.err") ||
        echo "$size $script: $(grep -m1 '^line' "$dir/$script.err" || tail -1 "$dir/$script.err")" >&2
}

for size in "${sizes[@]}"; do
    dir=$(mkdir -p "$out/$size" && cd "$out/$size" && pwd)
    rm -rf "$dir"/data-* && rm -f "$dir"/*.png "$dir"/*.out "$dir"/*.err "$dir"/board.* "$dir"/boards.sqlite3*
    play "$dir" tutorial
    play "$dir" screens
    if [ -x "$board" ]; then
        start_board "$dir"
        play "$dir" boards --leaderboard-url "$url"
        stop_board
    else
        echo "no board server at $board: the leaderboard shots are left out" >&2
    fi
    play "$dir" boards_down --leaderboard-url "http://127.0.0.1:9/lb/"
    echo "$size: $(find "$dir" -name '*.png' | wc -l) shots in $dir"
done
