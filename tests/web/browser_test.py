#!/usr/bin/env python3
"""Plays the built page in headless Chromium as a phone: browser_test.py PAGE_DIR [SHOTS_DIR].

A 390x844 touch screen at three device pixels per CSS pixel, the page from a loopback server.
The game is driven by real touch events (the DevTools protocol's Input domain) at the places
`tobberly.locate()` names, and read through `tobberly.snapshot()`, the script runner's snapshot.
Prints the figures it measures (time to the first frame, frame times in play) and leaves
screenshots in SHOTS_DIR. Exit status 0 when every check held.

The page plays end to end: the first start's tutorial, the menu, the chef carousel, a run by taps
and flicks until the chef's death, the results, and the leaderboards against a real board server
(BOARD_EXE, tobberly-board) that the page's server passes /lb/ on to.

Needs Debian's chromium, chromium-driver and python3-selenium (scripts/ci/web.sh installs them).
Usage: browser_test.py PAGE_DIR BOARD_EXE [SHOTS_DIR]
"""
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
WIDTH, HEIGHT, PIXEL_RATIO = 390, 844, 3
SEED = 7


class Failed(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_browser(profile_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile_dir}", "--autoplay-policy=user-gesture-required"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    options.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": PIXEL_RATIO, "touch": True},
        "userAgent": "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) "
                     "Chrome/156.0 Mobile Safari/537.36",
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(30)
    return driver


class Page:
    def __init__(self, driver, url, shots):
        self.driver = driver
        self.url = url
        self.shots = shots
        self.checks = 0

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def snapshot(self):
        text = self.js("return window.tobberly && tobberly.snapshot ? tobberly.snapshot() : ''")
        if not text:
            return None
        snap = json.loads(text)
        if "error" in snap and "screen" not in snap:
            raise Failed("the page could not make a snapshot: " + snap["error"])
        return snap

    def check(self, condition, what):
        self.checks += 1
        if not condition:
            raise Failed(what)

    def wait_for(self, what, predicate, seconds=30):
        """Polls snapshots until `predicate(snapshot)` holds; the last snapshot."""
        deadline = time.monotonic() + seconds
        snap = None
        while time.monotonic() < deadline:
            try:
                snap = self.snapshot()
            except json.JSONDecodeError:
                snap = None
            if snap is not None and predicate(snap):
                return snap
            time.sleep(0.05)
        raise Failed(f"waited {seconds} s for {what}; last snapshot: {json.dumps(snap)[:600]}")

    def wait_screen(self, name, seconds=30):
        return self.wait_for(f"screen {name}", lambda s: s.get("screen") == name and s.get("busy", 0) == 0
                             and not s.get("tutorialBusy", False), seconds)

    def wait_quiet(self, seconds=10):
        """Until no board sequence runs (moves resolve over several frames)."""
        return self.wait_for("the board to settle", lambda s: s.get("busy", 0) == 0, seconds)

    def locate(self, target):
        point = self.js("return tobberly.locate(arguments[0])", target)
        self.check(point is not None, f"nothing at {target!r} on screen {self.snapshot().get('screen')}")
        return point["x"], point["y"]

    def touch(self, x, y, hold=0.05):
        cdp = self.driver.execute_cdp_cmd
        cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        time.sleep(hold)
        cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def swipe(self, x1, y1, x2, y2, seconds=0.2, steps=8):
        cdp = self.driver.execute_cdp_cmd
        cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x1, "y": y1, "id": 1}]})
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            f = i / steps
            cdp("Input.dispatchTouchEvent", {"type": "touchMove",
                                            "touchPoints": [{"x": x1 + (x2 - x1) * f, "y": y1 + (y2 - y1) * f, "id": 1}]})
        cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def flick(self, x1, y1, x2, y2, speed=3000):
        """A quick flick from one point to another, paced by the browser itself. Each of
        dispatchTouchEvent's calls waits for the page to take the event, several frames when
        frames are slow, so a flick made of those takes seconds: a drag, no flick."""
        self.driver.execute_cdp_cmd("Input.synthesizeScrollGesture", {
            "x": x1, "y": y1, "xDistance": x2 - x1, "yDistance": y2 - y1, "speed": speed,
            "gestureSourceType": "touch", "preventFling": True, "repeatCount": 0})

    def quick_tap(self, target):
        """A tap whose touch starts and ends before the next frame (the browser dispatches both)."""
        x, y = self.locate(target)
        self.driver.execute_cdp_cmd("Input.synthesizeTapGesture", {
            "x": x, "y": y, "duration": 1, "tapCount": 1, "gestureSourceType": "touch"})

    def tap(self, target):
        x, y = self.locate(target)
        self.touch(x, y)

    def shot(self, name):
        path = self.shots / f"{name}.png"
        self.driver.save_screenshot(str(path))
        return path


