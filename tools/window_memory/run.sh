#!/usr/bin/env bash
# Peak memory of the windowed game under a virtual X server: a fresh data folder, the splash, a tap,
# a few seconds of "InGame", then VmHWM and where the resident set goes (heap, other anonymous,
# files, the GL driver). Extra environment (SDL_RENDER_DRIVER=opengl, ...) passes to the game.
#   tools/window_memory/run.sh [seconds in InGame, default 5]
# BRIMHOLD_BIN picks the binary (default build/apps/brimhold/brimhold, built when missing).
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

if [ "${1:-}" != "--inside" ]; then
  PACKAGES+=(xvfb xauth xdotool)
  install_packages
  BIN="${BRIMHOLD_BIN:-$ROOT/build/apps/brimhold/brimhold}"
  if [ ! -x "$BIN" ]; then
    configure_build "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$ROOT/build" -j 4 --target brimhold
  fi
  export BRIMHOLD_BIN="$BIN"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "${1:-5}"
fi

SECONDS_IN_GAME="$2"
DATA="$(mktemp -d)"
LOG="$DATA/brimhold.log"
"$BRIMHOLD_BIN" --data-dir "$DATA" >"$DATA/stdout.txt" 2>&1 &
GAME=$!
cleanup() { kill "$GAME" 2>/dev/null || true; wait "$GAME" 2>/dev/null || true; rm -rf "$DATA"; }
trap cleanup EXIT

# waits up to $2 tenths of a second for a line in the game's log
wait_for_log() {
  for _ in $(seq "$2"); do
    grep -q "$1" "$LOG" 2>/dev/null && return 0
    kill -0 "$GAME" 2>/dev/null || { echo "the game ended early:" >&2; cat "$DATA/stdout.txt" >&2; exit 1; }
    sleep 0.1
  done
  echo "no \"$1\" in the log" >&2; cat "$LOG" >&2; exit 1
}

hwm() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$GAME/status"; }

wait_for_log "Scene loaded: Splash" 200
WINDOW=""
for _ in $(seq 200); do
  WINDOW="$(xdotool search --pid "$GAME" 2>/dev/null | head -1 || true)"
  [ -n "$WINDOW" ] && break
  sleep 0.1
done
[ -n "$WINDOW" ] || { echo "the game's window did not show" >&2; exit 1; }
# The splash takes a tap once it is ready; tap the frame's middle until the game moves on.
for _ in $(seq 30); do
  grep -q "Scene loaded: InGame" "$LOG" && break
  sleep 1
  SPLASH_PEAK="$(hwm)"
  eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
  xdotool mousemove --window "$WINDOW" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
done
wait_for_log "Scene loaded: InGame" 100
sleep "$SECONDS_IN_GAME"

SMAPS="/proc/$GAME/smaps"
echo "renderer:      $(grep -o 'Window renderer: .*' "$LOG" | head -1)"
echo "window:        ${WIDTH}x${HEIGHT}"
echo "machine load:  $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "peak splash:   ${SPLASH_PEAK} MiB"
echo "peak InGame:   $(hwm) MiB (VmHWM)"
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { name = $6; inode = $5 }
  /^Rss:/ {
    kb = $2
    if (name ~ /libLLVM|\/dri\/|libgallium|libGLX_mesa|libglapi|libEGL_mesa|libGL/) gl += kb
    else if (name == "[heap]") heap += kb
    else if (inode == 0) anon += kb
    else file += kb
  }
  END {
    printf "now resident:  %.1f MiB = heap %.1f + other anonymous %.1f + GL driver code %.1f + other files %.1f\n",
      (heap + anon + gl + file) / 1024, heap / 1024, anon / 1024, gl / 1024, file / 1024
  }' "$SMAPS"
