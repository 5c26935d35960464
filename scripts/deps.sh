#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only those missing.
set -euo pipefail
PKGS=(cmake g++ make pkg-config
      qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl1-mesa-dri libglu1-mesa-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      libgif-dev
      imagemagick
      xvfb xauth poppler-utils)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
    $SUDO apt-get update >/dev/null 2>&1
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  }
fi
