#!/usr/bin/env bash
# Runs a command under a private Xvfb server started for it and stopped after it, so that
# windows a command opens never land on the user's desktop or its window manager.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