def neighbours(row, col):
    for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        r, c = row + dr, col + dc
        if 0 <= r < 3 and 0 <= c < 3:
            yield r, c


def play(page, figures):
    driver = page.driver
    started = time.monotonic()
    driver.get(page.url)
    menu = page.wait_screen("Menu", 60)
    figures["first_frame_ms"] = round(page.js("return tobberly.firstFrameMs()"))
    figures["menu_after_s"] = round(time.monotonic() - started, 2)
    page.check(page.js("return document.body.classList.contains('ready')"), "the loading screen is still up")
    # The page keeps the game's portrait shape and fills the phone's height.
    box = page.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                  "return [r.width, r.height, document.getElementById('canvas').width, window.scrollY];")
    page.check(box[1] == HEIGHT and box[0] <= WIDTH, f"canvas laid out as {box}")
    page.check(box[2] == round(box[0] * PIXEL_RATIO), f"canvas not drawn at the device's pixels: {box}")
    page.shot("1-first-start")

    # A first start goes to the tutorial on its own: its dialogue goes on with a touch on Next.
    # The next button grows in a moment after the words: a player taps it once it is there.
    lesson = page.wait_for("the tutorial's first words and its next button",
                           lambda s: s.get("screen") == "Tutorial" and s.get("texts", {}).get("dialogue") and
                           s.get("tutorial", {}).get("nextButton") == "shown", 30)
    page.shot("2-tutorial")
    page.tap("button NextButton")
    page.wait_for("the next tutorial line",
                  lambda s: s.get("texts", {}).get("dialogue") not in (None, lesson["texts"]["dialogue"]), 10)
    page.tap("button PauseButton")
    page.wait_for("the pause popup", lambda s: "PopUps/PausePopup" in s.get("popups", []))
    page.tap("button MenuButton")
    page.wait_screen("Menu")

    # Play, then the chef carousel: a swipe turns it, Cook! starts the run.
    page.tap("button PlayButton")
    hub = page.wait_screen("Hub")
    page.shot("3-carousel")
    before = hub["texts"]["selectedName"]
    page.swipe(WIDTH * 0.8, HEIGHT * 0.45, WIDTH * 0.2, HEIGHT * 0.45)
    turned = page.wait_for("the carousel to turn", lambda s: s["texts"].get("selectedName") != before, 10)
    page.swipe(WIDTH * 0.2, HEIGHT * 0.45, WIDTH * 0.8, HEIGHT * 0.45)
    page.wait_for("the carousel to turn back", lambda s: s["texts"].get("selectedName") == before, 10)
    page.wait_for("the carousel to settle", lambda s: s["texts"].get("selectedLocked") == "no", 10)
    page.tap("button SelectButton")
    game = page.wait_screen("Game")
    page.shot("4-game")

    # Moves by touch: each tap on a card next to the chef moves the chef onto it.
    page.js("tobberly.resetFrameStats()")
    moves = 0
    for _ in range(3):
        snap = page.wait_quiet()
        if run_over(snap):
            break
        hero = snap["hero"]
        row, col = next(neighbours(hero["row"], hero["col"]))
        page.tap(f"card {row} {col}")
        if not run_over(wait_move(page, hero)):
            moves += 1
    page.check(moves >= 2, f"only {moves} moves by touch went through")
    figures["frames_in_play"] = page.js("return tobberly.frameStats()")
    page.shot("5-after-moves")

    # Moves by flick: a flick from the chef's card is the arrow of its longer axis.
    flicks = 0
    for _ in range(3):
        snap = page.wait_quiet()
        if run_over(snap):
            break
        hero = snap["hero"]
        row, col = next(neighbours(hero["row"], hero["col"]))
        x1, y1 = page.locate(f"card {hero['row']} {hero['col']}")
        x2, y2 = page.locate(f"card {row} {col}")
        page.flick(x1, y1, x2, y2)
        moved = wait_move(page, hero, health_counts=False)
        if run_over(moved):
            break
        page.check((moved["hero"]["row"], moved["hero"]["col"]) == (row, col),
                   f"a flick from {hero['row']} {hero['col']} towards {row} {col} took the chef to "
                   f"{moved['hero']['row']} {moved['hero']['col']}")
        flicks += 1
    page.check(flicks >= 2, f"only {flicks} flicks went through")

    # Hiding the page (another tab, the home screen) pauses the run; closing the pause popup goes
    # on with it, to its end.
    snap = page.wait_quiet()
    if not run_over(snap):
        hidden_page_stops(page)
        page.wait_for("the pause popup", lambda s: "PopUps/PausePopup" in s.get("popups", []), 10)
        page.shot("6-pause")
        page.tap("button CloseButton")
        page.wait_for("the run to go on", lambda s: not s.get("popups"), 10)
    results = run_to_results(page, figures)
    page.shot("7-results")
    # The results name the run's score, and the profile keeps it as the best.
    page.check(results["profile"]["highestScore"] == results["reward"]["score"] > 0,
               f"the run's score {results['reward']['score']} is not the profile's best "
               f"{results['profile']['highestScore']}")
    page.tap("button MenuButton")
    leaderboards(page, results["profile"]["highestScore"])
    page.tap("button BackButton")
    menu = page.wait_screen("Menu")
    http_contract(page)
    # A switch the player sets is saved at once: sound off by a tap quicker than a frame.
    sound = menu["settings"].get("sound_enabled")
    page.quick_tap("button SoundButton")
    return page.wait_for("the sound switch to flip", lambda s: s["settings"].get("sound_enabled") not in (None, sound))


