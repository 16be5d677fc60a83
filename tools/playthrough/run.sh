#!/usr/bin/env bash
# Plays the game headless from a first start by taps alone: the first session, then a relaunch that
# must find everything as it was. Prints each step as it plays; exits non-zero when a step fails.
#   tools/playthrough/run.sh BRIMHOLD_BINARY DATA_DIR SHOTS_DIR
# When the contact_sheet tool was built next to the game, the screenshots are also put side by
# side in SHOTS_DIR/contact_sheet.jpg.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BIN="$1"; DATA="$2"; SHOTS="$3"
SEED=20261226

if [ -e "$DATA" ] && [ -n "$(ls -A "$DATA" 2>/dev/null)" ]; then
  echo "playthrough: $DATA is not empty; a play-through starts from a fresh data folder" >&2
  exit 2
fi
mkdir -p "$DATA" "$SHOTS"

# The scripts name their screenshots under @SHOTS@, and "@forge N" stands for N forge presses
# played as forge_once.script plays one.
expand() {
  awk -v once="$HERE/forge_once.script" '
    /^@forge [0-9]+$/ { for (i = 0; i < $2; i++) { while ((getline line < once) > 0) print line; close(once) } next }
    { print }' "$1" | sed "s#@SHOTS@#$SHOTS#g"
}
play() {
  local script="$1"
  echo "== $(basename "$script" .script)"
  expand "$script" | "$BIN" --headless --data-dir "$DATA" --seed "$SEED" --script -
}

play "$HERE/first_session.script"
cp -r "$DATA/SaveData" "$DATA/first_session_saves"
play "$HERE/relaunch.script"
# The relaunch loaded the records and wrote them back as the game does: the progress in them
# must be what the first session left (the clock, login and idle records change by design).
python3 - "$DATA/first_session_saves" "$DATA/SaveData" <<'PY'
import json, pathlib, sys
before, after = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
keys = ["StageProgressDTO", "ForgeDTO", "LoadoutDTO", "InventoryDTO", "SkillInventoryDTO",
        "UnitInventoryDTO", "DungeonDTO", "CurrencyDTO", "TutorialDTO"]
changed = []
for key in keys:
    old, new = before / f"{key}.json", after / f"{key}.json"
    if not old.exists():
        continue
    if not new.exists() or json.loads(old.read_text()) != json.loads(new.read_text()):
        changed.append(key)
if changed:
    print("playthrough: the relaunch changed " + ", ".join(changed))
    sys.exit(1)
print("playthrough: the relaunch found " + ", ".join(k for k in keys if (before / f"{k}.json").exists()) + " as saved")
PY
SHEET_TOOL="$(dirname "$BIN")/../../tools/contact_sheet/contact_sheet"
if [ -x "$SHEET_TOOL" ]; then
  "$SHEET_TOOL" "$SHOTS/contact_sheet.jpg" 6 200 $(ls "$SHOTS"/[0-9]*.png | sort)
fi
echo "playthrough: every step passed; screenshots in $SHOTS"
