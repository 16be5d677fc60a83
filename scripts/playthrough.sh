#!/usr/bin/env bash
# Installs what is missing, builds, and plays the game through by taps alone, headless, from a
# fresh data folder (a new temporary one unless --data-dir names an empty or missing folder).
#   scripts/playthrough.sh [--data-dir DIR]
set -euo pipefail
source "$(dirname "$0")/common.sh"

DATA=""
while [ $# -gt 0 ]; do
  case "$1" in
    --data-dir) DATA="${2:?--data-dir needs a folder}"; shift 2 ;;
    *) echo "usage: scripts/playthrough.sh [--data-dir DIR]" >&2; exit 2 ;;
  esac
done
[ -n "$DATA" ] || DATA="$(mktemp -d -t brimhold-playthrough.XXXXXX)"

BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
install_packages
configure_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo
build "$BUILD_DIR" --target brimhold contact_sheet
exec "$ROOT/tools/playthrough/run.sh" "$BUILD_DIR/apps/brimhold/brimhold" "$DATA" "$DATA/shots"
