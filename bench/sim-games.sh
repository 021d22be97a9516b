#!/bin/sh
# Every game played by its bot in the simulator for 300 game seconds (Next / Try again pressed on
# the panels), one line per game from one run: frames, game seconds, wall seconds of the run and
# times real time (game seconds over wall seconds, as the simulator reports them).
#   bench/sim-games.sh [path/to/minihub-sim]
# Default binary: build/release/src/app/minihub-sim (cmake --preset release && cmake --build --preset release).
# SECONDS_PER_GAME (default 300) and SEED (default 1) change the run; GAMES="KniefHit FoxJump" picks games.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SIM="${1:-$ROOT/build/release/src/app/minihub-sim}"
LENGTH="${SECONDS_PER_GAME:-300}"
SEED="${SEED:-1}"
[ -x "$SIM" ] || { echo "no simulator binary at $SIM" >&2; exit 1; }
export MINIHUB_ART_DIR="${MINIHUB_ART_DIR:-$ROOT/assets/art}"
GAMES="${GAMES:-$("$SIM" --help | sed -n 's/^ *\(SwapCup,.*\)$/\1/p' | tr -d ' ' | tr ',' ' ')}"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT INT TERM

printf '%-16s %8s %8s %8s %8s\n' game frames game_s wall_s x_real
for game in $GAMES; do
  rm -rf "$WORK/data"
  "$SIM" --quiet --seed "$SEED" --data-dir "$WORK/data" --play "$game" --bot --auto-continue \
    --max-seconds "$LENGTH" 2>"$WORK/err" || { cat "$WORK/err" >&2; exit 1; }
  # minihub-sim: F frames, G game seconds in W s (Xx real time)
  sed -n 's/^minihub-sim: \([0-9]*\) frames, \([0-9.]*\) game seconds in \([0-9.]*\) s.*/\1 \2 \3/p' "$WORK/err" |
    awk -v g="$game" '{ printf "%-16s %8d %8.1f %8.3f %8.0f\n", g, $1, $2, $3, ($3 > 0 ? $2 / $3 : 0) }'
done
