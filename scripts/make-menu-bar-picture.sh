#!/usr/bin/env bash
# Draws docs/menu-bar.png, the README's numbered picture of the menu bar, from a headless
# screenshot of the demo set. Run it after the bar's look changed; a test compares the committed
# picture with the bar the program draws.
#
#   scripts/make-menu-bar-picture.sh [BUILD_DIR]   (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cmake --build "$build" -j5 --target modavu modavu-menu-bar-picture >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy: the viewer may write into the set it shows.
cp -R samples/demo "$work/demo"
(cd "$work/demo" && "$OLDPWD/$build/modavu" --headless --screenshot "$work/screen.png" DEMO.CNF >/dev/null)
mkdir -p docs
"$build/tools/modavu-menu-bar-picture" "$work/screen.png" docs/menu-bar.png
echo "docs/menu-bar.png written"
