#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in an
# optimised build and once under AddressSanitizer and UndefinedBehaviorSanitizer;
# the engine's and the run layer's tests, which read runs from other threads,
# the experiment database's writer thread also under ThreadSanitizer; the fuzz
# targets briefly; and the Windows DLL, cross-built and run under wine.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Line tables only (-g1): stack traces still name file and line, and the
# builds take a quarter less time than with full debug information.
relwithdebinfo=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")

cmake -S . -B build "${relwithdebinfo[@]}"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMORVIK_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

cmake -S . -B build-tsan "${relwithdebinfo[@]}" -DMORVIK_TSAN=ON -DMORVIK_BUILD_SHELL=OFF
cmake --build build-tsan -j"$jobs" --target engine_tests run_tests exp_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
  -R '^(Kraj|Kontrolna|Runs|Izvodenje|Endings|Najbolji|Vrsta|Baza\.TheWriter|Brava\.)'

# Fuzz targets (clang's libFuzzer) of the readers of files from outside: a
# few seconds each from a fixed seed corpus; scripts/fuzz.sh runs them longer.
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMORVIK_FUZZ=ON \
  -DMORVIK_BUILD_SHELL=OFF -DMORVIK_BUILD_BENCH=OFF "${relwithdebinfo[@]}"
cmake --build build-fuzz -j"$jobs" --target fuzz_targets
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -R '^fuzz_'

# Windows: the engine DLL, its tests and the console driver, cross-built with
# mingw-w64 and run under wine in a prefix of the build's own; the reports are
# compared with those of the Linux build above.
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake "${relwithdebinfo[@]}" \
  -DMORVIK_LINUX_RUN="$PWD/build/runner/morvik-run"
cmake --build build-win -j"$jobs"
export WINEPREFIX="$PWD/build-win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The server stays up between the tests' many short starts (one that is up
# already will do). The first start makes the prefix: a program whose output
# is piped could hang on it.
wineserver -p >"$PWD/build-win/wineserver.log" 2>&1 || true
trap 'wineserver -k || true' EXIT
wine cmd /c exit
ctest --test-dir build-win --output-on-failure -j"$jobs"
