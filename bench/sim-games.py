#!/usr/bin/python3
"""Every game played by its bot in the simulator for 300 game seconds (Next / Try again pressed
on the panels), one line per game from one run: frames, game seconds, the run's wall seconds and
times real time (as the simulator reports them), then the process's processor seconds (user +
system, from wait4) and game seconds over those, which a loaded machine changes far less.

  bench/sim-games.py [path/to/minihub-sim]

Default binary: build/release/src/app/minihub-sim (cmake --preset release && cmake --build
--preset release). SECONDS_PER_GAME (default 300), SEED (default 1) and GAMES ("KniefHit FoxJump")
change the run."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIM = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release", "src", "app", "minihub-sim")
LENGTH = os.environ.get("SECONDS_PER_GAME", "300")
SEED = os.environ.get("SEED", "1")
SUMMARY = re.compile(r"^minihub-sim: (\d+) frames, ([\d.]+) game seconds in ([\d.]+) s", re.M)

if not os.access(SIM, os.X_OK):
    sys.exit(f"no simulator binary at {SIM}")
env = dict(os.environ)
env.setdefault("MINIHUB_ART_DIR", os.path.join(ROOT, "assets", "art"))
games = os.environ.get("GAMES", "").split()
if not games:
    help_text = subprocess.run([SIM, "--help"], capture_output=True, text=True, env=env).stdout
    games = re.search(r"^\s*(SwapCup,.*)$", help_text, re.M).group(1).replace(" ", "").split(",")

work = tempfile.mkdtemp(prefix="minihub-sim-games-")
try:
    print(f"{'game':16} {'frames':>8} {'game_s':>8} {'wall_s':>8} {'x_real':>8} {'cpu_s':>8} {'x_cpu':>8}")
    for game in games:
        data = os.path.join(work, game)
        err = os.path.join(work, "err")
        with open(err, "w") as out:
            child = subprocess.Popen([SIM, "--quiet", "--seed", SEED, "--data-dir", data, "--play", game, "--bot",
                                      "--auto-continue", "--max-seconds", LENGTH], stdout=subprocess.DEVNULL,
                                     stderr=out, env=env)
            _, status, usage = os.wait4(child.pid, 0)
        text = open(err).read()
        found = SUMMARY.search(text)
        if os.waitstatus_to_exitcode(status) != 0 or not found:
            sys.exit(f"{game}: the simulator failed:\n{text}")
        frames, game_s, wall_s = int(found.group(1)), float(found.group(2)), float(found.group(3))
        cpu_s = usage.ru_utime + usage.ru_stime
        print(f"{game:16} {frames:8d} {game_s:8.1f} {wall_s:8.3f} {game_s / wall_s if wall_s else 0:8.0f} "
              f"{cpu_s:8.3f} {game_s / cpu_s if cpu_s else 0:8.0f}")
finally:
    shutil.rmtree(work, ignore_errors=True)
