#!/usr/bin/python3
"""The browser build's two budgets: the page's download (gzip-compressed, as a web server sends
it; budget 8 MB) and the time from the page's start to the game's first frame in headless
Chromium on this machine (budget 2 s, the median of RUNS loads, each in a fresh profile).

  ./scripts/web build && /usr/bin/python3 bench/web_page.py [build/web] [RUNS]
"""
import functools
import gzip
import http.server
import os
import pathlib
import re
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FILES = ["index.html", "minihub.js", "index.js", "index.wasm", "index.data"]
FIRST_FRAME = re.compile(r"first frame (\d+) ms")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def download_sizes(root):
    total_raw = total_gz = 0
    for name in FILES:
        data = (root / name).read_bytes()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        print(f"  {name:12} {len(data) / 1e6:6.2f} MB, gzip {packed / 1e6:6.2f} MB")
    print(f"download: {total_raw / 1e6:.2f} MB, gzip {total_gz / 1e6:.2f} MB (budget 8 MB)")
    return total_gz


def first_frame_ms(base):
    profile = tempfile.mkdtemp(prefix="minihub-bench-")
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", f"--user-data-dir={profile}"):
        options.add_argument(arg)
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": {"width": 390, "height": 844,
                                                                           "pixelRatio": 3, "touch": True}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(f"{base}/index.html")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            for entry in driver.get_log("browser"):
                m = FIRST_FRAME.search(entry["message"])
                if m:
                    return int(m.group(1))
            time.sleep(0.05)
        raise SystemExit("no first frame in 60 s")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    download_sizes(root)
    handler = functools.partial(QuietHandler, directory=str(root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    times = [first_frame_ms(f"http://127.0.0.1:{server.server_address[1]}") for _ in range(runs)]
    print(f"first frame: median {statistics.median(times)} ms of {runs} loads ({min(times)}-{max(times)}), "
          f"budget 2000 ms; {os.cpu_count()} processors, load average {os.getloadavg()[0]:.1f}")
    server.shutdown()


if __name__ == "__main__":
    main()
