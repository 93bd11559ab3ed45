#!/usr/bin/env bash
# Builds MODAVU and shows the bundled demo set. Without a display it runs headless and writes a
# screenshot instead, and says where.
set -euo pipefail
# modavu runs from the caller's directory, where a run without a display leaves its screenshot.
caller_dir=$PWD
cd "$(dirname "$0")/.."
root=$PWD
. scripts/deps.sh
modavu_install_deps

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMODAVU_TESTS=OFF -DMODAVU_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc 2>/dev/null || echo 2)" --target modavu
# The viewer saves positions into the set it shows: it shows a copy in build/, so that saving in
# the demo never changes the checkout. Each run starts from the set as bundled.
rm -rf build/demo
cp -R samples/demo build/demo
set_file=$(ls build/demo/*.CNF build/demo/*.cnf 2>/dev/null | head -n 1 || true)
cd "$caller_dir"
exec "$root/build/release/modavu" "$@" "$root/$set_file"