def run_over(snap):
    return snap.get("dead") or snap.get("popups")


def wait_move(page, hero, health_counts=True):
    """After a move was asked for: the snapshot once the chef left its card, lost health (a
    hazard or a guest left hungry strike before the chef steps) or the run stopped (a popup)."""
    return page.wait_for("the chef to move", lambda s: (s["hero"]["row"], s["hero"]["col"]) != (hero["row"], hero["col"])
                         or (health_counts and s["hero"]["health"] != hero["health"]) or run_over(s), 10)


def choose_move(snap):
    """The neighbour that ends the run soonest: a hazard, then a guest the chef cannot serve
    (each costs a health), then the first card."""
    hero = snap["hero"]
    cards = {(c["row"], c["col"]): c for c in snap["cards"]}

    def cost(at):
        card = cards.get(at, {})
        if card.get("entity") == "Hazard":
            return 0
        if card.get("entity") == "Guest":
            served = all(hero["food"].get(line["food"], 0) >= line["amount"] for line in card.get("order", []))
            return 2 if served else 1
        return 3
    return min(neighbours(hero["row"], hero["col"]), key=cost)


def run_to_results(page, figures, seconds=300):
    """Plays by touch until the chef's health is gone and the results popup is up."""
    deadline = time.monotonic() + seconds
    moves = 0
    while time.monotonic() < deadline:
        snap = page.wait_for("the board to settle or the run to end",
                             lambda s: s.get("busy", 0) == 0 or s.get("dead") or s.get("popups"), 30)
        if snap.get("dead") or "PopUps/ResultsPopup" in snap.get("popups", []):
            figures["moves_to_results"] = moves
            return page.wait_for("the results popup", lambda s: s.get("popups") == ["PopUps/ResultsPopup"]
                                 and s.get("texts", {}).get("resultsTitle"), 30)
        page.check(not snap.get("popups"), f"a popup in the run: {snap.get('popups')}")
        row, col = choose_move(snap)
        page.tap(f"card {row} {col}")
        wait_move(page, snap["hero"])
        moves += 1
    raise Failed(f"the run did not end in {seconds} s ({moves} moves)")


