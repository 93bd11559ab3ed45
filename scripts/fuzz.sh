#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and runs them.
#   scripts/fuzz.sh TARGET SECONDS   runs one target: cnf cel palette fkiss lzh wav script option_file
#   scripts/fuzz.sh                  runs every target for MODAVU_FUZZ_SECONDS (10) seconds each
#   scripts/fuzz.sh --seed           writes the seed corpora of fuzz/corpus/ again
# A target starts from fuzz/corpus/TARGET and keeps what it finds new in build/fuzz/corpus/TARGET.
# A finding stops with status 1 and prints its input (base64 and hex); the file stays in
# build/fuzz/findings/. Each target's temporary folders are removed when it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/deps.sh
modavu_install_deps

dir=build/fuzz
jobs=$(nproc 2>/dev/null || echo 2)
# Several runs may start at once: one builds, the others wait for it.
mkdir -p "$dir"
flock "$dir/.build-lock" bash -c "
  cmake -S . -B '$dir' -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMODAVU_FUZZ=ON -DMODAVU_TESTS=OFF -DMODAVU_BENCH=OFF >/dev/null
  cmake --build '$dir' -j$jobs >/dev/null"

if [ "${1:-}" = --seed ]; then
  rm -rf fuzz/corpus
  ASAN_OPTIONS=detect_leaks=0 "$dir/fuzz/modavu-fuzz-corpus" fuzz/corpus
  # The demo set, drawn by the same writer: its configuration with its palettes and smallest cels
  # (the larger cels are left out, so the demo's lines for them meet missing files).
  {
    cat samples/demo/DEMO.CNF
    for f in DOLL.KCF CLOTHES.KCF BAG.CEL WINK.CEL RIBBON.CEL SHOES.CEL FLOWER.CEL; do
      printf '\n@@@ %s\n' "$f"
      cat "samples/demo/$f"
    done
  } >fuzz/corpus/cnf/demo
  cp samples/demo/BAG.CEL fuzz/corpus/cel/demo-bag
  cp samples/demo/DOLL.KCF fuzz/corpus/palette/demo-doll
  exit 0
fi

run_target() {
  local name=$1 seconds=$2
  # Absolute paths: a target works in its own temporary folder.
  local binary="$root/$dir/fuzz/fuzz_$name"
  [ -x "$binary" ] || { echo "no fuzz target '$name'"; return 2; }
  local corpus="$root/$dir/corpus/$name" findings="$root/$dir/findings"
  mkdir -p "$corpus" "$findings"
  local options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="$root/fuzz/$name.dict")
  local tmp
  tmp=$(mktemp -d)
  echo "== fuzz_$name for ${seconds}s"
  # The progress lines are left out; the statistics at the end and any report stay.
  set +e
  TMPDIR="$tmp" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$binary" "${options[@]}" "$corpus" "$root/fuzz/corpus/$name" 2>&1 | grep --line-buffered -v '^#[0-9]'
  local status=${PIPESTATUS[0]}
  set -e
  rm -rf "$tmp"
  if [ "$status" != 0 ]; then
    for f in $(ls -t "$findings/$name-"* 2>/dev/null | head -1); do
      echo "FINDING of fuzz_$name: $f ($(stat -c %s "$f") bytes)"
      echo "base64:"; base64 -w 76 "$f"
      echo "hex:"; od -An -tx1 -v "$f" | head -256
    done
    return 1
  fi
}

if [ $# -ge 1 ]; then
  run_target "$1" "${2:-${MODAVU_FUZZ_SECONDS:-10}}"
else
  failed=0
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    run_target "$name" "${MODAVU_FUZZ_SECONDS:-10}" || failed=1
  done
  exit $failed
fi
