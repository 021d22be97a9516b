#!/usr/bin/python3
"""The browser build on a phone: headless Chromium through Selenium, emulating a 390 x 844 touch
phone, plays the page served from 127.0.0.1 with real touch events.

  /usr/bin/python3 tests/web/phone_test.py build/web [SCREENSHOT.png]

Checks: the canvas draws the hub (not blank, no magenta placeholder); touch taps close the test
advert, start Knife Hit and throw knives (a level ends); ?play=KniefHit&bot=1 logs a level-1 win,
and after a reload (progress kept in the browser's storage) a level-2 result; no console errors.
"""
import functools
import http.server
import io
import json
import re
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CANVAS_W, CANVAS_H = 1080, 1920  # the reference canvas, origin bottom-left
CLOSE_AD = (972, 1812)  # the test advert's close button
KNIFE_HIT_CARD = (540, 1490)  # second card of the hub's first row
RESULT = re.compile(r'\{[^{}]*"kind":"result"[^{}]*\}')
ADVERT_SHOWN = re.compile(r"Displayed app open ad|Showing interstitial ad|Showing rewarded ad")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(root):
    handler = functools.partial(QuietHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Phone:
    def __init__(self, base):
        self.base = base
        self.profile = tempfile.mkdtemp(prefix="minihub-chromium-")
        options = webdriver.ChromeOptions()
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={self.profile}"):
            options.add_argument(arg)
        options.add_experimental_option(
            "mobileEmulation", {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3, "touch": True}})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.lines = []
        self.errors = []
        self.adverts_seen = 0  # console lines already looked through for adverts
        self.opened_at = 0  # console lines before the page was last opened

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=""):
        self.read_log()
        self.opened_at = len(self.lines)
        self.driver.get(f"{self.base}/index.html{query}")

    def read_log(self):
        for entry in self.driver.get_log("browser"):
            message = entry["message"]
            # Console text arrives as a JSON string literal after the source location.
            literal = message[message.find('"'):] if '"' in message else message
            try:
                text = json.loads(literal)
            except ValueError:
                text = literal
            self.lines.append(text)
            if entry["level"] == "SEVERE":
                self.errors.append(message)

    def wait_for(self, what, predicate, seconds=60, close_adverts=False):
        """Polls the console until predicate() gives something; closes test adverts on the way
        when asked (by a tap on their close button, as a player does)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.read_log()
            if close_adverts:
                self.close_new_adverts()
            found = predicate()
            if found:
                return found
            time.sleep(0.2)
        tail = "\n  ".join(self.lines[-15:])
        raise AssertionError(f"{what}: not seen in {seconds} s; the log's last lines:\n  {tail}")

    def close_new_adverts(self):
        shown = [i for i, l in enumerate(self.lines) if ADVERT_SHOWN.search(l)]
        if shown and shown[-1] >= self.adverts_seen:
            self.adverts_seen = len(self.lines)
            time.sleep(0.5)  # the advert's close button takes taps once it is drawn
            self.tap(*CLOSE_AD)

    def wait_for_line(self, what, needle, since=0, seconds=60):
        return self.wait_for(what, lambda: next((l for l in self.lines[since:] if needle in l), None), seconds)

    def results(self, since=0):
        return [json.loads(m.group(0)) for l in self.lines[since:] for m in [RESULT.search(l)] if m]

    def tap(self, canvas_x, canvas_y):
        """A finger down and up at a reference-canvas point, as touch events of the page."""
        x, y = self.driver.execute_script(
            """const r = document.getElementById('canvas').getBoundingClientRect();
               const k = Math.min(r.width / arguments[0], r.height / arguments[1]);
               const ox = (r.width - arguments[0] * k) / 2, oy = (r.height - arguments[1] * k) / 2;
               return [r.left + ox + arguments[2] * k, r.top + oy + (arguments[1] - arguments[3]) * k];""",
            CANVAS_W, CANVAS_H, canvas_x, canvas_y)
        point = [{"x": x, "y": y, "id": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.08)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def close_advert(self):
        self.wait_for_line("the app-open test advert", "Displayed app open ad", self.opened_at)
        since = len(self.lines)
        self.close_new_adverts()
        self.wait_for_line("the advert closed by a tap", "App focus state changed to : True", since, 20)


def check_hub_drawn(image):
    colours = image.getcolors(maxcolors=1 << 20) or []
    magenta = sum(n for n, (r, g, b) in colours if r > 240 and g < 20 and b > 240)
    assert len(colours) > 200, f"the canvas looks blank: {len(colours)} colours"
    assert magenta < 50, f"{magenta} pixels of the missing-art placeholder colour"


def touch_play(base, screenshot_path):
    phone = Phone(base)
    try:
        phone.open()
        phone.close_advert()
        time.sleep(1.5)  # the hub's cards come in
        shot = phone.screenshot()
        check_hub_drawn(shot)
        if screenshot_path:
            shot.save(screenshot_path)
        since = len(phone.lines)
        phone.tap(*KNIFE_HIT_CARD)
        # The game opens behind an interstitial test advert.
        phone.wait_for_line("the interstitial before the game", "Showing interstitial ad", since, 20)
        phone.close_new_adverts()
        phone.wait_for_line("the game after the advert", "App focus state changed to : True", since, 20)
        time.sleep(1.5)  # the level comes in
        throws = 0
        while not phone.results(since) and throws < 40:
            phone.tap(540, 700)
            throws += 1
            time.sleep(0.35)
            phone.read_log()
        results = phone.results(since)
        assert results and results[0]["game"] == "KniefHit", f"no Knife Hit result after {throws} throws"
        print(f"phone_test: touch: advert closed, hub drawn, Knife Hit {results[0]['outcome']} after {throws} taps")
        return phone.errors
    finally:
        phone.close()


def bot_play_and_reload(base):
    phone = Phone(base)
    try:
        phone.open("?play=KniefHit&bot=1")
        phone.close_advert()
        first = phone.wait_for("a level-1 result", lambda: phone.results(), 90, close_adverts=True)[0]
        assert (first["level"], first["outcome"]) == (1, "win"), f"the bot's first result: {first}"
        time.sleep(1.5)  # the stored progress reaches IndexedDB
        since = len(phone.lines)
        phone.open("?play=KniefHit&bot=1")
        phone.close_advert()
        phone.adverts_seen = len(phone.lines)
        again = phone.wait_for("a result after the reload", lambda: phone.results(since), 90, close_adverts=True)[0]
        assert again["level"] == 2, f"after a reload the bot played level {again['level']}: progress was not kept"
        print(f"phone_test: bot: level 1 won; after a reload level 2 {again['outcome']}")
        return phone.errors
    finally:
        phone.close()


def main():
    root = sys.argv[1]
    screenshot_path = sys.argv[2] if len(sys.argv) > 2 else None
    server = serve(root)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    errors = touch_play(base, screenshot_path) + bot_play_and_reload(base)
    assert not errors, "console errors:\n  " + "\n  ".join(errors)
    server.shutdown()
    print("phone_test: passed")


if __name__ == "__main__":
    main()
