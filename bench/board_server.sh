#!/usr/bin/env bash
# Load benchmark of tobberly-board on loopback: requests a second for board reads and for
# acknowledged score posts, on SQLite and on Redis, with the server's CPU time per request
# (from /proc). The first line of each store is the floor: the bare connectivity check, which costs
# only the HTTP layer; the other rates are also given as a ratio to it, which a noisy machine moves less.
#
# Usage: bench/board_server.sh [SECONDS] [CONNECTIONS]   (default 5 s, 32 connections)
# When valgrind is installed it ends with instructions per request on SQLite (callgrind).
# Traffic goes to 127.0.0.1 only, and each run is bounded by wrk's duration.
set -euo pipefail
cd "$(dirname "$0")/.."
duration="${1:-5}"
connections="${2:-32}"
wrk_threads=4

for tool in wrk redis-server; do
  if ! command -v "$tool" >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq wrk redis-server
  fi
done
cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target tobberly-board >/dev/null
exe=build/release/server/tobberly-board

work=$(mktemp -d)
server_pid=""
redis_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$redis_pid" ] && kill "$redis_pid" 2>/dev/null && wait "$redis_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

# Starts the server on a free port with the given store; sets server_pid and base.
start_server() {
  "$exe" --listen 127.0.0.1:0 --store "$1" --threads $((connections + 8)) >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q "listening on" "$work/server.out" 2>/dev/null && break
    sleep 0.05
  done
  base=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out")
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

cpu_ticks() {
  # utime + stime of the server, in clock ticks
  awk '{print $14 + $15}' "/proc/$server_pid/stat"
}

# Runs wrk on one path (with an optional Lua script) and prints one result line. Extra wrk
# arguments can come in WRK_EXTRA (one header, say).
measure() {
  local label="$1" path="$2" script="${3:-}"
  local extra=()
  [ -n "${WRK_EXTRA:-}" ] && extra=(-H "$WRK_EXTRA")
  local before after out requests rate ticks_per_second
  ticks_per_second=$(getconf CLK_TCK)
  before=$(cpu_ticks)
  if [ -n "$script" ]; then
    out=$(wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --latency "${extra[@]}" -s "$script" "$base$path")
  else
    out=$(wrk -t"$wrk_threads" -c"$connections" -d"${duration}s" --latency "${extra[@]}" "$base$path")
  fi
  after=$(cpu_ticks)
  requests=$(echo "$out" | awk '/requests in/ {print $1}')
  rate=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
  latency=$(echo "$out" | awk '$1 == "Latency" && $2 != "Distribution" {print $2}')
  # wrk --latency: the distribution's 50 % and 99 % lines
  p50=$(echo "$out" | awk '$1 == "50%" {print $2}')
  p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
  errors=$(echo "$out" | awk '/non-200 answers|Non-2xx/ {print $NF}' | head -1)
  [ -z "$floor_rate" ] && floor_rate="$rate"
  awk -v l="$label" -v r="$rate" -v f="$floor_rate" -v n="$requests" -v t=$((after - before)) \
      -v hz="$ticks_per_second" -v lat="$latency" -v p50="$p50" -v p99="$p99" -v e="${errors:-0}" \
    'BEGIN { printf "%-36s %8.0f req/s  (%4.2f x floor)  %6.3f CPU ms/req  latency mean %-8s p50 %-8s p99 %-8s  non-200 %s\n",
             l, r, r / f, (t * 1000 / hz) / n, lat, p50, p99, e }'
}

# Fills the best-score board with 1000 lines, the most a board answers with.
seed_board() {
  for i in $(seq 1 1000); do
    echo "url = \"$base/lb/tob-hs-w-5c1e9a/add-pipe/seed$i/$i\""
    echo "output = /dev/null"
  done >"$work/seed.curl"
  curl -s --no-progress-meter --parallel --parallel-max 16 -K "$work/seed.curl"
  test "$(curl -s "$base/lb/tob-hs-r-5c1e9a/pipe" | wc -l)" = 1000
}

