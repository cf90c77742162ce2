#!/usr/bin/env bash
# Installs the Debian 12 packages Kestrovane needs, only those that are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-image-formats-plugins
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format-14
  fonts-liberation
  qt6-multimedia-dev libfluidsynth-dev timgm6mb-soundfont
  xvfb xauth poppler-utils
  shared-mime-info desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