def leaderboards(page, best):
    """From the carousel, the leaderboards: opening them posts the player's best and lists it;
    a new name typed on the page's keyboard goes to the board as well."""
    page.wait_screen("Hub")
    page.tap("button LeaderboardButton")
    listed = page.wait_for(f"the board to list the best score {best}",
                           lambda s: f":{best}" in s.get("texts", {}).get("rows", ""), 30)
    page.check(listed["texts"].get("rank") == "#1" and listed["texts"].get("error") == "hidden",
               f"the board shows {listed['texts']}")
    page.shot("8-leaderboard")
    time.sleep(2.1)  # a board takes three requests within 2 s
    page.tap("button NameButton")
    page.wait_for("the name field to have the page's keyboard", lambda s: page.js(
        "return document.activeElement && document.activeElement.tagName === 'INPUT'"), 10)
    # What the phone's keyboard types into the focused field of the page.
    page.driver.execute_cdp_cmd("Input.insertText", {"text": "Mei"})
    time.sleep(0.5)
    page.tap("button SubmitButton")
    renamed = page.wait_for("the new name on the board", lambda s: f"Mei:{best}" in s.get("texts", {}).get("rows", ""), 30)
    page.check(renamed["settings"].get("playerName") == "Mei", f"the name is not kept: {renamed['settings']}")
    page.shot("9-leaderboard-renamed")
    page.tap("button CloseButton")
    page.wait_for("the leaderboards to close", lambda s: not s.get("popups"), 10)


