#!/usr/bin/python3
"""The cost of starting: `minihub-sim --frames 1` on a fresh data folder against
`minihub-sim --help`, and `minihub` to its first drawn frame (--quit-after-frames 1) under
Xvfb against `minihub --help`; 7 runs of each, side by side, medians and ratios.

  bench/start-time.py [BUILD_DIR]     (default build/release)

A fresh data folder is made for every run under $TMPDIR (the preferences database is
created there with its syncs; TMPDIR=/dev/shm leaves the disk out). Without $DISPLAY an
Xvfb display of its own is started for the window."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
SIM = os.path.join(BUILD, "src", "app", "minihub-sim")
GAME = os.path.join(BUILD, "src", "app", "minihub")
RUNS = 7


def timed(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def side_by_side(a, b, env, fresh):
    """Medians of RUNS runs of a and b, taken in turn; fresh(): a new data folder for b."""
    ta, tb = [], []
    for _ in range(RUNS):
        ta.append(timed(a, env))
        tb.append(timed(b + ["--data-dir", fresh()], env))
    return statistics.median(ta), statistics.median(tb)


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    return xvfb, ":" + display


def main():
    for binary in (SIM, GAME):
        if not os.access(binary, os.X_OK):
            sys.exit(f"no binary at {binary} (cmake --preset release && cmake --build --preset release)")
    work = tempfile.mkdtemp(prefix="minihub-start-")
    count = [0]

    def fresh():
        count[0] += 1
        return os.path.join(work, f"data{count[0]}")

    env = dict(os.environ, MINIHUB_ART_DIR=os.path.join(ROOT, "assets", "art"))
    xvfb = None
    try:
        help_s, frame_s = side_by_side([SIM, "--help"], [SIM, "--quiet", "--offline", "--frames", "1"], env, fresh)
        print(f"minihub-sim --help {help_s * 1000:.1f} ms, --frames 1 (fresh data folder) {frame_s * 1000:.1f} ms: "
              f"{frame_s / help_s:.2f}x (goal <= 2x)")
        if not env.get("DISPLAY"):
            xvfb, env["DISPLAY"] = start_xvfb()
        env["SDL_AUDIODRIVER"] = env.get("SDL_AUDIODRIVER", "dummy")
        help_s, frame_s = side_by_side([GAME, "--help"], [GAME, "--offline", "--quit-after-frames", "1"], env, fresh)
        print(f"minihub --help {help_s * 1000:.1f} ms, to the first drawn frame {frame_s * 1000:.1f} ms: "
              f"{frame_s / help_s:.2f}x, {(frame_s - help_s) * 1000:.0f} ms more (goal <= 150 ms more)")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
