#!/usr/bin/env bash
# Runs the fuzz targets for longer than ./test.sh does: SECONDS each (600
# unless given), all at once, with a seed of the clock unless SEED is given.
# Builds them first in BUILD (build-fuzz unless given) with clang. At the end
# libFuzzer's figures (inputs executed, new inputs); a failing input is kept
# in BUILD/fuzz/kratko/NAME/ and ends the script with a failure.
#
#   scripts/fuzz.sh [SECONDS [SEED [BUILD]]]
set -euo pipefail
cd "$(dirname "$0")/.."
sekunde=${1:-600}
sjeme=${2:-$(date +%s)}
build=${3:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMORVIK_FUZZ=ON \
  -DMORVIK_BUILD_SHELL=OFF -DMORVIK_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVIK_FUZZ_SEKUNDE="$sekunde" -DMORVIK_FUZZ_SJEME="$sjeme" >/dev/null
cmake --build "$build" -j4 --target fuzz_targets
echo "Fuzzing each target for $sekunde s with seed $sjeme"
status=0
ctest --test-dir "$build" -R '^fuzz_' -j4 --output-on-failure -V 2>&1 |
  grep -E '^[0-9]+: (stat::|==[0-9]+==|SUMMARY)|Test +#|tests passed' || status=$?
# Back to the short runs of ./test.sh: the build's own defaults.
cmake -S . -B "$build" -UMORVIK_FUZZ_SEKUNDE -UMORVIK_FUZZ_SJEME >/dev/null
exit $status
