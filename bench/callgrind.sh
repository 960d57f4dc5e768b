#!/usr/bin/env bash
# Instructions per evaluation of the benchmark's runs, counted by callgrind:
# for each scheme, one whole run and one run of no generation (its start-up)
# of morvik-bench --single-run; the run's cost net of its start-up against
# the objective's own cost in the same run (every call of FunkcijaCilja with
# what it calls, through the benchmark's counting wrapper, which the
# benchmark's evaluations alone pay as well), and where the rest goes.
# The pseudo-scheme formulas gives the instructions per evaluation of a
# formula (function 11 or 31 with it) and of the built-in function it
# writes out (function 10 in ten variables, the polynomial model in five
# parameters over thirty points), each through the engine's objective and
# net of its set-up, and their ratios.
#
#   bench/callgrind.sh [MORVIK_BENCH [SCHEME...]]
#
# MORVIK_BENCH defaults to build/bench/morvik-bench; the schemes to
# steady_state, tournament and formulas (polynomial is one more).
# MORVIK_CALLGRIND_TOP is how many functions the breakdown lists (14; 0 for
# none).
set -euo pipefail

bench=${1:-build/bench/morvik-bench}
shift || true
scheme_list=("$@")
[ ${#scheme_list[@]} -gt 0 ] || scheme_list=(steady_state tournament formulas)
top=${MORVIK_CALLGRIND_TOP:-14}

command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind is not installed (scripts/deps.sh)" >&2; exit 1; }
[ -x "$bench" ] || { echo "callgrind.sh: no benchmark at $bench" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of $1 under callgrind into $2; prints its evaluations.
profile() {
    valgrind --tool=callgrind --callgrind-out-file="$2" "$bench" --single-run="$1" 2>/dev/null |
        sed -n 's/.*: \([0-9]*\) evaluations$/\1/p'
}

# Total instructions of a profile.
total() { sed -n 's/^summary: *//p' "$1"; }

# Cost by function. Inlining puts parts of a function in other files, each
# listed on its own: their own costs are added up; of their inclusive costs
# ($2 yes), each of which may hold another part's, the largest is taken.
by_function() {
    callgrind_annotate --inclusive="$2" --threshold=100 --auto=no "$1" |
        awk -v inclusive="$2" '/^ *[0-9,]+ \([ 0-9.]+%\)  / && !/PROGRAM TOTALS/ {
                 n = $1; gsub(",", "", n)
                 f = $0; sub(/^ *[0-9,]+ \([ 0-9.]+%\)  /, "", f); sub(/ \[[^]]*\]$/, "", f)
                 if (f !~ /^\?\?\?:/) sub(/^[^:]*:/, "", f)
                 if (inclusive != "yes") cost[f] += n
                 else if (n > cost[f]) cost[f] = n
             }
             END { for (f in cost) printf "%d\t%s\n", cost[f], f }'
}

# Instructions per evaluation of one kind of morvik-bench --formula-evaluations.
per_evaluation() {
    local n=20000
    valgrind --tool=callgrind --callgrind-out-file="$work/f.out" "$bench" --formula-evaluations="$1:$n" >/dev/null 2>&1
    valgrind --tool=callgrind --callgrind-out-file="$work/f0.out" "$bench" --formula-evaluations="$1:0" >/dev/null 2>&1
    awk -v t="$(total "$work/f.out")" -v t0="$(total "$work/f0.out")" -v n="$n" 'BEGIN { printf "%.1f", (t - t0) / n }'
}

formulas() {
    local f10 f10f p pf
    f10=$(per_evaluation function10_builtin)
    f10f=$(per_evaluation function10_formula)
    p=$(per_evaluation polynomial_builtin)
    pf=$(per_evaluation polynomial_formula)
    echo "formulas: instructions per evaluation through the engine's objective, a formula (functions 11, 31) / the built-in"
    awk -v a="$f10f" -v b="$f10" 'BEGIN { printf "  function 10, Dim 10: formula %.1f, built-in %.1f, ratio %.3f (goal: at most 1.5)\n", a, b, a / b }'
    awk -v a="$pf" -v b="$p" 'BEGIN { printf "  polynomial model, Dim 5, 30 points: formula %.1f, built-in %.1f, ratio %.3f (goal: at most 1.2)\n", a, b, a / b }'
}

for scheme in "${scheme_list[@]}"; do
    if [ "$scheme" = formulas ]; then
        formulas
        continue
    fi
    evals=$(profile "$scheme" "$work/run.out")
    evals0=$(profile "$scheme/start" "$work/start.out")
    [ -n "$evals" ] && [ -n "$evals0" ] || { echo "callgrind.sh: $scheme: no evaluation count" >&2; exit 1; }
    objective=$(by_function "$work/run.out" yes | awk -F'\t' '$2 == "__wrap__Z13FunkcijaCiljaPKd" { print $1 }')
    awk -v s="$scheme" -v t="$(total "$work/run.out")" -v t0="$(total "$work/start.out")" \
        -v e="$evals" -v e0="$evals0" -v o="$objective" 'BEGIN {
        run = (t - t0) / (e - e0); obj = o / e
        printf "%s: %d evaluations (start-up %d)\n", s, e, e0
        printf "  instructions per evaluation: run %.1f, objective %.1f, run / objective %.3f\n", run, obj, run / obj
    }'
    # MORVIK_CALLGRIND_TOP=0: the ratios alone (head -n 0 would end the
    # listing's pipe early, and pipefail the script with it).
    [ "$top" -gt 0 ] || continue
    echo "  where a run's instructions go, per evaluation (own cost of each function, start-up included):"
    by_function "$work/run.out" no | sort -rn | head -n "$top" |
        awk -F'\t' -v e="$evals" '{ printf "    %8.1f  %s\n", $1 / e, $2 }'
done
