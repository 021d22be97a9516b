#!/bin/sh
# Load on the configuration server's fetch endpoint: wrk at 64 and 256 connections for 10 s
# each on loopback, against a 20-placement document; prints requests/s and the 99th percentile.
#   bench/config-server.sh [path/to/minihub-config-server]
# Default binary: build/bench/server/minihub-config-server (cmake --preset bench && cmake --build --preset bench).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SERVER="${1:-$ROOT/build/bench/server/minihub-config-server}"
DURATION="${DURATION:-10s}"
THREADS="${WRK_THREADS:-4}"
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/setup installs it)" >&2; exit 1; }
[ -x "$SERVER" ] || { echo "no server binary at $SERVER" >&2; exit 1; }

WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM

python3 - "$WORK/doc.json" <<'PY'
import json, sys
names = ["Splash", "MainMenu", "LevelSelection", "PlayerSelection", "Gameplay", "Loading",
         "ExtraScene1", "ExtraScene2", "ExtraScene3"]
scenes = [{"name": names[i % 9], "banner_ad": "Admob", "banner_ad_size": "AdaptiveBanner",
           "banner_ad_position": "Bottom", "interstitial_sequence": ["Admob", "Unity", "Applovin"],
           "failover_interstitial": "Admob", "rewarded_sequence": ["Admob", "Unity"],
           "failover_rewarded": "Unity", "mrec_ad": "Admob", "mrec_ad_position": "Bottom"} for i in range(20)]
doc = {"hide_ads": 0, "serving_affected_version": "0", "ad_show_mechanism": "RoundRobin",
       "app_open_ad": "Admob", "scenes": scenes,
       "ids": {"Admob": {"app_id": "ca-app-pub-0000000000000000~0000000000"},
               "Applovin": {"sdk_key": "k" * 86}}}
json.dump(doc, open(sys.argv[1], "w"), indent=2)
PY
"$SERVER" put --db "$WORK/config.db" --b-id com.tessarostudio.minihub --platform Google --file "$WORK/doc.json" >/dev/null
"$SERVER" serve --db "$WORK/config.db" --port 0 --threads "${SERVER_THREADS:-320}" >"$WORK/out" 2>"$WORK/requests.log" &
SERVER_PID=$!
PORT=""
for _ in $(seq 1 100); do
  PORT=$(sed -n 's/^listening on port \([0-9]*\)$/\1/p' "$WORK/out")
  [ -n "$PORT" ] && break
  sleep 0.05
done
[ -n "$PORT" ] || { echo "server did not start" >&2; cat "$WORK/requests.log" >&2; exit 1; }
URL="http://127.0.0.1:$PORT/api/fetch-app-data.php?b_id=com.tessarostudio.minihub&platform=Google"

echo "document: $(wc -c <"$WORK/doc.json") bytes, server threads: ${SERVER_THREADS:-320}, wrk threads: $THREADS"
for c in 64 256; do
  wrk -t"$THREADS" -c"$c" -d"$DURATION" --latency "$URL" >"$WORK/wrk.$c" 2>&1
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$WORK/wrk.$c")
  p99=$(awk '$1 == "99%" {print $2}' "$WORK/wrk.$c")
  errors=$(awk '/Non-2xx|Socket errors/' "$WORK/wrk.$c")
  echo "connections $c: $rps requests/s, p99 $p99${errors:+ ($errors)}"
done
