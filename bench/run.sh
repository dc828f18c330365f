#!/usr/bin/env bash
# Frame cost of the real screens against floor programs (plain SDL2 drawing what the screen drew),
# run side by side on this machine. Prints instruction counts per frame (callgrind, steady) and
# wall times (noisy on a shared machine: read the ratios), hitches on screen changes, start-up
# and peak memory in a window under Xvfb against a blank SDL2 window.
#   bash bench/run.sh [BUILD_DIR]     (default build/release; configured and built here)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
need=()
command -v valgrind >/dev/null || need+=(valgrind)
command -v Xvfb >/dev/null || need+=(xvfb)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBBERLY_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "${JOBS:-4}" --target tobberly tobberly_bench tobberly_frame_probe tobberly_hitch_probe floor_frame \
  blank_window >/dev/null
probe="$build/bench/tobberly_frame_probe"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Instructions collected between the probe's toggles, divided by the frames measured.
instructions() {
  local frames="$1"
  shift
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>&1
  local total
  total=$(grep -E '^(summary|totals):' "$work/cg.out" | head -1 | awk '{print $2}')
  echo $((total / frames))
}

frames=5
for size in 540x960 1080x1920; do
  echo "== software frame, instructions per frame at $size (callgrind) =="
  printf '%-8s %8s %14s %14s %7s\n' screen draws game floor ratio
  for screen in menu hub game results; do
    "$probe" render "$screen" "$size" 1 "$work/$screen.draws" >/dev/null
    game=$(instructions $frames "$probe" render "$screen" "$size" $frames)
    floor=$(instructions $frames "$build/bench/floor_frame" "$work/$screen.draws" "$size" $frames)
    printf '%-8s %8d %14d %14d %7.2f\n' "$screen" "$(wc -l <"$work/$screen.draws")" "$game" "$floor" \
      "$(echo "$game / $floor" | bc -l)"
  done
done

echo "== software frame, wall time at 1080x1920 (best of 3 runs of 60 frames; tinted copies kept) =="
printf '%-8s %10s %10s %7s %9s\n' screen game_ms floor_ms ratio tinted_kb
best() { sort -g | head -1; }
for screen in menu hub game results; do
  "$probe" render "$screen" 1080x1920 1 "$work/$screen-big.draws" >/dev/null
  game=$(for i in 1 2 3; do "$probe" render "$screen" 1080x1920 60 | awk '{print $3}'; done | best)
  floor=$(for i in 1 2 3; do "$build/bench/floor_frame" "$work/$screen-big.draws" 1080x1920 60 | awk '{print $3}'; done | best)
  tinted=$("$probe" render "$screen" 1080x1920 3 | awk '{print $(NF-4)}')
  printf '%-8s %10.3f %10.3f %7.2f %9d\n' "$screen" "$game" "$floor" "$(echo "$game / $floor" | bc -l)" "$tinted"
done

echo "== headless frame without rendering, game mid-run (600 frames) =="
steps=600
echo "instructions per frame: $(instructions $steps "$probe" step game $steps)"
"$probe" step game $steps

echo "== key moves, game screen, seed 2 (instructions per move under callgrind; moves/s of CPU time) =="
for step in 1 4; do
  moves=$("$probe" moves 2 300 $step | tail -1)
  count=$(echo "$moves" | awk '{print $1}')
  echo "frames of $step/60 s: $(instructions "$count" "$probe" moves 2 300 $step) instructions per move; $moves"
done

echo "== longest frame when a screen comes up, every frame rendered, paced at 60/s (rasters on workers) =="
hitch="$build/bench/tobberly_hitch_probe"
for size in 1080x1920 1080x2520 1536x2048; do
  cache="$work/rasters-$size"
  for run in "first run (nothing on disk)" "next run (big rasters on disk)"; do
    echo "-- $size, $run"
    TOBBERLY_RASTER_CACHE="$cache" "$hitch" first Menu "$size"
    TOBBERLY_RASTER_CACHE="$cache" "$hitch" change menu Hub "$size"
    TOBBERLY_RASTER_CACHE="$cache" "$hitch" change hub Game "$size"
    TOBBERLY_RASTER_CACHE="$cache" "$hitch" change results Menu "$size"
  done
