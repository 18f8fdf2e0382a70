#!/usr/bin/env bash
# Installs the Debian 12 packages Orbyx needs to build, run, test and package, and any packages
# named as arguments, if any is missing.
set -euo pipefail

packages=(
  "$@"
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev qt6-l10n-tools
  libgtest-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  dpkg-dev appstream desktop-file-utils lintian
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
