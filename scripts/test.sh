#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. CI calls exactly this.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
BUILD_DIR=${BUILD_DIR:-$here/build} "$here/scripts/build.sh"
cd "${BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM=offscreen
# The OpenGL tests are labelled "gl" and need a display; the rest run headless.
ctest --output-on-failure -j"$(nproc)" -LE gl
if ctest -N -L gl | grep -q "Total Tests: [1-9]"; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -L gl
fi
# The core tests once more under the address and undefined-behaviour sanitizers.
if [ "${KINEVRA_SANITIZE:-1}" = "1" ]; then
  sdir="$here/build-asan"
  BUILD_DIR="$sdir" BUILD_TYPE=Debug CMAKE_EXTRA="-DKINEVRA_SANITIZE=ON -DKINEVRA_GUI=OFF" "$here/scripts/build.sh"
  cd "$sdir"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j"$(nproc)" -L core
fi
