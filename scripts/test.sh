#!/usr/bin/env bash
# Installs what is missing, builds Orbyx and runs the whole test suite (GUI tests under Xvfb
# when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec scripts/with-display.sh ctest --preset release --parallel "$(nproc)"
