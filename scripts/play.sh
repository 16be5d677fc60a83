#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game window. Extra arguments go to the game.
set -euo pipefail
source "$(dirname "$0")/common.sh"

BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
install_packages
configure_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
build "$BUILD_DIR" --target brimhold
exec "$BUILD_DIR/apps/brimhold/brimhold" "$@"
