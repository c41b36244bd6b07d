#!/usr/bin/env bash
# Builds the optimised tree (RelWithDebInfo, the project's release build) and measures the program under a private Xvfb, side by side with
# gifview (Debian gifsicle) playing a GIF of the same frames where the comparison applies:
#   - compose + present of one changed frame (Google Benchmark, present_bench)
#   - timer lateness against the grid over 250 events and the drift at event 250 (timing_harness)
#   - exec to first frame: from just before the harness spawns the program to the first XGetImage
#     of its window that equals the headless first view (timing_harness first-frame), median of 11
#   - process CPU (utime + stime from /proc/PID/stat) as a share of wall time: over the first 15 s
#     from exec, and in steady state from 1 s to 16 s; peak RSS (VmHWM) at 16 s
# Not part of the tests; the GIF is made here and never kept.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--under-x" ]; then
  build=${OSTREVEL_BENCH_BUILD:-build-bench}
  scripts/install-deps.sh
  if ! command -v gifview >/dev/null || ! command -v convert >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends gifsicle imagemagick
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build"
  work=$(mktemp -d /tmp/ostrevel-bench.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  "$build/announce/ostrevel-frames" --out "$work/frames" --events 0-260
  convert -delay 6 -loop 0 "$work"/frames/event-*.bmp "$work/announce.gif"
  scripts/with-xvfb.sh "$0" --under-x "$build" "$work"
  exit
fi

build=$2
work=$3
ostrevel=("$build/announce/ostrevel")
gifview=(gifview --animate "$work/announce.gif")
ticks=$(getconf CLK_TCK)

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# usage: run_for_cpu NAME COMMAND...
run_for_cpu() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 1
  local at1 at15 at16
  at1=$(cpu_ticks "$pid")
  sleep 14
  at15=$(cpu_ticks "$pid")
  sleep 1
  at16=$(cpu_ticks "$pid")
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v a="$at15" -v s="$at1" -v e="$at16" -v t="$ticks" -v h="$hwm" 'BEGIN {
    printf "%-9s CPU over 0-15 s %.3f %%   steady 1-16 s %.3f %%   peak RSS %.1f MB\n",
           n, 100 * a / t / 15, 100 * (e - s) / t / 15, h / 1024 }'
}

echo "== compose + present of one changed frame"
"$build/bench/present_bench" 2>"$work/present_bench.log" | grep -E "median|^Benchmark" ||
  { cat "$work/present_bench.log" >&2; exit 1; }

echo "== timer lateness against the grid (3 runs)"
for _ in 1 2 3; do "$build/bench/timing_harness" timer --events 250; done

echo "== exec to first frame, median of 11 runs"
for name in ostrevel gifview; do
  if [ "$name" = ostrevel ]; then cmd=("${ostrevel[@]}"); else cmd=("${gifview[@]}"); fi
  # GIF colours come back within 16 of ours per channel; ostrevel's must match exactly.
  if [ "$name" = ostrevel ]; then tolerance=0; else tolerance=16; fi
  for _ in $(seq 11); do
    "$build/bench/timing_harness" first-frame --reference "$work/frames/event-0000.bmp" --tolerance "$tolerance" \
      -- "${cmd[@]}" |
      awk '{print $NF}'
  done | median | awk -v n="$name" '{printf "%-9s exec to first frame %.1f ms\n", n, $1}'
done

echo "== CPU and peak RSS over a 16 s run"
run_for_cpu ostrevel "${ostrevel[@]}"
run_for_cpu gifview "${gifview[@]}"
