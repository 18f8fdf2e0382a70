#!/usr/bin/env bash
# Installs what is missing, builds Orbyx and opens it on the bundled demo scenario (or on
# the arguments given instead).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target orbyx
if [[ $# -eq 0 ]]; then
  set -- examples/planets.orx
fi
exec build/release/src/app/orbyx "$@"
