"""A phone in headless Chromium through Selenium: Debian's chromium and chromedriver, emulating a
touch phone at device pixel ratio 3, with the page's console read line by line and real touch
events (the DevTools protocol's Input.dispatchTouchEvent, what the browser gets from a finger).
"""
import functools
import http.server
import io
import json
import re
import shutil
import tempfile
import threading
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CANVAS_W, CANVAS_H = 1080, 1920  # the reference canvas, origin bottom-left
CLOSE_AD = (972, 1812)  # the test advert's close button
RESULT = re.compile(r'\{[^{}]*"kind":"result"[^{}]*\}')
ADVERT_SHOWN = re.compile(r"Displayed app open ad|Showing interstitial ad|Showing rewarded ad")
FOCUS_BACK = "App focus state changed to : True"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(root):
    """Serves the folder on 127.0.0.1 at a free port, on a thread of this process."""
    handler = functools.partial(QuietHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Phone:
    def __init__(self, base, args=(), width=390, height=844, sound_before_touch=True):
        """sound_before_touch=False keeps a phone browser's rule: no sound before a first touch."""
        self.base = base
        self.profile = tempfile.mkdtemp(prefix="minihub-chromium-")
        options = webdriver.ChromeOptions()
        autoplay = "no-user-gesture-required" if sound_before_touch else "document-user-activation-required"
        options.add_argument(f"--autoplay-policy={autoplay}")
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    f"--user-data-dir={self.profile}", *args):
            options.add_argument(arg)
        options.add_experimental_option(
            "mobileEmulation", {"deviceMetrics": {"width": width, "height": height, "pixelRatio": 3, "touch": True}})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.lines = []
        self.errors = []
        self.adverts_seen = 0  # console lines already looked through for adverts
        self.opened_at = 0  # console lines before the page was last opened
        self.canvas_box = None  # the canvas's place in the page, once read

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=""):
        self.read_log()
        self.opened_at = len(self.lines)
        self.canvas_box = None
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

    def wait_for_line(self, what, needle, since=0, seconds=60):
        return self.wait_for(what, lambda: next((l for l in self.lines[since:] if needle in l), None), seconds)

    def results(self, since=0):
        return [json.loads(m.group(0)) for l in self.lines[since:] for m in [RESULT.search(l)] if m]

    def close_new_adverts(self):
        shown = [i for i, l in enumerate(self.lines) if ADVERT_SHOWN.search(l)]
        if shown and shown[-1] >= self.adverts_seen:
            self.adverts_seen = len(self.lines)
            time.sleep(0.5)  # the advert's close button takes taps once it is drawn
            self.tap(*CLOSE_AD)

    def close_advert(self, shown="Displayed app open ad", since=None, how="tap"):
        """Waits for a full-screen test advert and closes it: by a tap on its close button, by
        the browser's back gesture ("back") or by the Escape key ("escape")."""
        since = self.opened_at if since is None else since
        self.wait_for_line(f"the test advert ({shown})", shown, since, 30)
        self.adverts_seen = len(self.lines)
        closing = len(self.lines)
        time.sleep(0.5)  # its close button shows once it is drawn
        if how == "tap":
            self.tap(*CLOSE_AD)
        elif how == "back":
            self.driver.back()
        else:
            for kind in ("rawKeyDown", "keyUp"):
                self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27})
        self.wait_for_line(f"the advert closed ({how})", FOCUS_BACK, closing, 20)

    def to_page(self, canvas_x, canvas_y):
        """A reference-canvas point in the page's CSS pixels (the canvas letterboxed 9:16)."""
        if self.canvas_box is None:  # read once per page and screen size
            self.canvas_box = self.driver.execute_script(
                """const r = document.getElementById('canvas').getBoundingClientRect();
                   return [r.left, r.top, r.width, r.height];""")
        left, top, width, height = self.canvas_box
        k = min(width / CANVAS_W, height / CANVAS_H)
        return [left + (width - CANVAS_W * k) / 2 + canvas_x * k, top + (height - CANVAS_H * k) / 2 + (CANVAS_H - canvas_y) * k]

    def touch(self, kind, fingers):
        """One touch event; fingers: the (id, canvas point) pairs on the screen after it."""
        points = [{"x": x, "y": y, "id": i} for i, p in fingers for x, y in [self.to_page(*p)]]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, canvas_x, canvas_y):
        """A finger down and up at a reference-canvas point."""
        self.touch("touchStart", [(1, (canvas_x, canvas_y))])
        time.sleep(0.08)
        self.touch("touchEnd", [])

    def drag(self, start, end, steps=4):
        """A finger put down at start, moved to end over about 0.3 s, and lifted."""
        self.touch("touchStart", [(1, start)])
        for s in range(1, steps + 1):
            time.sleep(0.04)
            point = tuple(a + (b - a) * s / steps for a, b in zip(start, end))
            self.touch("touchMove", [(1, point)])
        self.touch("touchEnd", [])

    def second_finger_tap(self, held, tapped):
        """A first finger resting at held while a second one taps at tapped."""
        self.touch("touchStart", [(1, held)])
        time.sleep(0.1)
        self.touch("touchStart", [(1, held), (2, tapped)])
        time.sleep(0.1)
        self.touch("touchEnd", [(1, held)])
        time.sleep(0.1)
        self.touch("touchEnd", [])

    def sound(self):
        """The state of the audio context SDL's audio opened ("absent" before it does), and its
        clock in seconds (it moves on only while the page's sound is produced)."""
        return self.driver.execute_script(
            """const c = Module.SDL2 && Module.SDL2.audioContext;
               return c ? [c.state, c.currentTime] : ['absent', 0];""")

    def listen(self):
        """Taps the game's sound where SDL's audio node sends it to the speakers; loudest() then
        gives the peak of its last 0.7 s."""
        self.driver.execute_script(
            """const s = Module.SDL2, tap = s.audioContext.createAnalyser();
               tap.fftSize = 32768;
               s.audio.scriptProcessorNode.connect(tap);
               window.minihubSoundTap = tap;""")

    def loudest(self):
        return self.driver.execute_script(
            """const tap = window.minihubSoundTap, samples = new Float32Array(tap.fftSize);
               tap.getFloatTimeDomainData(samples);
               return samples.reduce((peak, v) => Math.max(peak, Math.abs(v)), 0);""")

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")


def check_drawn(image, what):
    """The canvas is drawn: many colours, and not the missing-art placeholder's magenta."""
    colours = image.getcolors(maxcolors=1 << 20) or []
    magenta = sum(n for n, (r, g, b) in colours if r > 240 and g < 20 and b > 240)
    assert len(colours) > 200, f"{what}: the canvas looks blank ({len(colours)} colours)"
    assert magenta < 50, f"{what}: {magenta} pixels of the missing-art placeholder colour"


def changed_share(a, b):
    """The share of pixels that differ (by more than a little) between two screenshots."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > 24 else 0)
    return diff.histogram()[255] / (a.size[0] * a.size[1])
