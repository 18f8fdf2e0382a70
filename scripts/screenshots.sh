#!/usr/bin/env bash
# Builds Orbyx and takes the user guide's pictures (docs/images/*.png) from the real windows
# under a private Xvfb server, so they can be made again after a change.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target orbyx_screenshots

# The program writes its window placement file into the current directory: use a scratch one.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$root/docs/images"
cd "$scratch"
# A private server also when a display is set, for the same window sizes every time.
"$root/scripts/with-xvfb.sh" \
  "$root/build/release/tools/orbyx_screenshots" "$root/examples/planets.orx" "$root/docs/images"
