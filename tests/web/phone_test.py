#!/usr/bin/python3
"""The browser build on a phone: headless Chromium through Selenium, emulating a 390 x 844 touch
phone, plays the page served from 127.0.0.1 with real touch events.

  /usr/bin/python3 tests/web/phone_test.py build/web CONFIG_SERVER_PROGRAM [SCREENSHOT.png]

Checks, with no console errors but the ones a case expects:
- touch: the canvas draws the hub; the page's sound waits for the first touch (a phone browser's
  rule), then runs, and the knife throws are heard in its output; the browser's back gesture closes
  the app-open advert; a second finger's tap is ignored; taps start Knife Hit (its interstitial
  closed by a tap) and throw until a level ends; the phone turned to landscape shows the game
  centred and letterboxed;
- progress: ?play=KniefHit&bot=1 logs a level-1 win (the advert closed by the Escape key), and
  after a reload (the browser's storage) a level-2 result;
- configuration: the real configuration server on 127.0.0.1, allowing the page's origin, gives
  the page its document (applied; after a reload the browser's revalidation is answered 304); a
  server that does not allow the origin leaves the page on its built-in configuration;
- voice: chicken jump by voice on Chromium's fake microphone (the permission granted) moves on a
  loud voice and stays on silence; with the permission refused the page learns it, and a tap on
  "Voice" leaves no silent voice mode: touch plays;
- every game by touch, with the microphone refused: ?play=NAME, taps and drags, the canvas drawn
  and changing.
"""
import concurrent.futures
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import wave

from phone import CANVAS_H, CANVAS_W, Phone, changed_share, check_drawn, serve

KNIFE_HIT_CARD = (540, 1490)  # second card of the hub's first row
HUB_GAP = (111, 410)  # the hub's background left of its last row of cards
TOUCH_MODE = (750, 820)  # chicken jump's "Touch" choice
VOICE_MODE = (330, 820)  # and its "Voice" one
BALL_CHOICE = (440, 890)  # ball run's second ball
GAMES = ["SwapCup", "KniefHit", "PictureMatch", "ChickenJump", "BallRun", "FoxJump", "BalloonPuzzle",
         "CutsInPieces", "FillBalls", "Decrypt", "OneLine", "LengthChallenge", "FindColor", "Catching",
         "MatchChallenge", "DumbbellPres", "NailHammer"]
