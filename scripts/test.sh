#!/usr/bin/env bash
# Builds MODAVU and runs every test. Under CI it also runs them in a clang build and in an
# AddressSanitizer and UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
modavu_install_deps

jobs=$(nproc 2>/dev/null || echo 2)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DMODAVU_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${CI:-}" = true ] || [ "${MODAVU_CLANG:-}" = 1 ]; then
  run_suite build/clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fi
if [ "${CI:-}" = true ] || [ "${MODAVU_SANITIZE:-}" = 1 ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DMODAVU_SANITIZE=ON
fi
