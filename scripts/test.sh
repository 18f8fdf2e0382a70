#!/usr/bin/env bash
# Installs what is missing, builds Orbyx and runs the whole test suite, GUI tests under a
# private Xvfb server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec scripts/with-xvfb.sh ctest --preset release --parallel "$(nproc)"
