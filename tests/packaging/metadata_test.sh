#!/usr/bin/env bash
# Validates the desktop entry with desktop-file-validate and the software-centre entry with
# appstreamcli, each when its tool is installed; exits 77 (skipped) when neither is.
# Usage: metadata_test.sh SOURCE_DIR
set -euo pipefail

resources=$1/resources/linux
checked=0 failed=0

if command -v desktop-file-validate >/dev/null; then
  checked=1
  desktop-file-validate "$resources/orbyx.desktop" || failed=1
else
  echo "desktop-file-validate is not installed: the desktop entry is not checked"
fi

if command -v appstreamcli >/dev/null; then
  checked=1
  appstreamcli validate --no-net --strict "$resources/io.github.orbyx.Orbyx.metainfo.xml" ||
    failed=1
else
  echo "appstreamcli is not installed: the metainfo file is not checked"
fi

if ((checked == 0)); then
  exit 77
fi
exit "$failed"
