#!/usr/bin/env bash
# Does racing spend a budget of runs better than a grid? The example
# examples/schaffer.ul is tuned over VELPOP, M and K_MUT with a budget of
# runs, and the same budget is spent on a full grid over the same ranges
# (points that break the engine's limit M <= VELPOP - 2 left out, the seeds
# per point what the budget pays). The tuner's best configuration and the
# grid's best point (by the share of its runs that reached the target) then
# run on fresh seeds, and their shares of runs that reached the target are
# compared: the tuned one's must be at least the grid's.
#
# Usage: podesavanje_protiv_mreze.sh MORVIK_EXP EXAMPLES_DIR [BUDGET [FRESH]]
# (defaults 3000 runs and 400 fresh seeds; JOBS runs at once, default 4;
# TUNER_SEED the tuner's seed, default 1).
# Prints the figures; exit status 0 when the tuned share is at least the
# grid's, 1 when not, 2 when a step fails.
set -euo pipefail
exp=$(realpath "$1")
primjeri=$(realpath "$2")
budzet=${3:-3000}
svjezih=${4:-400}
poslova=${JOBS:-4}
sjemeUtrke=${TUNER_SEED:-1}
cilj=0.999
svjeze=1000001  # the first fresh seed: far from the seeds of tuning and grid

rad=$(mktemp -d /tmp/morvik-tuning-XXXXXX)
trap 'rm -rf "$rad"' EXIT
cp "$primjeri/schaffer.ul" "$rad/b.ul"
cd "$rad"

velpop=(20 50 80 110 140 170 200)
m=(2 14 26 36 48 60)
kmut=(0 5 10 15 20)
# The valid points, and the seeds per point that the budget pays.
tocaka=0
for v in "${velpop[@]}"; do
  for x in "${m[@]}"; do
    ((x <= v - 2)) && tocaka=$((tocaka + ${#kmut[@]}))
  done
done
sjemena=$((budzet / tocaka))
((sjemena >= 2)) || { echo "a budget of $budzet runs pays less than 2 seeds for $tocaka points"; exit 2; }

# The share of runs that reached the target, from a summary CSV.
udio() { awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "share_reached") c = i } NR == 2 { print $c }' "$1"; }

# --- The tuning ---------------------------------------------------------------
"$exp" b.ul --tune VELPOP=20..200:10 --tune M=2..60:2 --tune K_MUT=0..20 --budget "$budzet" \
  --tune-seed "$sjemeUtrke" --target "$cilj" -j "$poslova" --quiet >podesavanje.txt 2>podesavanje.err ||
  { cat podesavanje.err; exit 2; }
potroseno=$(sed -n 's/^Tuning (tuner seed [0-9]*, alpha 0.05): \([0-9]*\) of.*/\1/p' podesavanje.txt)
najbolja=$(sed -n "s/.*the best configuration, \(k[0-9]*\) (\(.*\)), is in.*/\1 \2/p" podesavanje.err)

# --- The grid: one experiment per VELPOP and K_MUT, over the M it allows ------
mkdir mreza
najboljiUdio=-1
najbolja_tocka=
potrosenoMreza=0
for v in "${velpop[@]}"; do
  for k in "${kmut[@]}"; do
    vrijednosti=
    for x in "${m[@]}"; do
      ((x <= v - 2)) && vrijednosti+="${vrijednosti:+,}$x"
    done
    osnova="mreza/v${v}k${k}.ul"
    sed -e "s/^# VELPOP 100 /# VELPOP $v /" -e "s/^# K_MUT 5 /# K_MUT $k /" b.ul >"$osnova"
    "$exp" "$osnova" --runs "$sjemena" --vary "M=$vrijednosti" --target "$cilj" -j "$poslova" --quiet \
      --summary "mreza/v${v}k${k}.csv" >/dev/null 2>&1 || { echo "the grid at VELPOP=$v K_MUT=$k failed"; exit 2; }
    # Each point: its share, then its median; the first best wins ties.
    while IFS=, read -r udioTocke medijan x; do
      potrosenoMreza=$((potrosenoMreza + sjemena))
      if awk -v a="$udioTocke" -v b="$najboljiUdio" 'BEGIN { exit !(a > b) }'; then
        najboljiUdio=$udioTocke
        najbolja_tocka="VELPOP=$v M=$x K_MUT=$k"
      fi
    done < <(awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) { if ($i == "share_reached") s = i; if ($i == "median") d = i; if ($i == "M") mm = i } }
                      NR > 1 { print $s "," $d "," $mm }' "mreza/v${v}k${k}.csv")
  done
done

# --- Both on fresh seeds --------------------------------------------------------
"$exp" b.tune.best.ul --runs "$svjezih" --seed "$svjeze" --target "$cilj" -j "$poslova" --quiet \
  --db svjeze-podesavanje.sqlite --summary svjeze-podesavanje.csv >/dev/null 2>&1
read -r v x k <<<"$(echo "$najbolja_tocka" | sed 's/[A-Z_]*=//g')"
sed -e "s/^# VELPOP 100 /# VELPOP $v /" -e "s/^# M 50 /# M $x /" -e "s/^# K_MUT 5 /# K_MUT $k /" b.ul >mreza-najbolja.ul
"$exp" mreza-najbolja.ul --runs "$svjezih" --seed "$svjeze" --target "$cilj" -j "$poslova" --quiet \
  --db svjeze-mreza.sqlite --summary svjeze-mreza.csv >/dev/null 2>&1
pod=$(udio svjeze-podesavanje.csv)
mre=$(udio svjeze-mreza.csv)

echo "budget: $budzet runs; target $cilj"
echo "tuning (tuner seed $sjemeUtrke): $potroseno runs spent; best $najbolja"
echo "grid: $tocaka points x $sjemena seeds = $potrosenoMreza runs; best $najbolja_tocka (share $najboljiUdio on its own seeds)"
echo "on $svjezih fresh seeds from $svjeze: tuned share $pod, grid's best share $mre"
if awk -v a="$pod" -v b="$mre" 'BEGIN { exit !(a >= b) }'; then
  echo "PASS: the tuned configuration reaches the target at least as often"
else
  echo "FAIL: the grid's best point reaches the target more often"
  exit 1
fi
