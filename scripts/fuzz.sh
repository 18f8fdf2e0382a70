#!/usr/bin/env bash
# Builds the scenario reader's libFuzzer target with clang and runs it for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS]   (default 60). Findings go to build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/install-deps.sh clang clang-14 libclang-rt-14-dev

cmake --preset fuzz
cmake --build --preset fuzz

# New inputs go to the first folder; the seeds and the test fixtures are only read.
mkdir -p build/fuzz/corpus build/fuzz/findings
exec build/fuzz/fuzz/scenario_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 \
  build/fuzz/corpus fuzz/corpus tests/fixtures/scenario