class BoardStandIn(http.server.BaseHTTPRequestHandler):
    """A loopback server answering like a board server would, open to the page's origin."""

    def do_GET(self):
        status, body = {"/ok": (200, b'{"rows": []}'), "/missing": (404, b"no such board")}.get(self.path, (500, b"?"))
        self.send_response(status)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def http_contract(page):
    """The game's HTTP client in the browser: any HTTP answer is an answer (4xx included, with
    its body); no answer at all is a network error that says why."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), BoardStandIn)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    try:
        cases = [
            ("an answer", f"{base}/ok", {"networkError": False, "status": 200, "body": '{"rows": []}'}),
            ("a 404 with its body", f"{base}/missing", {"networkError": False, "status": 404, "body": "no such board"}),
            ("nobody listening", f"http://127.0.0.1:{free_port()}/lb/", {"networkError": True, "status": 0}),
            ("not http", "ftp://127.0.0.1/lb/", {"networkError": True, "status": 0}),
        ]
        for what, url, wanted in cases:
            got = page.driver.execute_async_script(
                "var done = arguments[arguments.length - 1]; tobberly.httpGet(arguments[0]).then(done);", url)
            for key, value in wanted.items():
                page.check(got.get(key) == value, f"HTTP {what}: {key} is {got.get(key)!r}, not {value!r} ({got})")
            if wanted["networkError"]:
                page.check(got.get("error"), f"HTTP {what}: a network error without a reason ({got})")
    finally:
        server.shutdown()
        server.server_close()


def hidden_page_stops(page):
    """A hidden page draws no frames and stores the data; shown again, it goes on, and a run
    that was going on waits in its pause popup."""
    set_hidden = ("Object.defineProperty(document, 'hidden', {value: arguments[0], configurable: true});"
                  "Object.defineProperty(document, 'visibilityState', {value: arguments[0] ? 'hidden' : 'visible',"
                  " configurable: true}); document.dispatchEvent(new Event('visibilitychange'));")
    copies = page.js("return tobberly.storage().copies")
    page.js(set_hidden, True)
    time.sleep(0.3)
    frames = page.js("return tobberly.frameStats().frames")
    time.sleep(1.0)
    page.check(page.js("return tobberly.frameStats().frames") == frames, "frames went on while the page was hidden")
    page.wait_for("the data to be stored on hiding", lambda s: page.js("return tobberly.storage().copies") > copies, 10)
    page.js(set_hidden, False)
    page.wait_for("frames to go on", lambda s: page.js("return tobberly.frameStats().frames") > frames, 10)


def reload_keeps_profile(page, before):
    """Saved data survives a reload: it went to IndexedDB, not only to memory."""
    page.wait_for("the saves to reach storage", lambda s: not page.js("return tobberly.storage().busy"), 10)
    storage = page.js("return tobberly.storage()")
    page.check(storage["copies"] > 0 and storage["failed"] == 0, f"saves not stored: {storage}")
    page.driver.refresh()
    after = page.wait_screen("Menu", 60)
    page.check(after.get("settings") == before.get("settings"),
               f"settings lost on reload: {after.get('settings')} != {before.get('settings')}")
    page.check(after.get("profile") == before.get("profile"),
               f"profile lost on reload: {after.get('profile')} != {before.get('profile')}")
    # A second start no longer goes to the tutorial.
    time.sleep(1.5)
    page.check(page.snapshot()["screen"] == "Menu", "the reloaded game started the tutorial again")
    page.shot("10-menu-after-reload")


def offline(page):
    """The service worker keeps every file: the page starts with the server gone."""
    page.wait_for("the service worker", lambda s: page.js(
        "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 20)


FLOOR_PAGE = """<!doctype html><meta name=viewport content="width=device-width,initial-scale=1">
<body style=margin:0><canvas id=c style="width:100vw;height:100vh;display:block"></canvas><script>
var c = document.getElementById('c'); c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
var gl = c.getContext('webgl'); var times = []; var last = 0;
function frame(t) { if (last) times.push(t - last); last = t; gl.clearColor(Math.random(), 0.5, 0.3, 1);
  gl.clear(gl.COLOR_BUFFER_BIT); if (times.length < 120) requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script>"""


def floor_interval(page):
    """The frame interval of a page that only clears a canvas of the same size: what this
    browser, on this machine, gives any page (the floor the game's figure compares with)."""
    page.driver.get("data:text/html;charset=utf-8," + FLOOR_PAGE)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and page.js("return times.length") < 120:
        time.sleep(0.2)
    times = sorted(page.js("return times"))
    return {"median": times[len(times) // 2], "p95": times[int(len(times) * 0.95)], "frames": len(times)}


def start_board(exe, directory, page_origin):
    """The real board server on a free loopback port, its boards in `directory`; pages of
    `page_origin` may read it directly. Its process and base address."""
    process = subprocess.Popen([exe, "--listen", "127.0.0.1:0", "--store", f"sqlite:{directory}/boards.sqlite3",
                                "--allow-origin", page_origin], stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if "listening on " not in line:
        process.kill()
        raise Failed(f"the board server did not start: {line!r}")
    return process, line.split("listening on ")[1].split()[0].removesuffix("/lb/")


def board_from_another_origin(page, board):
    """The board server answers the page from its own origin when it allows the page's origin
    (the page at ?board=URL): the browser lets the page read the answer."""
    got = page.driver.execute_async_script(
        "var done = arguments[arguments.length - 1]; tobberly.httpGet(arguments[0]).then(done);", board + "/lb/")
    page.check(got.get("networkError") is False and got.get("status") == 200 and got.get("body") == "ok\n",
               f"the board server at {board} refused the page's origin: {got}")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    page_dir = Path(sys.argv[1]).resolve()
    board_exe = sys.argv[2]
    shots = Path(sys.argv[3] if len(sys.argv) == 4 else tempfile.mkdtemp(prefix="tobberly-web-"))
    shots.mkdir(parents=True, exist_ok=True)
    if not (page_dir / "index.html").is_file():
        sys.exit(f"browser_test: no page in {page_dir} (run scripts/web.sh)")
    if not os.access(board_exe, os.X_OK):
        sys.exit(f"browser_test: no board server at {board_exe}")
    port = free_port()
    origin = f"http://127.0.0.1:{port}"
    boards_dir = tempfile.mkdtemp(prefix="tobberly-web-boards-")
    profile = tempfile.mkdtemp(prefix="tobberly-chromium-")
    board, server, driver, page = None, None, None, None
    figures = {}
    try:
        board, board_url = start_board(board_exe, boards_dir, origin)
        server = subprocess.Popen([sys.executable, str(ROOT / "web" / "serve.py"), "--directory", str(page_dir),
                                   "--host", "127.0.0.1", "--port", str(port), "--board", board_url])
        driver = start_browser(profile)
        page = Page(driver, f"{origin}/index.html?seed={SEED}", shots)
        menu = play(page, figures)
        board_from_another_origin(page, board_url)
        reload_keeps_profile(page, menu)
        offline(page)
        server.terminate()
        server.wait(5)
        page.driver.refresh()
        page.wait_screen("Menu", 60)
        page.shot("11-offline")
        figures["floor_interval_ms"] = floor_interval(page)
        play_ms = figures["frames_in_play"]["intervalMs"]["median"]
        figures["play_to_floor_interval"] = round(play_ms / figures["floor_interval_ms"]["median"], 2)
        print(f"browser test: {page.checks} checks held; screenshots in {shots}")
        print("figures: " + json.dumps(figures))
        return 0
    except Failed as failure:
        print(f"browser test FAILED: {failure}", file=sys.stderr)
        if page:
            page.shot("failure")
            for entry in driver.get_log("browser")[-40:]:
                print("  console: " + entry["message"][:300], file=sys.stderr)
        return 1
    finally:
        if driver:
            driver.quit()
        for process in (server, board):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(boards_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
