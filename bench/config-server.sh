#!/bin/sh
# Load on the configuration server's fetch endpoint beside nginx serving the same document as a
# static file, in one run: wrk at 64 and 256 connections for 10 s each on loopback, plain and with
# "Accept-Encoding: gzip" (nginx then serves a .gz made beforehand, gzip_static); prints
# requests/s, the 99th percentile, errors and time-outs of both, and our share of nginx's rate.
#   bench/config-server.sh [path/to/minihub-config-server]
# Default binary: build/bench/server/minihub-config-server (cmake --preset bench && cmake --build --preset bench).
# nginx is taken from $NGINX or the PATH (Debian: apt-get install nginx-light, or any nginx
# binary); without it only our server is measured.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SERVER="${1:-$ROOT/build/bench/server/minihub-config-server}"
DURATION="${DURATION:-10s}"
THREADS="${WRK_THREADS:-4}"
NGINX="${NGINX:-$(command -v nginx || true)}"
command -v wrk >/dev/null || { echo "wrk is not installed (scripts/setup installs it)" >&2; exit 1; }
[ -x "$SERVER" ] || { echo "no server binary at $SERVER" >&2; exit 1; }

WORK="$(mktemp -d)"
chmod 755 "$WORK"
SERVER_PID=""
NGINX_PID=""
cleanup() {
  for pid in $SERVER_PID $NGINX_PID; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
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
gzip -9 -k -n "$WORK/doc.json"
chmod 644 "$WORK/doc.json" "$WORK/doc.json.gz"
"$SERVER" put --db "$WORK/config.db" --b-id com.tessarostudio.minihub --platform Google --file "$WORK/doc.json" >/dev/null
"$SERVER" serve --db "$WORK/config.db" --port 0 ${SERVER_THREADS:+--threads "$SERVER_THREADS"} >"$WORK/out" 2>"$WORK/requests.log" &
SERVER_PID=$!
PORT=""
for _ in $(seq 1 100); do
  PORT=$(sed -n 's/^listening on port \([0-9]*\)$/\1/p' "$WORK/out")
  [ -n "$PORT" ] && break
  sleep 0.05
done
[ -n "$PORT" ] || { echo "server did not start" >&2; cat "$WORK/requests.log" >&2; exit 1; }
QUERY="api/fetch-app-data.php?b_id=com.tessarostudio.minihub&platform=Google"

NGINX_PORT=""
if [ -n "$NGINX" ] && [ -x "$NGINX" ]; then
  NGINX_PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  mkdir -p "$WORK/nginx"
  cat >"$WORK/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $WORK/nginx/nginx.pid;
error_log $WORK/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $WORK/nginx/body;
  proxy_temp_path $WORK/nginx/proxy;
  fastcgi_temp_path $WORK/nginx/fastcgi;
  uwsgi_temp_path $WORK/nginx/uwsgi;
  scgi_temp_path $WORK/nginx/scgi;
  server {
    listen 127.0.0.1:$NGINX_PORT;
    location = /api/fetch-app-data.php { default_type application/json; gzip_static on; alias $WORK/doc.json; }
  }
}
CONF
  "$NGINX" -p "$WORK/nginx" -c "$WORK/nginx.conf" 2>"$WORK/nginx/start.log" &
  NGINX_PID=$!
  for _ in $(seq 1 100); do
    curl -fs "http://127.0.0.1:$NGINX_PORT/$QUERY" >/dev/null 2>&1 && break
    sleep 0.05
  done
else
  echo "nginx not found (set NGINX=/path/to/nginx): measuring our server alone"
fi

# CPU time (user + system, clock ticks) used so far by a process and its children's threads.
cpu_ticks() {
  total=0
  for pid in "$@" $(for p in "$@"; do cat /proc/"$p"/task/*/children 2>/dev/null; done); do
    ticks=$(awk '{print $14 + $15}' /proc/"$pid"/stat 2>/dev/null || echo 0)
    total=$((total + ticks))
  done
  echo "$total"
}

# Prints "requests/s p99 cpu-us-per-request errors" of one wrk run against the server whose
# process is $4; a third argument is an extra request header. The CPU time per request is the
# figure a loaded machine disturbs least.
measure() {
  before=$(cpu_ticks "$4")
  wrk -t"$THREADS" -c"$2" -d"$DURATION" --latency ${3:+-H "$3"} "$1" >"$WORK/wrk" 2>&1
  after=$(cpu_ticks "$4")
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$WORK/wrk")
  requests=$(awk '/requests in/ {print $1}' "$WORK/wrk")
  p99=$(awk '$1 == "99%" {print $2}' "$WORK/wrk")
  cpu=$(awk -v t=$((after - before)) -v n="$requests" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (n > 0 ? t * 1e6 / hz / n : 0)}')
  errors=$(awk '/Socket errors|Non-2xx/ {sub(/^ +/, ""); printf "%s; ", $0}' "$WORK/wrk")
  echo "$rps $p99 $cpu ${errors:-no errors or time-outs}"
}

GZIPPED=$(curl -s -H "Accept-Encoding: gzip" "http://127.0.0.1:$PORT/$QUERY" | wc -c)
echo "document: $(wc -c <"$WORK/doc.json") bytes ($GZIPPED gzipped by the server, $(wc -c <"$WORK/doc.json.gz") by gzip -9), wrk threads: $THREADS, $(nproc) processors"
for encoding in plain gzip; do
  header=""
  [ "$encoding" = gzip ] && header="Accept-Encoding: gzip"
  for c in 64 256; do
    ours=$(measure "http://127.0.0.1:$PORT/$QUERY" "$c" "$header" "$SERVER_PID")
    echo "$encoding, connections $c: minihub-config-server $(echo "$ours" | awk '{printf "%s requests/s, p99 %s, %s CPU us/request, ", $1, $2, $3; $1=""; $2=""; $3=""; sub(/^ +/, ""); print}')"
    if [ -n "$NGINX_PORT" ]; then
      theirs=$(measure "http://127.0.0.1:$NGINX_PORT/$QUERY" "$c" "$header" "$NGINX_PID")
      echo "$encoding, connections $c: nginx (static file)    $(echo "$theirs" | awk '{printf "%s requests/s, p99 %s, %s CPU us/request, ", $1, $2, $3; $1=""; $2=""; $3=""; sub(/^ +/, ""); print}')"
      cpu_ours=$(echo "$ours" | awk '{print $3}')
      cpu_theirs=$(echo "$theirs" | awk '{print $3}')
      echo "$encoding, connections $c: ratio $(awk -v a="${ours%% *}" -v b="${theirs%% *}" 'BEGIN {printf "%.2f", a / b}') of nginx's requests/s, $(awk -v a="$cpu_ours" -v b="$cpu_theirs" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}') of its CPU per request"
    fi
  done
done
