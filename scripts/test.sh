#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
#   BUILD_DIR=build-asan CMAKE_ARGS="-DBRIMHOLD_SANITIZE=ON" scripts/test.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"

BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
install_packages
# shellcheck disable=SC2086
configure_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-}
build "$BUILD_DIR"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 300
