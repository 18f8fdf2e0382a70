#!/usr/bin/env bash
# Installs what is missing, builds Orbyx and opens it on the bundled demo scenario.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target orbyx
exec build/release/src/app/orbyx "$@"
