#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bdir=${BUILD_DIR:-$here/build}
werror=OFF; [ "${CI:-}" = "true" ] && werror=ON
cmake -S "$here" -B "$bdir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DKINEVRA_WERROR=$werror ${CMAKE_EXTRA:-} >/dev/null
cmake --build "$bdir" -j"$(nproc)"
