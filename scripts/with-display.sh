#!/usr/bin/env bash
# Runs a command with an X display: the current one, or a private Xvfb server started for
# the command and stopped after it.
set -euo pipefail

if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
exec "$(dirname "$0")/with-xvfb.sh" "$@"
