#!/usr/bin/env bash
# The daily kitchen end to end against a local board server: the day's run is played from the
# menu, posted with its replay, checked by the server replaying it, and on the daily board; a
# replay with a raised score (plainly, or on a second result line) and a bare score post are
# refused and leave the board as it was.
# The game is pointed at the server by --leaderboard-url alone, as the leaderboards are, and the
# player's name has a "/" in it, which the boards leave out. The run ends while the server is
# down, so it reaches the board from the menu of the next session.
# usage: daily_board.sh TOBBERLY TOBBERLY_BOARD WORK_DIR
set -euo pipefail
exe=$1 board=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
start_server() {
    "$board" --listen "127.0.0.1:$1" --store "sqlite:$work/boards.sqlite3" --replay-checker "$exe" \
        >"$work/board.out" 2>>"$work/board.err" &
    server=$!
    for _ in $(seq 100); do grep -q . "$work/board.out" 2>/dev/null && break; sleep 0.1; done
    port=$(head -1 "$work/board.out" | grep -oE ':[0-9]+' | tr -d : | tail -1)
}
server=
trap 'kill $server 2>/dev/null || true' EXIT
start_server 0
base="http://127.0.0.1:$port/lb"
fail() { echo "FAIL: $*" >&2; cat "$work/board.err" >&2; exit 1; }

{
    echo "set setting firstTime 0"
    echo "set setting playerName Dim/Sum"
    echo "screen Menu"
    echo "press DailyButton"
    echo "wait 4"
    for _ in $(seq 60); do
        for key in up left down right down down left up up right right down left; do
            echo "key $key"; echo "wait 0.9"
        done
    done
    echo "expect /dead == true"
    echo "wait 3"
} >"$work/daily.tob"
# The run ends while the server is down: it is kept, and posted when the menu next opens.
kill $server && wait $server || true
"$exe" --headless --data-dir "$work/data" --leaderboard-url "$base/" --script "$work/daily.tob" \
    >"$work/game.out" 2>"$work/game.err" ||
    fail "the daily run did not play: $(tail -3 "$work/game.err")"
pending="$work/data/daily-pending.tobreplay"
[[ -s "$pending" ]] || fail "the daily run that could not be posted was not kept"
start_server "$port"
printf 'screen Menu\nsettle\n' >"$work/menu.tob"
"$exe" --headless --data-dir "$work/data" --leaderboard-url "$base/" --script "$work/menu.tob" \
    >"$work/menu.out" 2>"$work/menu.err" || fail "the menu did not open: $(tail -3 "$work/menu.err")"
[[ ! -s "$pending" ]] || fail "the daily run is still kept after it was posted: $(tail -3 "$work/menu.err")"
replay="$work/data/replays/run-00000001.tobreplay"
grep -q "^daily $(date -u +%F)$" "$replay" || fail "the run is not today's daily run"
points=$(sed -n 's/^result points \([0-9]*\) .*/\1/p' "$replay")
shown=$(curl -sf "$base/tob-dk-r-71c4e2/pipe")
[[ "$shown" == "DimSum|$points|"* ]] || fail "the daily board shows '$shown', not DimSum with $points"

sed "s/^result points [0-9]*/result points $((points + 1000))/" "$replay" >"$work/faked.tobreplay"
status=$(curl -s -o "$work/faked.answer" -w '%{http_code}' --data-binary @"$work/faked.tobreplay" \
    "$base/tob-dk-w-71c4e2/add-replay/Cheat")
[[ $status == 422 ]] || fail "a raised score got $status: $(cat "$work/faked.answer")"
# A raised score on a "result" line the game reads as well, followed by the true one written with
# a tab: the game reproduces the true one, and the raised one must not be what gets posted.
{
    grep -v '^result ' "$replay"
    echo "result points $((points + 1000)) guests 1 coins 0 moves 3"
    grep '^result ' "$replay" | sed 's/^result /result\t/'
} >"$work/two-results.tobreplay"
status=$(curl -s -o "$work/two-results.answer" -w '%{http_code}' --data-binary @"$work/two-results.tobreplay" \
    "$base/tob-dk-w-71c4e2/add-replay/Cheat")
[[ $status == 422 ]] || fail "a replay with a second result line got $status: $(cat "$work/two-results.answer")"
status=$(curl -s -o /dev/null -w '%{http_code}' "$base/tob-dk-w-71c4e2/add-pipe/Cheat/99999")
[[ $status == 403 ]] || fail "a bare score post to the daily board got $status"
# Another day's seed under today's date: the game refuses it as not the day's run.
sed "s/^state .*/state 0000000000000001 0000000000000002 0000000000000003 0000000000000004/" "$replay" \
    >"$work/other-seed.tobreplay"
status=$(curl -s -o /dev/null -w '%{http_code}' --data-binary @"$work/other-seed.tobreplay" \
    "$base/tob-dk-w-71c4e2/add-replay/Cheat")
[[ $status == 422 ]] || fail "a replay of another seed got $status"
[[ "$(curl -sf "$base/tob-dk-r-71c4e2/pipe")" == "$shown" ]] || fail "a refused post changed the board"
echo "daily board ok: DimSum $points"
