#!/usr/bin/env bash
# The local board server that the play script starts checks daily runs: a post of a daily replay
# is played by the game (and refused here, as the run is not the day's), not turned away because
# the server has no game to play it with.
# usage: board_server_up_test.sh SOURCE_DIR TOBBERLY TOBBERLY_BOARD WORK_DIR
set -euo pipefail
source_dir=$1 game=$2 board=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url="http://127.0.0.1:$port/lb/"
pid=$(TOBBERLY_BOARD_EXE=$board TOBBERLY_GAME_EXE=$game bash "$source_dir/scripts/board_server_up.sh" "$url" "$work")
[[ -n "$pid" ]] || { echo "FAIL: no server was started" >&2; exit 1; }
trap 'kill $pid 2>/dev/null || true' EXIT
printf 'tobberly-replay 1\nstate 0000000000000001 0000000000000002 0000000000000003 0000000000000004\n%s\n%s\n%s\n' \
    "chef Nobody" "level 0" "daily $(date -u +%F)" >"$work/run.tobreplay"
echo "result points 5 guests 1 coins 0 moves 0" >>"$work/run.tobreplay"
status=$(curl -s -o "$work/answer" -w '%{http_code}' --data-binary @"$work/run.tobreplay" \
    "${url}tob-dk-w-71c4e2/add-replay/Ann")
[[ $status == 422 ]] || { echo "FAIL: a daily post got $status: $(cat "$work/answer")" >&2; exit 1; }
echo "board_server_up ok: the daily run was checked ($(cat "$work/answer"))"
