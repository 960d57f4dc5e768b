#!/usr/bin/env bash
# The experiment runner's parallel speed-up: one experiment of 40 runs made
# with -j 1 and again with -j 2, each into a database of its own, timed by
# the wall clock. Prints both times, the speed-up and the runs' own time
# (the sum of the seconds each run reports), and checks that both made the
# same reports. Measure on an otherwise idle machine.
#
# Usage: bench/exp_bench.sh [BUILD_DIR] [GENERATIONS]   (default: build, 50000)
set -euo pipefail
izvor=$(cd "$(dirname "$0")/.." && pwd)
gradnja=$(realpath "${1:-$izvor/build}")
generacija=${2:-50000}
exp=$gradnja/exp/morvik-exp

rad=$(mktemp -d /tmp/morvik-exp-bench-XXXXXX)
trap 'rm -rf "$rad"' EXIT
# The schaffer example with a smaller elimination and more generations, so
# that a run takes a good part of a second and starting it is a small cost.
sed -e 's/^# M 50 /# M 20 /' -e "s/^# I 2000 /# I $generacija /" "$izvor/examples/schaffer.ul" >"$rad/b.ul"

sekunde() { date +%s.%N; }
mjeri() {  # jobs -> wall seconds
  local od do_
  od=$(sekunde)
  (cd "$rad" && "$exp" b.ul --runs 40 -j "$1" --quiet --db "j$1.sqlite" >/dev/null 2>&1)
  do_=$(sekunde)
  awk -v a="$od" -v b="$do_" 'BEGIN { printf "%.3f", b - a }'
}
zbroj_runova() {  # the runs' own seconds, from the database
  sqlite3 "$rad/j$1.sqlite" 'SELECT printf("%.3f", sum(seconds)) FROM run'
}

t1=$(mjeri 1)
t2=$(mjeri 2)
for r in "$rad"/j1/k01-s*.out; do
  cmp -s "$r" "$rad/j2/$(basename "$r")" || { echo "the reports of -j 1 and -j 2 differ: $(basename "$r")"; exit 1; }
done

echo "40 runs of $generacija generations, $(nproc) processors"
echo "  -j 1: $t1 s wall, runs $(zbroj_runova 1) s"
echo "  -j 2: $t2 s wall, runs $(zbroj_runova 2) s"
awk -v a="$t1" -v b="$t2" 'BEGIN { printf "  speed-up: %.2f\n", a / b }'
