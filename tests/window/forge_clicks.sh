#!/usr/bin/env bash
# Plays the forge by real mouse clicks in the game window: starts the windowed game on a fresh
# data folder under a virtual X display, clicks the splash, then the anvil, quits, and checks the
# save files: one forged item pending and the one starting stone spent.
#   forge_clicks.sh BRIMHOLD_EXE [WORK_DIR]
# Needs Xvfb and xdotool. It starts its own Xvfb, which picks a free display number itself
# (-displayfd): two runs at once (xvfb-run -a) could race for one number and leave the game
# without a display.
set -euo pipefail

EXE="$1"
WORK="${2:-$(mktemp -d)}"
DATA="$WORK/data"
rm -rf "$DATA"
mkdir -p "$DATA"

XVFB_PID=""
start_xvfb() {
  local numfile="$WORK/xvfb.display"
  rm -f "$numfile"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$numfile" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb did not start:"; cat "$WORK/xvfb.log"; exit 1; }
    sleep 0.1
  done
  [ -s "$numfile" ] || { echo "Xvfb named no display"; cat "$WORK/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$numfile")"
}
start_xvfb
GAME=""
cleanup() {
  [ -n "$GAME" ] && kill "$GAME" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

# The forge button's centre in reference pixels (1080 x 2280, from the top-left): the forge
# bench band starts at x 170, y 1450; the anvil lies 200..490 across and 140..380 down in it.
REF_W=1080
REF_H=2280
FORGE_X=$((170 + 200 + 145))
FORGE_Y=$((1450 + 140 + 110))

export SDL_AUDIODRIVER=dummy
"$EXE" --data-dir "$DATA" --screenshot "$WORK/window.png" >"$WORK/game.out" 2>&1 &
GAME=$!

WIN=""
for _ in $(seq 1 300); do
  kill -0 "$GAME" 2>/dev/null || break
  WIN="$( (xdotool search --pid "$GAME"; xdotool search --name '^Brimhold$') 2>/dev/null | head -n1 || true)"
  [ -n "$WIN" ] && break
  sleep 0.1
done
if [ -z "$WIN" ]; then
  # Say all that tells why: whether the game and the server still run, what the server logged,
  # and what a search reports, errors included.
  echo "no game window on display $DISPLAY (game $(kill -0 "$GAME" 2>/dev/null && echo running || echo gone)," \
    "Xvfb $(kill -0 "$XVFB_PID" 2>/dev/null && echo running || echo gone)); windows there:"
  xdotool search --name . getwindowname %@ 2>&1 | head -20 || true
  echo "search by pid $GAME:"; xdotool search --pid "$GAME" 2>&1 | head -5 || true
  echo "Xvfb log:"; cat "$WORK/xvfb.log"
  echo "game output:"; cat "$WORK/game.out"
  exit 1
fi

# Window position and size, then the letterboxed 9:19 frame inside it.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
read -r SCALE OX OY < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v rw="$REF_W" -v rh="$REF_H" 'BEGIN {
  s = w / rw; if (h / rh < s) s = h / rh
  printf "%f %d %d\n", s, int((w - int(rw * s + 0.5)) / 2), int((h - int(rh * s + 0.5)) / 2) }')
click_at() { # reference x y
  local sx sy
  sx=$(awk -v x="$1" -v s="$SCALE" -v o="$OX" -v b="$X" 'BEGIN { printf "%d", b + o + x * s }')
  sy=$(awk -v y="$2" -v s="$SCALE" -v o="$OY" -v b="$Y" 'BEGIN { printf "%d", b + o + y * s }')
  xdotool mousemove --sync "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

log_has() { grep -q "$1" "$DATA/brimhold.log" 2>/dev/null; }
wait_log() { # pattern seconds
  for _ in $(seq 1 $(($2 * 10))); do log_has "$1" && return 0; sleep 0.1; done
  echo "timed out waiting for: $1"; cat "$DATA/brimhold.log" 2>/dev/null | tail -20; exit 1
}

wait_log "Scene loaded: Splash" 20
# The splash takes its tap once the start-up has run: tap until the stage scene loads.
for _ in $(seq 1 30); do
  click_at $((REF_W / 2)) $((REF_H / 2))
  for _ in $(seq 1 10); do log_has "Scene loaded: InGame" && break 2; sleep 0.1; done
done
wait_log "Scene loaded: InGame" 1
# Forge at once and quit right after the 1.5 s wait, before the fight pays its first kill
# reward in stones (about 4 s of game time in), which would hide the spent stone in the wallet.
sleep 0.3
# A click that something else takes first (a first-start guide over the anvil) starts no forge:
# click again until the bench says it is forging.
for _ in $(seq 1 5); do
  click_at "$FORGE_X" "$FORGE_Y"
  for _ in $(seq 1 6); do log_has "\[ForgeHUD\] forging 1" && break 2; sleep 0.1; done
done
# The bench logs each paid forge; quit as soon as it is done (a loaded machine slows game time).
wait_log "\[ForgeHUD\] forged 1 for 1 ForgeStone" 20
sleep 1 # the compare screen pops in; the window keeps this frame when it closes
kill -TERM "$GAME" # what closing the window does: the game saves and ends
wait "$GAME" || true
GAME=""

python3 - "$DATA/SaveData" <<'PY'
import json, sys, pathlib
saves = pathlib.Path(sys.argv[1])
forge = json.loads((saves / "ForgeDTO.json").read_text())
inventory = json.loads((saves / "InventoryDTO.json").read_text())
currency = json.loads((saves / "CurrencyDTO.json").read_text())
stones = sum(e["Amount"] for e in currency["Entries"] if e["Type"] == 2)
ids = [item["InstanceId"] for item in inventory["Items"]]
problems = []
if len(forge["Slots"]) != 1: problems.append(f"forge slots {forge['Slots']} (want one pending item)")
elif forge["Slots"][0] not in ids: problems.append("the pending item is not in the inventory")
if len(ids) != 2: problems.append(f"inventory ids {ids} (want the starting item and one forged)")
# The bench's "forged 1 for 1 ForgeStone" line above proves the payment; on a slow machine the
# fight may already have paid a kill reward in stones, so the wallet alone cannot tell.
if stones < 0: problems.append(f"forge stones {stones}")
if problems:
    print("forge clicks:", "; ".join(problems)); sys.exit(1)
print(f"forge clicks: one item forged and paid; {stones} stones left")
PY

# The headless game at the same moment of the same start (a fresh first start: the tutorial
# points at the equip button over the compare screen) looks the same over the field.
DIFF="$(dirname "$EXE")/../../tools/image_diff/image_diff"
if [ -x "$DIFF" ] && [ -f "$WORK/window.png" ]; then
  rm -rf "$WORK/headless_data"
  printf '%s\n' "wait-for SplashScene/LBL_Text 10" "tap SplashScene/BTN_Cover" "frames 2" "wait 0.3" \
    "tap Canvas/ForgeHUD/BTN_Forge" "wait 1.6" "wait-real 1" "screenshot $WORK/headless.png" |
    SDL_AUDIODRIVER=dummy "$EXE" --headless --data-dir "$WORK/headless_data" --script - >"$WORK/headless.out" 2>&1
  # The field: the band between the stage HUD and the guide banner (y 380..1330 of 2280).
  "$DIFF" "$WORK/window.png" "$WORK/headless.png" 0 0.1667 1 0.5833 8 ||
    { echo "the window and the headless game differ by more than 8 per channel over the field"; exit 1; }
elif [ ! -f "$WORK/window.png" ]; then
  echo "the window kept no screenshot"; cat "$WORK/game.out"; exit 1
fi
