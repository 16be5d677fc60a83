#!/usr/bin/env bash
# Plays the game headless with random taps (the script command "monkey") over many seeds and reports
# each run: its exit status, the error lines it logged and the monkey's summary.
#   tools/monkey/run.sh BRIMHOLD_BINARY OUT_DIR [options]
#     --seeds FIRST-LAST   seeds to play (default 1-8); each run starts from its own data folder
#     --frames N           frames per run (default 40000)
#     --from DATA_DIR      start every run from a copy of this folder's SaveData (a later stage)
#     --kill-after SECS    kill -9 each run after SECS of real time, relaunch on the same folder and
#                          check the records load as the kill left them (missions count the login)
#     --jobs J             runs at once (default 2)
# Every run's folder, output and log stay under OUT_DIR/SEED. Exits non-zero when any run failed.
set -uo pipefail
BIN="$1"; OUT="$2"; shift 2
FIRST=1; LAST=8; FRAMES=40000; FROM=""; KILL=""; JOBS=2
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) FIRST="${2%-*}"; LAST="${2#*-}"; shift 2 ;;
    --frames) FRAMES="$2"; shift 2 ;;
    --from) FROM="$2"; shift 2 ;;
    --kill-after) KILL="$2"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    *) echo "monkey: unknown option $1" >&2; exit 2 ;;
  esac
done
mkdir -p "$OUT"

one() {
  local seed="$1" dir="$OUT/$1"
  rm -rf "$dir"; mkdir -p "$dir/data"
  [ -n "$FROM" ] && cp -r "$FROM/SaveData" "$dir/data/"
  local script="wait-for SplashScene/LBL_Text 10
monkey-avoid MenuPopup/RECT_Panel/BTN_Init
monkey $FRAMES $seed verbose
expect-no-error"
  local status
  if [ -n "$KILL" ]; then
    "$BIN" --headless --data-dir "$dir/data" --seed "$seed" --script - <<<"$script" >"$dir/out.txt" 2>"$dir/err.txt" &
    local pid=$!
    sleep "$KILL"; kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    cp -r "$dir/data/SaveData" "$dir/killed"
    "$BIN" --headless --data-dir "$dir/data" --seed "$seed" --script - >"$dir/relaunch.txt" 2>&1 <<'EOS'
wait-for SplashScene/LBL_Text 10
tap SplashScene/BTN_Cover
frames 2
expect-node Canvas
expect-no-error
quit
EOS
    status=$?
    python3 - "$dir/killed" "$dir/data/SaveData" >>"$dir/relaunch.txt" <<'PY' || status=1
import json, pathlib, sys
before, after = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
changed = []
for old in sorted(before.glob("*.json")):
    key = old.stem
    if key in ("MissionDTO", "TimeDTO", "OfflineDTO"):  # the login count and the clock move by design
        continue
    new = after / old.name
    if not new.exists():
        changed.append(key)
        continue
    a, b = json.loads(old.read_text()), json.loads(new.read_text())
    if key == "UnlockDTO":
        # Its progress follows the stage, which is saved at once, so a relaunch may move it on.
        lost = not set(a["Unlocks"]) <= set(b["Unlocks"]) or any(
            x > y for x, y in zip(a["ConditionProgress"], b["ConditionProgress"]))
        if lost:
            changed.append(key)
    elif a != b:
        changed.append(key)
print("monkey: the relaunch changed " + ", ".join(changed) if changed else "monkey: the relaunch found every record as killed")
sys.exit(1 if changed else 0)
PY
  else
    timeout 1200 "$BIN" --headless --data-dir "$dir/data" --seed "$seed" --script - <<<"$script" >"$dir/out.txt" 2>"$dir/err.txt"
    status=$?
  fi
  local errors; errors=$(grep -c '\[E\]' "$dir/data/brimhold.log" 2>/dev/null || true)
  # A screen that holds the player shows as one node tapped over and over with nothing else to reach.
  local streak; streak=$(awk '/^monkey frame [0-9]+: tap [^ ]+$/ { if ($5 == last) n++; else { last = $5; n = 1 }
    if (n > best) { best = n; at = $5 } } END { if (best > 40) print "; " best " taps in a row on " at }' "$dir/out.txt")
  echo "seed $seed: status $status, $errors error lines; $(grep '^monkey: ' "$dir/out.txt" | tail -1)${KILL:+; $(tail -1 "$dir/relaunch.txt" 2>/dev/null)}$streak"
  [ "$status" -eq 0 ]
}
export -f one; export BIN OUT FRAMES FROM KILL
seq "$FIRST" "$LAST" | xargs -P "$JOBS" -I{} bash -c 'one {}'
