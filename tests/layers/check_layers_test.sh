#!/usr/bin/env bash
# Runs scripts/check-layers.sh on the fixture tree layers/good and on copies of it with the
# files of one faulty case laid over it; each run must exit with the case's status and print
# exactly the case's problem lines (and the summary).
# Usage: check_layers_test.sh CHECKER FIXTURES_DIR
set -euo pipefail

checker=$1 fixtures=$2/layers
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# case|status|expected lines, separated by ';' (for status 0, the summary line)
cases=(
  'good|0|check-layers: 3 layers (2 Qt-free), 6 files and 6 includes of layer headers, all as declared'
  'backward-include|1|src/model/uses_view.cpp:3: #include "view/window.h": model does not reach view through DEPENDS (it reaches: platform)'
  'cycle|1|the declared dependencies have a cycle: model -> platform -> model'
  'undeclared-folder|1|src/extra/: has sources but no CMakeLists.txt declaring its layer'
  'file-outside-layers|1|src/main.cpp: belongs to no layer (the sources live in folders src/<layer>/)'
  'unknown-dependency|1|src/view/CMakeLists.txt: dependency '\''render'\'' names no folder under src/'
  'qt-in-core|1|src/model/text.cpp:1: #include <QString>: model is not marked QT, so it may include no Qt or OpenGL header;src/model/text.cpp:2: #include <QtCore/QList>: model is not marked QT, so it may include no Qt or OpenGL header;src/model/text.cpp:3: #include <GL/glu.h>: model is not marked QT, so it may include no Qt or OpenGL header'
  'core-depends-on-qt|1|src/model/CMakeLists.txt: model is not marked QT but depends on gui, which is marked QT'
  'misnamed-layer|1|src/platform/CMakeLists.txt: orbyx_add_layer names '\''platfrom'\'', not its folder '\''platform'\'''
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name expected_status expected <<<"$entry"
  tree=$scratch/$name
  cp -r "$fixtures/good" "$tree"
  if [[ $name != good ]]; then
    cp -r "$fixtures/$name/." "$tree"
  fi
  status=0
  output=$("$checker" "$tree" 2>&1) || status=$?

  IFS=';' read -ra lines <<<"$expected"
  if ((expected_status != 0)); then
    lines+=("check-layers: ${#lines[@]} problem(s) in the layers of $(cd "$tree" && pwd)/src")
  fi
  if [[ $status != "$expected_status" || $output != "$(printf '%s\n' "${lines[@]}")" ]]; then
    echo "FAIL: $name: exit status $status (expected $expected_status), output:"
    echo "$output"
    echo "expected:"
    printf '%s\n' "${lines[@]}"
    failed=1
  else
    echo "ok: $name"
  fi
done
exit "$failed"