# Played the same way in every game: taps over the play area, then drags across and up it.
TOUCHES = [("tap", (540, 960)), ("tap", (300, 700)), ("drag", (240, 900), (840, 900)), ("drag", (540, 500), (540, 1300))]
FIRST_TOUCHES = {"ChickenJump": [("tap", TOUCH_MODE)], "BallRun": [("tap", BALL_CHOICE)]}  # their first panels
MIC_REFUSED = ["--use-fake-device-for-media-stream", "--deny-permission-prompts"]
FAKE_MIC = ["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]  # granted, from a file
# The console lines of a fetch the browser refused for want of an allowed origin.
CORS_REFUSAL = re.compile(r"blocked by CORS policy|net::ERR_FAILED|Couldn't download the json")


def play_by_touch(phone, moves):
    for move in moves:
        if move[0] == "tap":
            phone.tap(*move[1])
        else:
            phone.drag(move[1], move[2])
        time.sleep(0.25)


def check_letterboxed(phone):
    """The phone turned to landscape: the 9:16 game fills the height, centred, black at both
    sides, its canvas sharp (backing pixels at the device pixel ratio)."""
    phone.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    time.sleep(1)
    phone.canvas_box = None
    box = phone.driver.execute_script(
        """const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
           return [r.left, innerWidth - r.right, r.top, innerHeight - r.bottom, r.width, c.width, c.height];""")
    left, right, top, bottom, width, pixels_w, pixels_h = box
    assert abs(left - right) <= 1 and left > 100 and top == 0 and bottom == 0, f"not centred: {box}"
    assert abs(width * CANVAS_H / CANVAS_W - 390) <= 2, f"not 9:16: {box}"
    assert pixels_w >= round(width * 3) - 1 and pixels_h >= 390 * 3 - 1, f"canvas not at 3x: {box}"
    shot = phone.screenshot()
    side = int(left * 3) - 6
    for x0 in (0, shot.size[0] - side):
        bars = shot.crop((x0, 0, x0 + side, shot.size[1])).getcolors(1 << 16)
        assert bars and len(bars) == 1 and bars[0][1] == (0, 0, 0), f"the side bar at x={x0} is not black"
    check_drawn(shot.crop((side + 12, 0, shot.size[0] - side - 12, shot.size[1])), "landscape")


def touch_play(base, screenshot_path):
    phone = Phone(base, sound_before_touch=False)
    try:
        phone.open()
        phone.close_advert(how="back")
        time.sleep(1.5)  # the hub's cards come in
        shot = phone.screenshot()
        check_drawn(shot, "the hub")
        if screenshot_path:
            shot.save(screenshot_path)
        silent = phone.sound()
        assert silent[0] in ("suspended", "absent"), f"sound before any touch: {silent}"
        since = len(phone.lines)
        phone.second_finger_tap(HUB_GAP, KNIFE_HIT_CARD)
        time.sleep(1.5)
        phone.read_log()
        assert not any("Showing interstitial ad" in l for l in phone.lines[since:]), "a second finger opened a game"
        started = phone.sound()
        assert started[0] == "running", f"no sound after the first touch: {started}"
        phone.listen()
        phone.tap(*KNIFE_HIT_CARD)
        # The game opens behind an interstitial test advert.
        phone.close_advert("Showing interstitial ad", since)
        time.sleep(1.5)  # the level comes in
        throws = 0
        peak = 0.0
        while not phone.results(since) and throws < 40:
            phone.tap(540, 700)
            throws += 1
            time.sleep(0.35)
            peak = max(peak, phone.loudest())
            phone.read_log()
        results = phone.results(since)
        assert results and results[0]["game"] == "KniefHit", f"no Knife Hit result after {throws} throws"
        playing = phone.sound()
        assert playing[1] > started[1] + 1, f"the sound's clock stood still: {started} then {playing}"
        assert peak > 0.01, f"the throws were not heard: the sound's peak was {peak}"
        check_letterboxed(phone)
        print(f"phone_test: touch: no sound before a touch ({silent[0]}), running after it, the throws "
              f"heard (peak {peak:.2f}); back gesture, second finger ignored, Knife Hit {results[0]['outcome']} "
              f"after {throws} taps, landscape letterboxed")
        return phone.errors
    finally:
        phone.close()


def bot_play_and_reload(base):
    phone = Phone(base)
    try:
        phone.open("?play=KniefHit&bot=1")
        phone.close_advert(how="escape")
        first = phone.wait_for("a level-1 result", lambda: phone.results(), 90, close_adverts=True)[0]
        assert (first["level"], first["outcome"]) == (1, "win"), f"the bot's first result: {first}"
        time.sleep(1.5)  # the stored progress reaches IndexedDB
        since = len(phone.lines)
        phone.open("?play=KniefHit&bot=1")
        phone.close_advert()
        again = phone.wait_for("a result after the reload", lambda: phone.results(since), 90, close_adverts=True)[0]
        assert again["level"] == 2, f"after a reload the bot played level {again['level']}: progress was not kept"
        print(f"phone_test: bot: level 1 won; after a reload level 2 {again['outcome']}")
        return phone.errors
    finally:
        phone.close()


class ConfigServer:
    """The real configuration server on a free port of 127.0.0.1, its access log in JSON lines."""

    def __init__(self, program, folder, document, origins):
        self.db = os.path.join(folder, "store.db")
        if not os.path.exists(self.db):
            subprocess.run([program, "put", "--db", self.db, "--b-id", "com.tessarostudio.minihub",
                            "--platform", "Google", "--file", document], check=True, capture_output=True)
        self.log = tempfile.NamedTemporaryFile("w+", dir=folder, suffix=".log")
        args = [program, "serve", "--db", self.db, "--port", "0", "--max-age", "0", "--log-format", "json"]
        for origin in origins:
            args += ["--cors-origin", origin]
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.process.stdout.readline()
        match = re.match(r"listening on port (\d+)", line)
        assert match, f"the configuration server did not start: {line!r}"
        self.base = f"http://127.0.0.1:{match.group(1)}"

    def fetch_statuses(self):
        self.log.seek(0)
        requests = [json.loads(line) for line in self.log if line.startswith("{")]
        return [r["status"] for r in requests if r["path"] == "/api/fetch-app-data.php"]

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()
        self.log.close()


def configuration(base, program, document):
    folder = tempfile.mkdtemp(prefix="minihub-config-")
    allowing = ConfigServer(program, folder, document, [base])
    refusing = ConfigServer(program, folder, document, [])
    phone = Phone(base)
    applied = "The server's ad configuration is applied"
    try:
        for load in range(2):
            phone.open(f"?config-server={allowing.base}")
            phone.wait_for_line("the server's configuration", applied, phone.opened_at, 30)
            phone.wait_for_line("the app-open advert", "Displayed app open ad", phone.opened_at, 30)
            networks = [l for l in phone.lines[phone.opened_at:] if "Initializing Network" in l]
            assert not any("Applovin" in l for l in networks), f"not the server's networks: {networks}"
        # The second start's fetch is the browser's revalidation of the first one's answer.
        assert allowing.fetch_statuses() == [200, 304], f"the server answered {allowing.fetch_statuses()}"
        errors_before = len(phone.errors)
        phone.open(f"?config-server={refusing.base}")
        phone.wait_for_line("the built-in configuration",
                            "No configuration came from the server: the built-in ad configuration is used",
                            phone.opened_at, 30)
        phone.wait_for_line("the built-in networks", "Initializing Network: TessaroStudio.ApplovinAdsController",
                            phone.opened_at, 30)
        expected = phone.errors[errors_before:]
        assert expected and all(CORS_REFUSAL.search(e) for e in expected), f"console errors: {expected}"
        del phone.errors[errors_before:]
        print(f"phone_test: configuration: applied from {allowing.base} (then 304); "
              "refused for want of the origin: built-in")
        return phone.errors
    finally:
        phone.close()
        allowing.stop()
        refusing.stop()
        shutil.rmtree(folder, ignore_errors=True)


def play_each_by_touch(base, games):
    phone = Phone(base, MIC_REFUSED)
    try:
        for game in games:
            started = time.monotonic()
            phone.open(f"?play={game}")
            phone.close_advert()
            phone.close_advert("Showing interstitial ad", phone.adverts_seen)
            time.sleep(1)  # the level comes in
            play_by_touch(phone, FIRST_TOUCHES.get(game, []))
            before = phone.screenshot()
            play_by_touch(phone, TOUCHES)
            after = phone.screenshot()
            check_drawn(after, game)
            assert changed_share(before, after) > 0.002, f"{game}: nothing on the screen moved"
            phone.read_log()
            assert not phone.errors, f"{game}: console errors:\n  " + "\n  ".join(phone.errors)
            print(f"phone_test: {game} played by touch ({time.monotonic() - started:.0f} s)", flush=True)
        return phone.errors
    finally:
        phone.close()


def write_voice(path, loudness):
    """Two seconds of a voice-like sound for the fake microphone: bursts of a rising tone with
    its overtones, at the given peak (0: silence)."""
    rate = 48000
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        samples = []
        for i in range(2 * rate):
            t = i / rate
            on = (t % 0.4) < 0.3
            pitch = 180 + 300 * (t % 0.4)
            v = sum(math.sin(2 * math.pi * pitch * k * t) / k for k in (1, 2, 3)) / 1.84 if on else 0
            samples.append(struct.pack("<h", int(32767 * loudness * v)))
        out.writeframes(b"".join(samples))


def open_chicken_jump(phone):
    phone.open("?play=ChickenJump")
    phone.close_advert()
    phone.close_advert("Showing interstitial ad", phone.adverts_seen)


def moved_within(phone, seconds, tap=None):
    """The largest share of the screen that moved within the time (polled every half second,
    after a tap there when given); it stops early once 2 % moved."""
    time.sleep(2)  # the level restarts in the chosen mode
    first, moved = phone.screenshot(), 0.0
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and moved < 0.02:
        if tap:
            phone.tap(*tap)
        time.sleep(0.5)
        moved = max(moved, changed_share(first, phone.screenshot()))
    phone.read_log()
    return moved, phone.errors


def voice_play(base, wav, seconds):
    """Chicken jump played by voice on a granted fake microphone that plays the file."""
    phone = Phone(base, FAKE_MIC + [f"--use-file-for-fake-audio-capture={wav}"])
    try:
        open_chicken_jump(phone)
        time.sleep(1)
        phone.tap(*VOICE_MODE)
        return moved_within(phone, seconds)
    finally:
        phone.close()


def refused_voice_play(base, seconds):
    """Chicken jump with the microphone refused: "Voice" tapped, then "Touch" (taken by the
    panel when it offers touch alone, else a hop of the touch mode that replaced voice), then
    taps over the track."""
    phone = Phone(base, MIC_REFUSED)
    try:
        open_chicken_jump(phone)
        phone.wait_for_line("the refused microphone", "minihub: no microphone (NotAllowedError)", phone.opened_at)
        time.sleep(1)
        phone.tap(*VOICE_MODE)
        time.sleep(0.5)
        phone.tap(*TOUCH_MODE)
        return moved_within(phone, seconds, tap=(540, 1100))
    finally:
        phone.close()


def voice(base):
    folder = tempfile.mkdtemp(prefix="minihub-voice-")
    loud, quiet = os.path.join(folder, "loud.wav"), os.path.join(folder, "quiet.wav")
    write_voice(loud, 0.7)
    write_voice(quiet, 0)
    try:
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            heard, silent = pool.submit(voice_play, base, loud, 20), pool.submit(voice_play, base, quiet, 8)
            refused = pool.submit(refused_voice_play, base, 20)
            (moved, errors), (stayed, more_errors) = heard.result(), silent.result()
            touched, refused_errors = refused.result()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    assert moved >= 0.02, f"a loud voice moved {moved:.1%} of the screen: the chicken did not go"
    assert stayed < 0.005, f"silence moved {stayed:.1%} of the screen"
    assert touched >= 0.02, f"with the microphone refused, taps moved {touched:.1%} of the screen: a silent voice mode"
    print(f"phone_test: voice: a loud microphone moved {moved:.1%} of the screen, a silent one {stayed:.1%}; "
          f"refused, touch moved {touched:.1%}")
    return errors + more_errors + refused_errors


def every_game_by_touch(base, phones=3):
    """The games shared out over a few phones side by side (each game is one page load)."""
    with concurrent.futures.ThreadPoolExecutor(phones) as pool:
        shares = [pool.submit(play_each_by_touch, base, GAMES[i::phones]) for i in range(phones)]
        errors = [e for share in shares for e in share.result()]
    print(f"phone_test: all {len(GAMES)} games played by touch, the microphone refused")
    return errors


def main():
    root, program = sys.argv[1], sys.argv[2]
    screenshot_path = sys.argv[3] if len(sys.argv) > 3 else None
    document = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server", "examples", "doc.json")
    server = serve(root)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    cases = {"touch": lambda: touch_play(base, screenshot_path), "progress": lambda: bot_play_and_reload(base),
             "configuration": lambda: configuration(base, program, document), "voice": lambda: voice(base),
             "every-game": lambda: every_game_by_touch(base)}
    # PHONE_TEST_CASES=voice,touch runs only those (all by default).
    chosen = os.environ.get("PHONE_TEST_CASES", ",".join(cases)).split(",")
    errors = [e for name in chosen for e in cases[name]()]
    assert not errors, "console errors:\n  " + "\n  ".join(errors)
    server.shutdown()
    print("phone_test: passed")


if __name__ == "__main__":
    main()