done

echo "== start-up in a window (Xvfb): launch to first presented frame, peak memory of a 2 s run =="
echo "shared libraries: $(ldd "$build/tobberly" | wc -l) (blank window: $(ldd "$build/bench/blank_window" | wc -l))"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x2600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
median() { sort -g | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }
for size in 1080x1920 1080x2520 1536x2048; do
  data="$work/startup-$size"
  # One run to fill the raster folder, then alternate the game and the floor, five each.
  DISPLAY="$display" SDL_VIDEODRIVER=x11 TOBBERLY_STARTUP_PROBE="$(date +%s%N)" \
    "$build/tobberly" --size "$size" --data-dir "$data" 2>/dev/null | sed "s/^/$size cold start: /"
  : >"$work/first" >"$work/whole" >"$work/blank"
  for i in 1 2 3 4 5; do
    DISPLAY="$display" SDL_VIDEODRIVER=x11 TOBBERLY_STARTUP_PROBE="$(date +%s%N)" \
      "$build/tobberly" --size "$size" --data-dir "$data" 2>/dev/null >"$work/out"
    awk '/first presented/{print $4}' "$work/out" >>"$work/first"
    awk '/first whole/{print $4}' "$work/out" >>"$work/whole"
    DISPLAY="$display" SDL_VIDEODRIVER=x11 TOBBERLY_STARTUP_PROBE="$(date +%s%N)" \
      "$build/bench/blank_window" "$size" 1 | awk '{print $4}' >>"$work/blank"
  done
  first=$(median <"$work/first")
  whole=$(median <"$work/whole")
  blank=$(median <"$work/blank")
  printf '%s: first frame %s ms, first whole frame %s ms, blank window %s ms: ratios %.2f / %.2f (medians of 5)\n' \
    "$size" "$first" "$whole" "$blank" "$(echo "$first / $blank" | bc -l)" "$(echo "$whole / $blank" | bc -l)"
  for run in first next; do
    [ "$run" = first ] && rm -rf "$data"
    game=$(DISPLAY="$display" SDL_VIDEODRIVER=x11 TOBBERLY_STARTUP_PROBE="$(date +%s%N):120" \
      /usr/bin/time -f "%M" "$build/tobberly" --size "$size" --data-dir "$data" 2>&1 >/dev/null | tail -1)
    floor=$(DISPLAY="$display" SDL_VIDEODRIVER=x11 /usr/bin/time -f "%M" "$build/bench/blank_window" "$size" 120 2>&1 | tail -1)
    printf '%s, %s run: peak memory %d KB, blank window %d KB: ratio %.2f\n' "$size" "$run" "$game" "$floor" \
      "$(echo "$game / $floor" | bc -l)"
  done
  # What drawing anything costs: the same window drawing one translucent picture.
  picture=$(DISPLAY="$display" SDL_VIDEODRIVER=x11 /usr/bin/time -f "%M" "$build/bench/blank_window" "$size" 120 --picture 2>&1 | tail -1)
  printf '%s: a window drawing one picture peaks at %d KB: ratio %.2f to the blank window\n' "$size" "$picture" \
    "$(echo "$picture / $floor" | bc -l)"
done
kill $xvfb 2>/dev/null || true
/usr/bin/time -f "--help: %e s, %M KB peak" "$build/tobberly" --help >/dev/null

echo "== scale: frame loop, create/destroy, sequences at 1k/4k/16k (callgrind; flat per object = linear) =="
printf '%-14s %7s %14s %11s\n' load objects per_rep per_object
for load in frameloop createdestroy sequences; do
  reps=20
  [ "$load" = sequences ] && reps=3
  for count in 1000 4000 16000; do
    per=$(instructions $reps "$probe" scale "$load" $count $reps)
    printf '%-14s %7d %14d %11.1f\n' "$load" $count "$per" "$(echo "$per / $count" | bc -l)"
  done
done

echo "== scale: frame loop, create/destroy, sequences at 1k/4k/16k (CPU time; BigO fit) =="
"$build/bench/tobberly_bench" --benchmark_filter='BM_FrameLoop|BM_CreateDestroy|BM_SequencesFinishTogether' 2>/dev/null |
  grep -E '^BM'
