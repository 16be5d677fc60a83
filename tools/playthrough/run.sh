#!/usr/bin/env bash
# Plays the game headless from a first start by taps alone: the first session, then a relaunch that
# must find everything as it was. Prints each step as it plays; exits non-zero when a step fails.
#   tools/playthrough/run.sh BRIMHOLD_BINARY DATA_DIR SHOTS_DIR
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BIN="$1"; DATA="$2"; SHOTS="$3"
SEED=20261226

if [ -e "$DATA" ] && [ -n "$(ls -A "$DATA" 2>/dev/null)" ]; then
  echo "playthrough: $DATA is not empty; a play-through starts from a fresh data folder" >&2
  exit 2
fi
mkdir -p "$DATA" "$SHOTS"

# The scripts name their screenshots under @SHOTS@.
play() {
  local script="$1"
  echo "== $(basename "$script" .script)"
  sed "s#@SHOTS@#$SHOTS#g" "$script" | "$BIN" --headless --data-dir "$DATA" --seed "$SEED" --script -
}

play "$HERE/first_session.script"
play "$HERE/relaunch.script"
echo "playthrough: every step passed; screenshots in $SHOTS"
