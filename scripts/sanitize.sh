#!/usr/bin/env bash
# Builds Orbyx with a sanitizer and runs every test, GUI tests in real windows included:
# `thread` under ThreadSanitizer, `address` under AddressSanitizer and
# UndefinedBehaviorSanitizer with LeakSanitizer. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:?usage: scripts/sanitize.sh thread|address}
case "$mode" in
  thread) preset=tsan ;;
  address) preset=asan ;;
  *) echo "usage: scripts/sanitize.sh thread|address" >&2; exit 64 ;;
esac

scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"

suppressions="$PWD/scripts/sanitizer-suppressions"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 allocator_may_return_null=1 suppressions=$suppressions/tsan.txt"
# intercept_tls_get_addr=0: GCC 12's runtime takes a dynamic TLS block that malloc places 16
# bytes into a page (one chunk in 256 of its size; libLLVM's block, which Mesa's llvmpipe makes
# on the GUI thread, can land there) for one behind a header of glibc 2.19, reads its bounds
# from the allocator's chunk header, and LeakSanitizer's tracer crashes scanning that range at
# exit ("Tracer caught signal 11"). Leak checking stays on and still sees what those blocks
# hold: they are heap chunks that glibc's thread vector points to, and the dynamic linker's
# allocations count as reachable.
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 allocator_may_return_null=1 intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.txt"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
exec scripts/with-xvfb.sh ctest --preset "$preset" --parallel "$(nproc)"
