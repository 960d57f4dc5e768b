#!/usr/bin/env bash
# The experiment runner's speed: what one run costs it beside the run's own
# work, how large its database grows, and how its throughput grows with the
# workers. Each figure is printed beside its goal, with the machine's load
# average; measure on an otherwise idle machine.
#
# Usage: bench/exp_bench.sh [BUILD_DIR] [GENERATIONS [JOBS...]]
#
# With GENERATIONS (and job counts, default 1 2 4 8 and the processors):
# one table of runs of that many generations at each job count. Without:
#   - the fixed cost of a run: 500 runs of no generation with -j 1, the wall
#     time per run less the runs' own time (goal: at most 3 ms);
#   - the size of the database of 2,000 tiny runs (200 generations; goal:
#     at most a third of the 19.7 MB that the database's first layout, a row
#     per history row, took for the same runs);
#   - 2,000 runs of about 2 ms (600 generations) at 1, 2, 4 and 8 workers
#     (goal: N workers at least 0.6 N times one worker's throughput);
#   - runs of about 0.3 s (150,000 generations) at 1, 2, 4, 8 workers and
#     the processors (goal: at least 0.9 N).
# The runs are the schaffer example with a smaller elimination (M 20); the
# reports of every job count must be the same byte for byte.
set -euo pipefail
izvor=$(cd "$(dirname "$0")/.." && pwd)
gradnja=$(realpath "${1:-$izvor/build}")
exp=$gradnja/exp/morvik-exp
procesora=$(nproc)

rad=$(mktemp -d /tmp/morvik-exp-bench-XXXXXX)
trap 'rm -rf "$rad"' EXIT

opterecenje() { cut -d' ' -f1-3 /proc/loadavg; }
sekunde() { date +%s.%N; }

# parameter file for runs of $1 generations -> its name
datoteka() {
  local ime=$rad/g$1.ul
  [ -f "$ime" ] || sed -e 's/^# M 50 /# M 20 /' -e "s/^# I 2000 /# I $1 /" "$izvor/examples/schaffer.ul" >"$ime"
  echo "$ime"
}

# generations runs jobs -> "wall-seconds runs-own-seconds" of one experiment
# in a folder of its own
eksperiment() {
  local mapa=$rad/g$1-n$2-j$3 od do_
  mkdir -p "$mapa"
  cp "$(datoteka "$1")" "$mapa/b.ul"
  od=$(sekunde)
  (cd "$mapa" && "$exp" b.ul --runs "$2" -j "$3" --quiet --db e.sqlite >/dev/null 2>&1)
  do_=$(sekunde)
  awk -v a="$od" -v b="$do_" -v s="$(sqlite3 "$mapa/e.sqlite" 'SELECT sum(seconds) FROM run')" \
    'BEGIN { printf "%.4f %.4f\n", b - a, s }'
}

isti_izvjestaji() {  # generations runs jobs-a jobs-b
  local a=$rad/g$1-n$2-j$3/e b=$rad/g$1-n$2-j$4/e r
  for r in "$a"/k01-s*.out; do
    cmp -s "$r" "$b/$(basename "$r")" || { echo "the reports of -j $3 and -j $4 differ: $(basename "$r")"; exit 1; }
  done
}

# generations runs goal-factor jobs... : the table
tablica() {
  local gen=$1 runova=$2 cilj=$3 t1="" j wall own
  shift 3
  printf '  %5s %9s %10s %9s %9s %s\n' jobs "wall s" "runs/s" "run ms" speed-up goal
  for j in "$@"; do
    read -r wall own < <(eksperiment "$gen" "$runova" "$j")
    [ -n "$t1" ] || t1=$wall
    isti_izvjestaji "$gen" "$runova" "$1" "$j"
    awk -v j="$j" -v w="$wall" -v o="$own" -v n="$runova" -v t1="$t1" -v c="$cilj" 'BEGIN {
      s = t1 / w; g = c * j
      printf "  %5d %9.3f %10.1f %9.3f %9.2f >= %.2f %s\n", j, w, n / w, 1000 * o / n, s, g, (s >= g ? "met" : "NOT MET")
    }'
  done
}

if [ $# -ge 2 ]; then
  gen=$2
  shift 2
  poslovi=("$@")
  [ ${#poslovi[@]} -gt 0 ] || poslovi=(1 2 4 8 "$procesora")
  echo "runs of $gen generations, $procesora processors, load average $(opterecenje)"
  tablica "$gen" $((4 * ${poslovi[-1]} > 40 ? 4 * ${poslovi[-1]} : 40)) 0.9 "${poslovi[@]}"
  exit 0
fi

echo "$procesora processors; load average before: $(opterecenje)"

read -r wall own < <(eksperiment 0 500 1)
awk -v w="$wall" -v o="$own" 'BEGIN {
  f = 1000 * (w - o) / 500
  printf "fixed cost of a run (500 runs of no generation, -j 1): %.2f ms (goal: at most 3 ms) %s\n", f, (f <= 3 ? "met" : "NOT MET")
}'

eksperiment 200 2000 8 >/dev/null
velicina=$(stat -c %s "$rad/g200-n2000-j8/e.sqlite")
awk -v v="$velicina" 'BEGIN {
  printf "database of 2000 runs of 200 generations: %.2f MB (goal: at most %.2f MB, a third of the first layout'"'"'s 19.7 MB) %s\n",
    v / 1e6, 19.7 / 3, (v / 1e6 <= 19.7 / 3 ? "met" : "NOT MET")
}'

echo "2000 runs of 600 generations (about 2 ms each), load average $(opterecenje):"
tablica 600 2000 0.6 1 2 4 8

echo "runs of 150000 generations (about 0.3 s each), load average $(opterecenje):"
poslovi=(1 2 4 8)
[ "$procesora" -gt 8 ] && poslovi+=("$procesora")
tablica 150000 $((4 * poslovi[-1])) 0.9 "${poslovi[@]}"
echo "load average after: $(opterecenje)"
