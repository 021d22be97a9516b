#!/bin/sh
# CPU the game's window uses shown and hidden, under Xvfb: the window plays its hub for a few
# seconds, then `xdotool windowunmap` hides it; /proc/PID/stat gives the process's user and
# system time over 5 s in each state, printed as a share of one core.
#   bench/hidden-cpu.sh [path/to/minihub]
# Default binary: build/release/src/app/minihub. Needs Xvfb and xdotool (scripts/setup).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
GAME="${1:-$ROOT/build/release/src/app/minihub}"
SPAN="${SPAN:-5}"
[ -x "$GAME" ] || { echo "no game binary at $GAME" >&2; exit 1; }
WORK="$(mktemp -d)"
XVFB_PID=""
GAME_PID=""
cleanup() {
  for pid in $GAME_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

# A display of its own: Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
while [ ! -s "$WORK/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$WORK/display")"
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$GAME" --offline --data-dir "$WORK/data" 2>/dev/null &
GAME_PID=$!
WINDOW="$(xdotool search --sync --pid "$GAME_PID" | head -n 1)"
sleep 3  # past the splash's start

ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
share() {  # CPU share of one core over SPAN seconds
  a=$(ticks)
  sleep "$SPAN"
  b=$(ticks)
  awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" -v s="$SPAN" 'BEGIN { printf "%.2f", 100 * (b - a) / hz / s }'
}
shown=$(share)
xdotool windowunmap --sync "$WINDOW"
sleep 0.5
hidden=$(share)
xdotool windowmap --sync "$WINDOW"
echo "minihub CPU over ${SPAN} s: shown ${shown} % of a core, hidden (windowunmap) ${hidden} % (goal < 1 %)"