echo "tobberly-board on loopback: wrk -t$wrk_threads -c$connections -d${duration}s, $(nproc) cores (shared machine)"
run_store() {
  local label="$1" store="$2"
  start_server "$store"
  wrk -t"$wrk_threads" -c"$connections" -d1s "$base/lb/" >/dev/null  # warm-up: threads, connections
  floor_rate=""
  measure "$label floor: GET /lb/" "/lb/"
  measure "$label reads, empty board" "/lb/tob-ts-r-8b2d47/pipe"
  # One connection, one request at a time: about 40 ms here would mean TCP_NODELAY was lost.
  echo "$label one connection: $(wrk -t1 -c1 -d2s "$base/lb/tob-ts-r-8b2d47/pipe" | awk '/Latency/ {print "latency", $2}')"
  seed_board
  measure "$label reads, board of 1000 lines" "/lb/tob-hs-r-5c1e9a/pipe"
  # The game's client offers every encoding its libcurl knows.
  WRK_EXTRA="Accept-Encoding: deflate, gzip, br, zstd" \
    measure "$label reads, 1000 lines, gzip" "/lb/tob-hs-r-5c1e9a/pipe"
  WRITE_CODE=tob-tg-w-3f6a10 NAME_PREFIX=a measure "$label writes, new names" "/lb/" bench/board_server_writes.lua
  WRITE_CODE=tob-hs-w-5c1e9a NAME_PREFIX=b measure "$label writes, full board" "/lb/" bench/board_server_writes.lua
  WRK_EXTRA="Accept-Encoding: deflate, gzip, br, zstd" WRITE_CODE=tob-hs-w-5c1e9a NAME_PREFIX=g \
    measure "$label writes, full board, gzip" "/lb/" bench/board_server_writes.lua
  stop_server
}

run_store "sqlite" "sqlite:$work/boards.sqlite3"

redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$work" --save "" --appendonly yes \
  --appendfsync always --loglevel warning --logfile "$work/redis.log" &
redis_pid=$!
for _ in $(seq 100); do
  redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break
  sleep 0.05
done
run_store "redis" "redis://127.0.0.1:$redis_port"
stop_redis() {
  kill "$redis_pid"
  wait "$redis_pid" 2>/dev/null || true
  redis_pid=""
}
stop_redis

# Instructions per request under callgrind (all server threads), which the machine's load does
# not move: the counters are zeroed after start-up, then dumped after each phase of 1000 requests
# sent one after another on one connection.
if command -v valgrind >/dev/null && command -v callgrind_control >/dev/null; then
  count=1000
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.%p" \
    "$exe" --listen 127.0.0.1:0 --store "sqlite:$work/callgrind.sqlite3" --threads 4 \
    >"$work/server.out" 2>"$work/valgrind.err" &
  server_pid=$!
  for _ in $(seq 200); do
    grep -q "listening on" "$work/server.out" 2>/dev/null && break
    sleep 0.1
  done
  base=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out")
  phase() {
    local label="$1" make_url="$2" before after
    for i in $(seq 1 "$count"); do
      echo "url = \"$base$($make_url "$i")\""
      echo "output = /dev/null"
    done >"$work/phase.curl"
    callgrind_control -z "$server_pid" >/dev/null 2>&1
    curl -s --no-progress-meter -K "$work/phase.curl"
    callgrind_control -d "$label" "$server_pid" >/dev/null 2>&1
    local dump
    dump=$(ls -t "$work"/callgrind.*.* 2>/dev/null | head -1)
    local total
    total=$(awk '/^summary:/ {print $2}' "$dump")
    rm -f "$dump"
    awk -v l="$label" -v t="$total" -v n="$count" 'BEGIN { printf "%-36s %10.0f instructions/request (callgrind)\n", l, t / n }'
  }
  floor_url() { echo "/lb/"; }
  post_url() { echo "/lb/tob-hs-w-5c1e9a/add-pipe/c$1/$1"; }
  read_url() { echo "/lb/tob-hs-r-5c1e9a/pipe"; }
  phase "sqlite floor: GET /lb/" floor_url
  phase "sqlite writes, new names" post_url
  phase "sqlite reads, board of 1000 lines" read_url
  stop_server
fi
