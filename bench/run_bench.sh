#!/usr/bin/env bash
# morvik-run against its work, each figure beside its goal with the
# machine's load average (measure on an otherwise idle machine):
#   - a run of no generation, 200 times: morvik-run's wall time less that of
#     goli-run, a bare program that loads the engine and makes the same
#     calls (goal: at most 3 ms);
#   - examples/schaffer.ul --quiet, 50 times: wall time over CPU time (goal:
#     at most 1.3).
#
# Usage: bench/run_bench.sh [BUILD_DIR]
set -euo pipefail
izvor=$(cd "$(dirname "$0")/.." && pwd)
gradnja=$(realpath "${1:-$izvor/build}")
run=$gradnja/runner/morvik-run
goli=$gradnja/bench/goli-run

rad=$(mktemp -d /tmp/morvik-run-bench-XXXXXX)
trap 'rm -rf "$rad"' EXIT
sed -e "s/^# I 2000 /# I 0 /" "$izvor/examples/schaffer.ul" >"$rad/nula.ul"
cp "$izvor/examples/schaffer.ul" "$rad/schaffer.ul"
cd "$rad"

opterecenje() { cut -d' ' -f1-3 /proc/loadavg; }

# times command... : "wall user+sys" seconds of running it n times
mjeri() {
  local n=$1 t
  shift
  TIMEFORMAT='%R %U %S'
  t=$( { time for ((i = 0; i < n; i++)); do "$@" >/dev/null 2>&1; done; } 2>&1)
  awk -v t="$t" 'BEGIN { split(t, d, " "); printf "%.6f %.6f\n", d[1], d[2] + d[3] }'
}

echo "load average: $(opterecenje)"
read -r morvik _ < <(mjeri 200 "$run" nula.ul --quiet -o nula.out)
read -r gola _ < <(mjeri 200 "$goli" nula.ul nula.out)
awk -v m="$morvik" -v g="$gola" 'BEGIN {
  r = 1000 * (m - g) / 200
  printf "a run of no generation: morvik-run %.2f ms, the bare program %.2f ms, %.2f ms more (goal: at most 3 ms) %s\n",
    1000 * m / 200, 1000 * g / 200, r, (r <= 3 ? "met" : "NOT MET")
}'
read -r stvarno procesor < <(mjeri 50 "$run" schaffer.ul --quiet -o schaffer.out)
awk -v s="$stvarno" -v p="$procesor" 'BEGIN {
  printf "examples/schaffer.ul --quiet: %.2f ms of wall time for %.2f ms of CPU time, %.3f times (goal: at most 1.3) %s\n",
    1000 * s / 50, 1000 * p / 50, s / p, (s / p <= 1.3 ? "met" : "NOT MET")
}'
echo "load average: $(opterecenje)"
