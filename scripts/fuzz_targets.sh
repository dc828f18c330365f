# The fuzz targets, for scripts/ci/fuzz.sh and scripts/fuzz_long.sh (sourced, not run).
FUZZ_TARGETS=(fuzz_profile fuzz_settings fuzz_script fuzz_richtext fuzz_board_request fuzz_board_text
              fuzz_content_heroes fuzz_content_foods fuzz_content_guests fuzz_content_hazards fuzz_content_items)

# Builds the fuzz preset (clang-14 and its libFuzzer runtime from Debian).
fuzz_build() {
  bash scripts/setup.sh
  if ! dpkg -s clang-14 libclang-rt-14-dev >/dev/null 2>&1; then
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq clang-14 libclang-rt-14-dev
  fi
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${BUILD_JOBS:-6}" >/dev/null
}

# Runs one target for $2 seconds on its seed corpus (read) and a work corpus under build/fuzz
# (written) with $3 worker processes (default 1; more run libFuzzer's -fork mode, which adds up
# the workers' executions); prints "TARGET executions N seconds S workers W status X" and returns
# non-zero on a crash. Each run is also appended to build/fuzz/logs/runs.tsv.
fuzz_run() {
  local target=$1 seconds=$2 workers=${3:-1}
  local work=build/fuzz/work/$target log=build/fuzz/logs/$target.log
  mkdir -p "$work" build/fuzz/logs build/fuzz/findings
  local mode=() status=0
  [ "$workers" -gt 1 ] && mode=(-fork="$workers")
  local command=(build/fuzz/tests/fuzz/"$target" "${mode[@]}" -max_total_time="$seconds" -print_final_stats=1
                 -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/findings/"$target"-
                 "$work" tests/fuzz/corpus/"$target")
  local started=$SECONDS
  "${command[@]}" >"$log" 2>&1 || status=$?
  local took=$((SECONDS - started)) runs
  if [ "$workers" -gt 1 ]; then
    # The fork mode's progress lines start with the executions of all workers so far.
    runs=$(grep -aoE '^#[0-9]+: cov:' "$log" | tail -1 | tr -dc '0-9')
  else
    runs=$(grep -ao 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s+=$2} END {print s+0}')
  fi
  echo "$target executions ${runs:-0} seconds $took workers $workers status $status"
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$(date -u +%FT%TZ)" "$target" "${runs:-0}" "$took" "$workers" "$status" \
    >>build/fuzz/logs/runs.tsv
  if [ "$status" != 0 ]; then
    grep -aE 'fuzz: |ERROR|SUMMARY' "$log" | head -5
  fi
  return "$status"
}
