#!/usr/bin/python3
"""The browser page in a real headless Chromium, driven as a user drives it.

The page is served on 127.0.0.1 by this test and held to the desktop
program: the controls' places and tab order to the window's own
(morvena_form_layout), every press's pixels and fault texts to the same
presses run natively (morvena_press_replay) and, from a fresh surface, to
morvena-cli's picture; after the four presses the window's test drives too,
the analysis's words and plots (or the sentence in their place) and the
motion's note to the same replay's. It also checks the fault dialog's focus, the
surface's description, the surface's menu from the keyboard (the exact
solution drawn as morvena-cli --exact draws it, and the saved CSV, JSON and
SVG the bytes morvena-cli writes, the PNG the surface's pixels), the starts
in one mode, a link's start values (read from the address and pressed once,
a bad one said, "Copy link" there and back) and the README's line that
embeds the page in another site, that nothing is fetched from anywhere
else, that the console stays clean, and that the page still works once the
server is gone.

The accessibility checker axe-core (from npm, scripts/test-web installs it
under build/npm/) is loaded into the page by this test only, never by the
site, and must report no violation with the form, the menu, the analysis
and the motion open.

Usage: page_test.py SITE_DIR FORM_LAYOUT_TOOL PRESS_REPLAY_TOOL MORVENA_CLI AXE_SCRIPT
                    [--shuffle SEED] [TEST...]
"""
import functools
import http.server
import json
import random
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.wait import WebDriverWait

SITE, FORM_LAYOUT, PRESS_REPLAY, CLI, AXE = (None,) * 5
FIELDS = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"]  # k m1 m2 l x1 v1 x2 v2 t
INITIAL = ["10", "1000", "1000", "100", "5", "0", "0", "0", "100"]

# The presses the window's test drives too (window_replay): the initial run,
# a step of 0 (no plots over time), m1 = 0 (a fault in the model), a step
# beyond the stable limit, one so long that only the picture faults, masses
# of opposite signs (no modes to plot) and a start at rest (no energy to
# drift from).
FRONT_END_PRESSES = [
    INITIAL,
    ["10", "1000", "1000", "100", "5", "0", "0", "0", "0"],
    ["10", "0", "1000", "100", "5", "0", "0", "0", "100"],
    ["10", "1000", "1000", "100", "5", "0", "0", "0", "366"],
    ["10", "1000", "1000", "100", "5", "0", "0", "0", "1000"],
    ["10", "1000", "-1000", "100", "5", "0", "0", "0", "100"],
    ["10", "1000", "1000", "100", "0", "0", "0", "0", "100"],
]

# Presses one after another on one page: runs that complete, a fault in the
# model (nothing drawn), a fault while drawing (the pen keeps the trace's
# colour for the next press), and runs after both.
PRESSES = [
    INITIAL,
    ["10", "1000", "1000", "0", "5", "0", "0", "0", "100"],       # l = 0: division by zero
    ["10", "1000", "1000", "100", "5", "0", "-5", "0", "100"],
    ["10", "1000", "1000", "100", "5", "0", "0", "0", "1000"],    # the red trace leaves the pixel range
    INITIAL,                                                      # drawn from the red pen left behind
    [" 7", "$1F", "0x20", "abc", "-3", "12", "4", "-9", "40"],    # texts read as the window reads them
    ["10", "1000", "1000", "100", "5", "0", "0", "0", "366"],     # a step too long: growth
]


class Server:
    """The site's folder over HTTP on 127.0.0.1, in this process. `held`
    names files answered only once the test calls release() (or the server
    stops), `missing` files answered with 404."""

    def __init__(self, folder, held=(), missing=(), port=0):
        self.released = threading.Event()
        released = self.released

        class QuietHandler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            # The browser asks again for every file, as a server of a site
            # under work has it do: left to guess (Last-Modified and no
            # Cache-Control) it keeps a file for a tenth of its age without
            # asking, so what a test saw depended on how long ago the site
            # was built, and an earlier test's 404 for the worker stood in
            # for the next server's new worker.
            def end_headers(self):
                self.send_header("Cache-Control", "no-cache")
                super().end_headers()

            def do_GET(self):
                name = self.path.split("?")[0].rsplit("/", 1)[-1]
                if name in held:
                    released.wait()
                if name in missing:
                    self.send_error(404)
                    return
                super().do_GET()

        self.httpd = ConnectionClosingServer(("127.0.0.1", port), functools.partial(QuietHandler, directory=folder))
        self.url = f"http://127.0.0.1:{self.httpd.server_port}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def release(self):
        self.released.set()

    def stop(self):
        self.released.set()
        self.httpd.shutdown()
        self.httpd.server_close()
        self.httpd.close_connections()


class ConnectionClosingServer(http.server.ThreadingHTTPServer):
    """A server that, once stopped, also closes the connections it took: the
    browser opens connections ahead and keeps them idle, and a request sent
    on one later would be answered from the folder of a server that is gone
    (a 404 from the last one, where a new server holds the port)."""

    def __init__(self, *args):
        self.connections = set()
        super().__init__(*args)

    def process_request(self, request, client_address):
        self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        self.connections.discard(request)
        super().shutdown_request(request)

    def close_connections(self):
        for connection in list(self.connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


class HangingServer:
    """A server that takes every connection on the port and never answers."""

    def __init__(self, port):
        self.socket = socket.socket()
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(("127.0.0.1", port))
        self.socket.listen(64)
        self.held = []
        threading.Thread(target=self.hold, daemon=True).start()

    def hold(self):
        while True:
            try:
                self.held.append(self.socket.accept()[0])
            except OSError:
                return

    def stop(self):
        self.socket.shutdown(socket.SHUT_RDWR)  # ends the accept waiting in the other thread
        self.socket.close()
        for connection in self.held:
            connection.close()


def ppm_pixels(data):
    """The RGB bytes of a binary PPM."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    return fields[1:3], data[at + 1:]


def start_chrome(downloads, arguments=(), prefs=None):
    """A headless Chromium that lets the page fetch from 127.0.0.1 only and
    saves downloads into `downloads`."""
    options = Options()
    options.add_argument("--headless=new")
    options.add_argument("--no-sandbox")  # the test command runs as root
    options.add_argument("--disable-dev-shm-usage")  # a container's /dev/shm is small
    options.add_argument("--window-size=800,600")
    # Nothing may come from anywhere but the test's own server.
    options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1")
    for argument in arguments:
        options.add_argument(argument)
    if prefs:
        options.add_experimental_option("prefs", prefs)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


class PageDriving:
    """What a user does on the page, for the test classes that drive one
    (each has a `driver` and a `downloads` folder)."""

    @classmethod
    def wait_until_ready(cls, seconds=10):
        for _ in range(int(seconds / 0.05)):
            if cls.driver.execute_script("return document.body && document.body.dataset.ready") == "true":
                return
            time.sleep(0.05)
        raise AssertionError("the page did not become ready")

    def wait_for(self, condition, what, seconds=10):
        """Waits until `condition()` holds, asking again and again, at most
        `seconds`; returns its value, or fails saying `what` (a text, or a
        function that words it then) did not happen."""
        try:
            return WebDriverWait(self.driver, seconds, poll_frequency=0.05).until(lambda _: condition())
        except TimeoutException:
            self.fail(f"{what() if callable(what) else what}: not within {seconds} s")

    def let_the_page_run(self, milliseconds):
        """Waits until the page has run for `milliseconds` of its own clock
        and painted a frame after that: every timer the page set to fire
        sooner has fired, and its frame loop (the motion's) has painted.
        What must not happen is checked after it."""
        self.driver.set_script_timeout(30)
        self.driver.execute_async_script("""
            const [milliseconds, done] = arguments;
            setTimeout(() => requestAnimationFrame(() => done()), milliseconds);""", milliseconds)

    def clipboard_types(self):
        """The types the clipboard holds."""
        self.driver.set_script_timeout(10)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.read().then((items) => done(items.flatMap((item) => item.types)), () => done([]));""")

    def clear_clipboard(self):
        """Leaves an empty text on the clipboard."""
        self.driver.set_script_timeout(10)
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; navigator.clipboard.writeText('').then(done, done);")

    def wait_for_the_worker(self):
        """Waits until the site's service worker controls the page: it takes
        over the page that registered it once it has kept every file."""
        self.wait_for(lambda: self.driver.execute_script("return !!navigator.serviceWorker.controller"),
                      "the service worker controls the page")

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def canvas_pixels(self):
        rgba = self.driver.execute_script(
            "return Array.from(document.getElementById('Image1').getContext('2d')"
            ".getImageData(0, 0, 400, 400).data);")
        return bytes(v for i, v in enumerate(rgba) if i % 4 != 3)

    def press(self, texts):
        """Types the texts into the fields and presses the button; returns the
        fault dialog's text, or None when no dialog opened."""
        for name, text in zip(FIELDS, texts):
            field = self.by_id(name)
            field.clear()
            field.send_keys(text)
        button = self.by_id("Button1")
        button.click()
        if not self.driver.execute_script("return document.getElementById('ErrorBox').open"):
            return None
        message = self.by_id("ErrorBoxText").text
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "ErrorBoxOk")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertFalse(self.driver.execute_script("return document.getElementById('ErrorBox').open"))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Button1",
                         "the focus goes back where it was")
        return message

    def form_places(self):
        """Every control's rectangle in the form, as the window's layout gives
        them: left and top from the form's corner, width and height."""
        return self.driver.execute_script("""
            const form = document.getElementById('Form1').getBoundingClientRect();
            const places = {};
            for (const e of document.querySelectorAll('#Form1 > [id]')) {
              const r = e.getBoundingClientRect();
              places[e.id] = [r.left - form.left, r.top - form.top, r.width, r.height];
            }
            return places;""")

    def page_scrolls_sideways(self):
        return self.driver.execute_script(
            "const e = document.documentElement; return e.scrollWidth > e.clientWidth;")

    def is_open(self, dialog):
        return self.driver.execute_script(f"return document.getElementById('{dialog}').open")

    def open_menu_and_choose(self, item):
        """Opens the surface's menu with Shift+F10 and chooses `item` with the
        arrow keys and Enter."""
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        self.assertFalse(self.by_id("PlotMenu").get_attribute("hidden"))
        for _ in range(12):
            if self.driver.switch_to.active_element.get_attribute("id") == item:
                break
            ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), item)
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()

    def save_through_menu(self, item, name, title=None):
        """Saves through the menu's save box under `name`; returns the bytes."""
        saved = Path(self.downloads, name)
        saved.unlink(missing_ok=True)
        self.open_menu_and_choose(item)
        if title is not None:
            self.assertEqual(self.by_id("SaveBoxTitle").text, title)
        field = self.by_id("SaveName")
        self.assertEqual(self.driver.switch_to.active_element, field)
        field.clear()
        field.send_keys(name, Keys.ENTER)
        return self.downloaded(saved)

    def downloaded(self, saved):
        """The bytes of a download once it is complete. The browser holds the
        name with an empty file as the download starts, writes the bytes under
        a name of its own (.crdownload) and renames that onto the name when the
        last byte is there: the file is whole once it is not empty. (Every
        file the page saves has bytes; one saved empty fails here.)"""
        def whole():
            return saved.exists() and saved.stat().st_size > 0

        def folder():
            sizes = []
            for p in Path(self.downloads).iterdir():
                try:
                    sizes.append((p.name, p.stat().st_size))
                except FileNotFoundError:  # a name of the browser's own, renamed meanwhile
                    pass
            return sorted(sizes)

        self.wait_for(whole, lambda: f"{saved.name} saved with its bytes (the downloads folder holds {folder()})",
                      seconds=20)
        return saved.read_bytes()

    def analysis_rows(self):
        """The analysis table's figures: each name, value and meaning."""
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#AnalysisFigures tbody tr'), (row) => [
              row.cells[0].querySelector('span').textContent, row.cells[1].textContent,
              row.cells[0].querySelector('.figure-meaning').textContent]);""")

    def analysis_lines(self):
        """The analysis as morvena-cli --report prints it: its figures and
        remarks, one a line, word for word."""
        remarks = self.by_id("AnalysisRemarks").get_attribute("textContent")
        return [f"{name}: {value}" for name, value, _ in self.analysis_rows()] + [r for r in remarks.split("\n") if r]

    def cli_pixels(self, *options):
        return ppm_pixels(subprocess.run([CLI, *options, "--ppm", "-"], capture_output=True, check=True).stdout)[1]

    def analysis_plot_pixels(self, name):
        rgba = self.driver.execute_script(
            f"const c = document.getElementById('{name}');"
            "return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);")
        return bytes(v for i, v in enumerate(rgba) if i % 4 != 3)

    def axe_violations(self):
        self.driver.execute_script(Path(AXE).read_text())
        self.driver.set_script_timeout(60)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then((result) => done(result.violations.map(
                (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)));""")


class PageTest(PageDriving, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = start_chrome(cls.downloads)
        cls.layout = json.loads(subprocess.run([FORM_LAYOUT], capture_output=True, check=True, text=True).stdout)
        cls.open_page()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    @classmethod
    def open_page(cls):
        cls.driver.get(cls.server.url + "index.html")
        cls.wait_until_ready()

    def test_01_controls_sit_where_the_window_has_them(self):
        self.open_page()
        places = self.form_places()
        for name, rectangle in self.layout["controls"].items():
            self.assertEqual(places.get(name), rectangle, name)
        texts = {n: self.by_id(n).get_attribute("value") for n in FIELDS}
        self.assertEqual([texts[n] for n in FIELDS], INITIAL)
        self.assertEqual(self.by_id("Button1").text, "Rataj")

    def test_02_tab_order_is_the_windows_and_selects_the_field(self):
        self.open_page()
        self.by_id("Edit1").click()
        reached = ["Edit1"]
        for _ in range(len(self.layout["tab_order"]) - 1):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.append(self.driver.switch_to.active_element.get_attribute("id"))
        self.assertEqual(reached, self.layout["tab_order"])
        selection = self.driver.execute_script(
            "const e = document.activeElement; return [e.selectionStart, e.selectionEnd, e.value.length];")
        self.assertEqual(selection[0:2], [0, selection[2]], "a field reached by Tab has all its text selected")

    def test_03_every_press_draws_the_pixels_the_program_draws(self):
        self.open_page()
        self.assertEqual(set(self.canvas_pixels()), {255}, "the surface is white before the first press")
        with tempfile.TemporaryDirectory() as folder:
            replayed = subprocess.run([PRESS_REPLAY, folder], input="".join("\t".join(p) + "\n" for p in PRESSES),
                                      capture_output=True, check=True, text=True).stdout.splitlines()
            for n, texts in enumerate(PRESSES, start=1):
                with self.subTest(press=n, texts=texts):
                    message = self.press(texts)
                    self.assertEqual(message or "ok", replayed[n - 1])
                    size, expected = ppm_pixels(Path(folder, f"{n}.ppm").read_bytes())
                    self.assertEqual(size, [b"400", b"400"])
                    self.assertEqual(self.canvas_pixels(), expected)
        # The faults, in the window's words.
        self.assertEqual(replayed[1], "Floating point division by zero.")
        self.assertEqual(replayed[3], "Invalid floating point operation.")

    def test_04_a_press_on_a_fresh_page_is_morvena_clis_picture(self):
        for texts in (INITIAL, PRESSES[2], PRESSES[6]):
            with self.subTest(texts=texts):
                self.open_page()
                self.assertIsNone(self.press(texts))
                options = [f"--{name}={text}" for name, text in
                           zip(["k", "m1", "m2", "l", "x1", "v1", "x2", "v2", "t"], texts)]
                picture = subprocess.run([CLI, *options, "--ppm", "-"], capture_output=True, check=True).stdout
                self.assertEqual(self.canvas_pixels(), ppm_pixels(picture)[1])

    def test_05_the_surface_describes_the_last_press_politely(self):
        self.open_page()
        description = self.by_id("plot-description")
        self.assertEqual(description.get_attribute("aria-live"), "polite")
        self.assertEqual(description.get_attribute("textContent"), "No run has been made yet.")
        self.press(INITIAL)
        self.assertTrue(description.get_attribute("textContent").startswith("x1 and x2 over 100 steps of 100 ms"))
        self.press(PRESSES[1])
        self.assertEqual(description.get_attribute("textContent"),
                         "The last run ended with a fault: Floating point division by zero.")
        self.assertEqual(self.by_id("Image1").get_attribute("aria-describedby"), "plot-description")
        # A field holds text of any length, and the page takes it whole: ten
        # million letters are read as 0, as the window reads them.
        self.press(INITIAL)
        self.driver.execute_script("document.getElementById('Edit1').value = 'x'.repeat(10000000);")
        self.by_id("Button1").click()
        self.assertTrue(description.get_attribute("textContent").startswith("x1 and x2 over 100 steps"))
        for name in FIELDS:
            self.assertRegex(self.by_id(name).get_attribute("aria-label"), r"^\w+, ")

    def test_06_the_menu_by_keyboard(self):
        self.open_page()
        menu = self.by_id("PlotMenu")
        roles = [e.get_attribute("role") for e in menu.find_elements(By.CSS_SELECTOR, "li")]
        self.assertEqual(roles, ["menuitem", "menuitemcheckbox", "separator", "menuitem", "menuitem", "menuitem",
                                 "menuitem", "separator", "menuitem", "menuitem", "menuitem"])
        self.assertEqual(self.by_id("MenuSaveData").get_attribute("aria-disabled"), "true",
                         "no data before a run has completed")
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(self.by_id("MenuSaveData").get_attribute("title"),
                         "There is no data to save yet: the model has completed no run. Press Rataj first.")
        self.by_id("Edit4").click()
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "MenuAnalysis")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(menu.get_attribute("hidden"), "true")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Edit4")

    def test_07_show_exact_solution_redraws_as_morvena_cli_draws_it(self):
        self.open_page()
        self.press(PRESSES[6])
        options = ["--t=366"]
        plain = subprocess.run([CLI, *options, "--ppm", "-"], capture_output=True, check=True).stdout
        exact = subprocess.run([CLI, *options, "--exact", "--ppm", "-"], capture_output=True, check=True).stdout
        self.open_menu_and_choose("MenuExact")
        self.assertEqual(self.by_id("MenuExact").get_attribute("aria-checked"), "true")
        self.assertEqual(self.canvas_pixels(), ppm_pixels(exact)[1])
        self.open_menu_and_choose("MenuExact")
        self.assertEqual(self.canvas_pixels(), ppm_pixels(plain)[1])

    def test_08_saved_files_are_the_programs_bytes(self):
        self.open_page()
        self.press(PRESSES[2])
        options = ["--x2=-5"]
        program = lambda *more: subprocess.run([CLI, *options, *more], capture_output=True, check=True).stdout
        self.assertEqual(self.save_through_menu("MenuSaveData", "run.csv"), program("--format", "csv"))
        self.assertEqual(self.save_through_menu("MenuSaveData", "run.json"), program("--format", "json"))
        self.assertEqual(self.save_through_menu("MenuSavePicture", "plot.svg"), program("--svg", "-"))
        png = self.save_through_menu("MenuSavePicture", "plot.png")
        self.assertTrue(png.startswith(b"\x89PNG"))
        as_ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png, capture_output=True,
                                check=True).stdout
        self.assertEqual(ppm_pixels(as_ppm)[1], self.canvas_pixels())
        # After a press that faulted the data is the last completed run's, and
        # the box's title says so.
        self.press(PRESSES[1])
        title = ("Save data of the last completed run, not of the press that faulted "
                 "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = -5, v2 = 0, t = 100)")
        self.assertEqual(self.save_through_menu("MenuSaveData", "after.json", title), program("--format", "json"))
        # A run whose picture faults went through the model: the data is its
        # own, and the box says why the picture is missing.
        self.press(PRESSES[3])
        title = ("Save data of the last run, whose picture could not be drawn "
                 "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000)")
        grown = subprocess.run([CLI, "--t=1000", "--format", "csv"], capture_output=True, check=True).stdout
        self.assertEqual(self.save_through_menu("MenuSaveData", "grown.csv", title), grown)
        self.assertTrue(self.text_of("SaveBoxNote").startswith(
            "The picture of this run could not be drawn (Invalid floating point operation): the samples grew past "
            "what the plot can place"))

    def test_08a_a_closing_box_leaves_the_focus_where_the_next_key_put_it(self):
        """The browser fires a box's "close" a moment after it has closed; a
        key handled in between (Shift+F10, opening the menu) keeps the focus
        it gave, and the box gives it back only where nothing has taken it."""
        self.open_page()
        self.press(PRESSES[0])
        boxes = {
            "ErrorBox": "showFault('Floating point division by zero.')",
            "LinkBox": "copies.showLink(location.href)",
            "SaveBox": "askToSave(1)",
        }
        for box, opening in boxes.items():
            with self.subTest(box=box):
                self.by_id("Edit1").click()
                self.driver.execute_script(opening)
                self.wait_for(lambda: self.is_open(box), f"the {box} opens")
                # Closed and the menu asked for in one task, so that the close
                # event surely comes after the key.
                self.driver.execute_script(f"""
                    const box = document.getElementById('{box}');
                    window.boxClosed = false;
                    box.addEventListener('close', () => {{ window.boxClosed = true; }}, {{ once: true }});
                    box.close();
                    document.activeElement.dispatchEvent(
                        new KeyboardEvent('keydown', {{ key: 'F10', shiftKey: true, bubbles: true }}));""")
                self.wait_for(lambda: self.driver.execute_script("return window.boxClosed"),
                              f"the {box}'s close event")
                first_item = self.driver.execute_script("return menu.items()[0].id")
                self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), first_item)
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.wait_for(lambda: self.by_id("PlotMenu").get_attribute("hidden"), "Escape closes the menu")

    def test_09_the_analysis_follows_the_presses(self):
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuAnalysis")
        self.assertTrue(self.driver.execute_script("return document.getElementById('AnalysisWindow').open"))
        # The window's words, from the session both share.
        self.assertEqual(self.by_id("AnalysisStatus").text,
                         "The last completed run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, "
                         "x2 = 0, v2 = 0, t = 100:")
        report = subprocess.run([CLI, "--report"], capture_output=True, check=True, text=True).stdout
        self.assertEqual(self.analysis_lines(), report.splitlines())
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([PRESS_REPLAY, folder], input="\t".join(INITIAL) + "\n", capture_output=True,
                           check=True, text=True)
            for which, name in enumerate(["EnergyPlot", "DeviationPlot", "EnergySharesPlot", "ModeSwingsPlot"]):
                expected = ppm_pixels(Path(folder, f"1-analysis-{which}.ppm").read_bytes())[1]
                self.assertEqual(self.analysis_plot_pixels(name), expected, name)
        # With the exact solution shown, the modes' exact swings lie under theirs.
        plain = self.analysis_plot_pixels("ModeSwingsPlot")
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuExact")
        exact_swings = self.analysis_plot_pixels("ModeSwingsPlot")
        self.assertNotEqual(exact_swings, plain)
        self.assertIn(bytes([0xE0, 0xB0, 0xE0]), exact_swings, "mode 1's lighter shade")
        self.open_menu_and_choose("MenuExact")
        self.assertEqual(self.analysis_plot_pixels("ModeSwingsPlot"), plain)
        self.press(PRESSES[1])
        self.assertEqual(self.by_id("AnalysisStatus").text,
                         "The last run did not complete (Floating point division by zero), "
                         "so there is nothing to analyse. The length l is 0 cm: the period divides by it.")
        self.assertEqual(set(self.analysis_plot_pixels("EnergyPlot")), {255})
        self.assertFalse(self.by_id("AnalysisFigures").is_displayed(), "no table without figures")
        self.by_id("AnalysisWindow").send_keys(Keys.ESCAPE)
        self.assertFalse(self.driver.execute_script("return document.getElementById('AnalysisWindow').open"))

    def text_of(self, name):
        return self.by_id(name).get_attribute("textContent")

    def shown(self, name):
        return self.driver.execute_script(f"return !document.getElementById('{name}').hidden")

    def wait_for_text(self, name, expected):
        """Waits up to 10 s for the element's text to be `expected`; fails
        showing both where it is not."""
        try:
            WebDriverWait(self.driver, 10).until(lambda _: self.text_of(name) == expected)
        except TimeoutException:
            self.assertEqual(self.text_of(name), expected, name)

    def test_09a_the_front_ends_presses_show_the_windows_analysis_and_motion_note(self):
        """After each of the presses the analysis says, draws or puts a
        sentence in the plots' place, describes its plots, the motion notes
        and the line below the form gives the fault's cause, as the press
        oracle says: the same replay the window's test holds it to."""
        self.open_page()
        self.open_menu_and_choose("MenuAnalysis")
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuMotion")
        self.assertTrue(self.is_open("AnalysisWindow") and self.is_open("MotionWindow"))
        picture_top = self.by_id("MotionCanvas").rect["y"] - self.by_id("MotionWindow").rect["y"]
        plots = ["EnergyPlot", "DeviationPlot", "EnergySharesPlot", "ModeSwingsPlot"]
        said = []
        with tempfile.TemporaryDirectory() as folder:
            replayed = subprocess.run([PRESS_REPLAY, folder],
                                      input="".join("\t".join(p) + "\n" for p in FRONT_END_PRESSES),
                                      capture_output=True, check=True, text=True).stdout.splitlines()
            for n, texts in enumerate(FRONT_END_PRESSES, start=1):
                with self.subTest(press=n, texts=texts):
                    self.assertEqual(self.press(texts) or "ok", replayed[n - 1])
                    words = json.loads(Path(folder, f"{n}-words.json").read_text())
                    said.append(words)
                    self.wait_for_text("AnalysisStatus", words["heading"])
                    self.wait_for_text("MotionNote", words["motionNote"])
                    self.assertEqual(self.text_of("FaultCause"), words["faultCause"])
                    # The note moves the picture nowhere.
                    self.assertEqual(self.by_id("MotionCanvas").rect["y"] - self.by_id("MotionWindow").rect["y"],
                                     picture_top)
                    self.assertEqual(self.analysis_rows(), words["figures"])
                    self.assertEqual(self.by_id("AnalysisFigures").is_displayed(), words["figures"] != [])
                    self.assertEqual(self.text_of("AnalysisRemarks"), words["remarks"])
                    self.assertEqual(self.text_of("AnalysisNoPlots"), words["noPlots"])
                    self.assertEqual(self.shown("AnalysisNoPlots"), words["noPlots"] != "")
                    for which, name in enumerate(plots):
                        plot = words["plots"][which]
                        drawn = words["noPlots"] == "" and plot["note"] == ""
                        self.assertEqual(self.by_id(name).is_displayed(), drawn, name)
                        self.assertEqual(self.text_of(f"{name}Caption"), plot["caption"], name)
                        self.assertEqual(self.by_id(f"{name}Note").is_displayed(),
                                         words["noPlots"] == "" and plot["note"] != "", name)
                        self.assertEqual(self.text_of(f"{name}Note"), plot["note"], name)
                        # Described in words to a screen reader.
                        self.assertEqual(self.driver.execute_script(
                            f"return document.getElementById(document.getElementById('{name}')"
                            ".getAttribute('aria-describedby')).textContent"), plot["description"], name)
                        expected = ppm_pixels(Path(folder, f"{n}-analysis-{which}.ppm").read_bytes())[1]
                        self.assertEqual(self.analysis_plot_pixels(name), expected, name)
        # The window's t = 0 sentence, and its note after the failed press.
        self.assertIn("nothing to plot over time", said[1]["noPlots"])
        self.assertEqual(said[2]["motionNote"],
                         "The last press failed (Floating point division by zero): this is still the last completed "
                         "run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 0.")
        # A fault's cause below the form; a picture that faults keeps its figures.
        self.assertEqual(said[2]["faultCause"],
                         "The mass m1 is 0 g: the spring's pull on the first pendulum divides by it.")
        self.assertIn("its picture could not be drawn (Invalid floating point operation)", said[4]["heading"])
        self.assertNotEqual(said[4]["figures"], [])
        self.assertIn("no mode coordinates to plot", said[5]["plots"][3]["note"])
        self.assertIn("no drift relative to it to plot", said[6]["plots"][0]["note"])

    def test_10b_exact_motion_is_switched_where_the_run_offers_it(self):
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuMotion")
        exact = self.by_id("MotionExact")
        self.wait_for(lambda: exact.is_enabled(), "the default run offers the exact motion")
        self.assertFalse(exact.is_selected())
        self.by_id("MotionWindow").send_keys("e")
        self.wait_for(lambda: self.driver.execute_script("return motion.state().exactShown"), "E switches it on")
        self.assertTrue(exact.is_selected())
        exact.click()
        self.wait_for(lambda: not self.driver.execute_script("return motion.state().exactShown"), "a click, off")
        self.assertFalse(exact.is_selected())
        self.by_id("MotionWindow").send_keys(Keys.ESCAPE)

    def motion_picture(self):
        return self.driver.execute_script(
            "const c = document.getElementById('MotionCanvas');"
            "return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join(',');")

    def test_10_the_motion_plays_pauses_and_steps(self):
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuMotion")
        # The motion shows its state from the page's next frame on.
        self.let_the_page_run(0)
        self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "true", "it plays when opened")
        first = self.motion_picture()
        self.wait_for(lambda: self.motion_picture() != first, "playing, the picture moves")
        self.by_id("MotionWindow").send_keys(" ")
        self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "false")
        paused = self.motion_picture()
        self.let_the_page_run(300)
        self.assertEqual(self.motion_picture(), paused, "paused, it stands still")
        sample_text = "return motion.state().picture.shapes.find((s) => s.place === 'topRight').text"
        sample = self.driver.execute_script(sample_text)
        self.by_id("MotionWindow").send_keys(Keys.ARROW_RIGHT)
        self.assertNotEqual(self.motion_picture(), paused)
        self.assertEqual(int(self.driver.execute_script(sample_text)[4:]), int(sample[4:]) + 1)
        self.by_id("MotionWindow").send_keys(Keys.ESCAPE)
        self.assertFalse(self.driver.execute_script("return document.getElementById('MotionWindow').open"))

    def test_10a_the_motion_paints_the_modules_picture_shape_by_shape(self):
        """The page paints the picture the session describes, the same one
        the window paints: each filled circle in its fill, and each outline
        the picture has (a bob's edge is darker than without it)."""
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuMotion")
        self.by_id("MotionWindow").send_keys(" ")  # paused, the picture stands still
        found = self.driver.execute_script("""
            const { picture } = motion.state();
            const paint = (shown) => {
              const canvas = document.createElement("canvas");
              canvas.width = motion.canvas.width;
              canvas.height = motion.canvas.height;
              const context = canvas.getContext("2d");
              paintMotionPicture(context, canvas.width, canvas.height, shown);
              return (x, y) => Array.from(context.getImageData(Math.floor(x), Math.floor(y), 1, 1).data.slice(0, 3));
            };
            const shown = paint(picture);
            const plain = paint({ ...picture, shapes: picture.shapes.map((s) =>
              s.shape === "circle" && s.fill ? { ...s, outline: null } : s) });
            const bobs = picture.shapes.filter((s) => s.shape === "circle" && s.fill && s.outline);
            const brightness = (rgb) => rgb.reduce((a, b) => a + b, 0);
            return {
              fills: picture.shapes.filter((s) => s.shape === "circle" && s.fill).map((s) =>
                [s.fill, shown(...s.centre)]),
              edges: bobs.map((s) => {
                const [x, y] = s.centre;
                const edge = Math.round(y + s.radius);
                return [edge - 1, edge].some((row) => brightness(shown(x, row)) < brightness(plain(x, row)));
              }),
            };""")
        self.assertEqual(len(found["fills"]), 4, "two bobs and two pivots")
        for fill, pixel in found["fills"]:
            self.assertEqual(f"rgb({pixel[0]}, {pixel[1]}, {pixel[2]})", fill)
        self.assertEqual(found["edges"], [True, True], "both bobs are outlined")

    def test_11_no_accessibility_violations(self):
        self.open_page()
        self.assertEqual(self.axe_violations(), [], "the form")
        self.press(INITIAL)
        self.open_menu_and_choose("MenuAnalysis")
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuMotion")
        self.assertEqual(self.axe_violations(), [], "the form after a press, with the analysis and the motion")
        self.by_id("Edit1").click()
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.axe_violations(), [], "the menu")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.press(PRESSES[1])  # leaves the fault box open
        self.by_id("Button1").click()
        self.assertTrue(self.driver.execute_script("return document.getElementById('ErrorBox').open"))
        self.assertEqual(self.axe_violations(), [], "the fault box")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()

    def test_12_nothing_comes_from_elsewhere_and_the_console_is_clean(self):
        # The browser's logs hold what the tests before did too: this test
        # reads what its own page does, from its load on.
        self.driver.get_log("performance")
        self.driver.get_log("browser")
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuAnalysis")
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuMotion")
        self.let_the_page_run(100)
        requested = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requested.append(message["params"]["request"]["url"])
        self.assertTrue(requested)
        for url in requested:
            self.assertTrue(url.startswith(self.server.url), url)
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_12a_reduced_motion_forced_colours_icons_and_keyboards(self):
        self.open_page()
        self.press(INITIAL)
        try:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                {"name": "prefers-reduced-motion", "value": "reduce"}, {"name": "forced-colors", "value": "active"}]})
            self.open_menu_and_choose("MenuMotion")
            self.let_the_page_run(0)
            self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "false",
                             "no autoplay under reduced motion")
            still = self.motion_picture()
            self.let_the_page_run(300)
            self.assertEqual(self.motion_picture(), still)
            self.by_id("MotionPlay").click()
            self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "true", "it plays when asked")
            self.by_id("Edit1").click()
            ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
            colours = self.driver.execute_script("""
                const items = [...document.querySelectorAll('#PlotMenu [role^="menuitem"]')];
                return items.map((e) => getComputedStyle(e).backgroundColor);""")
            ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
            self.assertNotIn(colours[0], colours[1:], "the focused item stands out under forced colours")
            highlight = self.driver.execute_script("""
                const probe = document.body.appendChild(document.createElement('i'));
                probe.style.cssText = 'forced-color-adjust: none; background: Highlight';
                const colour = getComputedStyle(probe).backgroundColor;
                probe.remove();
                return colour;""")
            self.assertEqual(colours[0], highlight)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
            self.by_id("MotionWindow").send_keys(Keys.ESCAPE)
        # The motion's buttons are drawn, never a font's characters.
        for button in self.driver.find_elements(By.CSS_SELECTOR, ".motion-controls button"):
            text = button.get_attribute("textContent").strip()
            self.assertTrue(text in ("+", "−") or (text == "" and button.find_elements(By.TAG_NAME, "svg")),
                            button.get_attribute("id"))
        for name in FIELDS:
            self.assertEqual(self.by_id(name).get_attribute("inputmode"), "numeric", name)

    def test_12b_a_line_below_the_form_names_the_texts_read_as_0(self):
        self.open_page()
        note = self.by_id("ReadingNote")
        self.assertEqual(note.get_attribute("aria-live"), "polite")
        texts = list(INITIAL)
        texts[0], texts[8], texts[5] = "2.5", "50 ms", "1,5"
        self.assertIsNone(self.press(texts))
        self.assertEqual(note.text, "Only whole numbers are read: k: '2.5' was read as 0; v1: '1,5' was read as 0; "
                                    "t: '50 ms' was read as 0.")
        note_box = note.rect
        self.assertGreaterEqual(note_box["y"], 480, "below the form")
        self.press(PRESSES[5])  # "abc" in l, the rest whole numbers written in the reader's other ways
        self.assertEqual(note.text, "Only whole numbers are read: l: 'abc' was read as 0.")
        self.press(INITIAL)
        self.assertEqual(note.get_attribute("textContent"), "")

    def test_12c_help_for_a_first_time_user_and_escape_anywhere(self):
        self.open_page()
        self.assertIn("Help", self.by_id("FirstTime").text)
        button = self.by_id("HelpButton")
        self.assertGreaterEqual(button.rect["x"], 640, "beside the form")
        button.click()
        self.assertTrue(self.is_open("HelpWindow"))
        self.assertEqual(button.get_attribute("aria-expanded"), "true")
        help_text = self.by_id("HelpWindow").text
        for quantity, unit in [("k", "N/m"), ("l", "cm"), ("m1, m2", "g"), ("x1, x2", "cm"), ("v1, v2", "cm/s"),
                               ("t", "ms")]:
            self.assertRegex(help_text, rf"(?m)^{quantity} .* {unit}$")
        for told in ("2.5", "1,5", "50 ms", "read as 0", "Shift+F10", "Escape", "long press"):
            self.assertIn(told, help_text)
        self.assertEqual(self.axe_violations(), [], "the help")
        # The glossary of the analysis: each term with its unit and meaning,
        # the meanings the analysis's figures carry.
        glossary = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#Glossary tbody tr'),"
            " (row) => Array.from(row.cells, (cell) => cell.textContent));")
        self.assertIn(["Period T", "s", "The time of one whole swing of a mode: T = 2\u03c0/\u03c9."], glossary)
        self.assertEqual([th.text for th in self.driver.find_elements(By.CSS_SELECTOR, "#Glossary th")],
                         ["Term", "Unit", "What it means"])
        # Escape closes the panel opened last wherever the focus is: here in
        # a field of the form.
        self.press(INITIAL)
        self.open_menu_and_choose("MenuAnalysis")
        meanings = {meaning for _, _, meaning in self.analysis_rows()}
        self.assertTrue(meanings <= {meaning for _, _, meaning in glossary}, meanings)
        self.by_id("Edit4").click()
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(self.is_open("AnalysisWindow"))
        self.assertTrue(self.is_open("HelpWindow"))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Edit4")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(self.is_open("HelpWindow"))
        self.assertEqual(button.get_attribute("aria-expanded"), "false")

    def test_12d_panels_fit_school_screens_and_zoom(self):
        # Laptops' and Chromebooks' widths, and 1366 at 200 % zoom: the panels
        # open where they fit, in view, and never widen the page.
        try:
            for width, height in [(1366, 768), (1280, 800), (683, 384)]:
                with self.subTest(width=width):
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
                    self.open_page()
                    self.assertEqual(self.form_places()["Button1"], self.layout["controls"]["Button1"])
                    self.press(INITIAL)
                    for item, panel in [("MenuAnalysis", "AnalysisWindow"), ("MenuMotion", "MotionWindow")]:
                        self.by_id("Edit1").click()
                        self.open_menu_and_choose(item)
                        box = self.driver.execute_script(
                            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                            "return [r.left, r.top, r.right, r.bottom];", panel)
                        self.assertGreaterEqual(box[0], 0, panel)
                        self.assertLessEqual(box[2], width, panel)
                        self.assertLess(box[1], height, f"{panel} is scrolled into view")
                        self.assertGreater(box[3], 0, f"{panel} is scrolled into view")
                        self.assertFalse(self.page_scrolls_sideways(), panel)
                        # Where it opens over the form, the form is reached again once it closes.
                        self.by_id(panel).send_keys(Keys.ESCAPE)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    def fields(self):
        return [self.by_id(name).get_attribute("value") for name in FIELDS]

    def cli_pixels(self, *options):
        return ppm_pixels(subprocess.run([CLI, *options, "--ppm", "-"], capture_output=True, check=True).stdout)[1]

    def test_12h_the_analysis_panel_keeps_its_values_whole_at_every_size(self):
        # The analysis's own contents at 800 x 600, 1024 x 768 and 1920 x 1080:
        # nothing in the panel scrolls sideways, every value is whole and in
        # view, and the plots are no wider than the panel.
        try:
            for width, height in [(800, 600), (1024, 768), (1920, 1080)]:
                with self.subTest(width=width):
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
                    self.open_page()
                    self.press(["2147483647", "1000", "1000", "100", "0", "0", "0", "0", "100"])
                    self.open_menu_and_choose("MenuAnalysis")
                    found = self.driver.execute_script("""
                        const panel = document.getElementById('AnalysisWindow');
                        const box = panel.getBoundingClientRect();
                        const cut = [];
                        for (const cell of document.querySelectorAll('#AnalysisFigures td:nth-child(2)')) {
                          const r = cell.getBoundingClientRect();
                          if (r.right > box.right || cell.scrollWidth > cell.clientWidth) cut.push(cell.textContent);
                        }
                        for (const canvas of panel.querySelectorAll('canvas')) {
                          if (canvas.getBoundingClientRect().right > box.right) cut.push(canvas.id);
                        }
                        return {sideways: panel.scrollWidth > panel.clientWidth, cut,
                                page: document.documentElement.scrollWidth > document.documentElement.clientWidth};""")
                    self.assertFalse(found["sideways"], "the panel scrolls sideways")
                    self.assertFalse(found["page"], "the page scrolls sideways")
                    self.assertEqual(found["cut"], [])
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.open_page()

    def test_12e_start_in_one_mode(self):
        self.open_page()
        self.open_menu_and_choose("MenuMode1")
        self.assertEqual(self.fields(), ["10", "1000", "1000", "100", "5", "0", "5", "0", "100"])
        self.assertEqual(set(self.canvas_pixels()), {255}, "the user presses Rataj, not the menu")
        self.assertIsNone(self.press(self.fields()))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=5"))
        # Mode 2 keeps the larger displacement, its sign too, and stops both:
        # with m2 = 3 m1 its shape is (1, -1/3).
        self.press(["10", "1000", "3000", "100", "-2", "7", "-12", "3", "100"])
        self.open_menu_and_choose("MenuMode2")
        self.assertEqual(self.fields(), ["10", "1000", "3000", "100", "-12", "0", "4", "0", "100"])
        self.assertEqual(self.by_id("ReadingNote").text, "")
        # m2 = 1234 g needs 617 cm for mode 2's shape: the line below the form
        # says what the rounded start keeps, in the module's words.
        self.press(["10", "1000", "1234", "100", "7", "0", "0", "0", "100"])
        self.open_menu_and_choose("MenuMode2")
        self.assertEqual(self.fields()[4:8], ["7", "0", "-6", "0"])
        self.assertEqual(self.by_id("ReadingNote").text,
                         "Mode 2's shape (1, -0.8104) has no whole-centimetre start up to 200 cm: "
                         "x1 = 7, x2 = -6 keep 0.1808 cm of mode 1.")
        # Where the masses give no modes both items are disabled, do nothing
        # and say why, to the pointer and to a screen reader.
        self.press(["10", "1000", "-1000", "100", "5", "0", "0", "0", "100"])
        self.open_menu_and_choose("MenuMode1")
        why = ("There are no modes to start in: the masses have opposite signs (m2 = -m1), so the motion is no sum "
               "of modes.")
        for item in ("MenuMode1", "MenuMode2"):
            self.assertEqual(self.by_id(item).get_attribute("aria-disabled"), "true", item)
            self.assertEqual(self.by_id(item).get_attribute("title"), why, item)
            self.assertEqual(self.driver.execute_script(
                f"return document.getElementById(document.getElementById('{item}')"
                ".getAttribute('aria-describedby')).textContent"), why, item)
        self.assertEqual(self.fields()[4:8], ["5", "0", "0", "0"])

    def open_link(self, query):
        self.driver.get(self.server.url + "index.html" + query)
        self.wait_until_ready()

    def test_12f_a_link_fills_the_fields_and_presses_once(self):
        self.open_link("?k=25&x2=-5")
        self.assertEqual(self.fields(), ["25", "1000", "1000", "100", "5", "0", "-5", "0", "100"])
        self.assertFalse(self.driver.execute_script("return document.getElementById('ErrorBox').open"))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--k", "25", "--x2", "-5"))
        # A bad value is said, and nothing else happens.
        self.open_link("?k=25&x2=2.5")
        self.assertTrue(self.driver.execute_script("return document.getElementById('ErrorBox').open"))
        self.assertEqual(self.by_id("ErrorBoxText").text,
                         "The link's start values cannot be used: x2: '2.5' is not a whole number.")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.fields(), INITIAL)
        self.assertEqual(set(self.canvas_pixels()), {255})
        # An address that names no field asks for no run.
        self.open_link("?lang=en")
        self.assertEqual(set(self.canvas_pixels()), {255})

        # "Copy link" carries every field there and back.
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        typed = ["-3", "$1F", "0x20", "250", "-7", "12", "4", "-9", "40"]
        self.press(typed)
        self.clear_clipboard()
        self.open_menu_and_choose("MenuCopyLink")
        # The page writes the clipboard in the background.
        self.driver.set_script_timeout(10)
        read_link = lambda: self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done('failed: ' + error.message));")
        link = self.wait_for(lambda: self.is_open("ErrorBox") and "the error box opened" or read_link(),
                             "the link copied")
        self.assertEqual(link, self.server.url + "index.html?k=-3&m1=%241F&m2=0x20&l=250&x1=-7&v1=12&x2=4&v2=-9&t=40")
        picture = self.canvas_pixels()
        self.driver.get(link)
        self.wait_until_ready()
        self.assertEqual(self.fields(), typed)
        self.assertEqual(self.canvas_pixels(), picture)

    def test_12g_the_readme_embeds_the_page_in_one_line(self):
        readme = Path(__file__).resolve().parents[3] / "README.md"
        lines = [line for line in readme.read_text().splitlines() if line.startswith("<iframe ")]
        self.assertEqual(len(lines), 1, "the README shows one line that embeds the page")
        with tempfile.TemporaryDirectory() as folder:
            # A learning platform's page, from another origin than the site's.
            Path(folder, "course.html").write_text(
                "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Course</title></head><body>\n" +
                lines[0].replace("https://YOUR-SERVER/morvena/", self.server.url) + "\n</body></html>\n")
            platform = Server(folder)
            try:
                self.driver.get(platform.url + "course.html")
                frame = self.driver.find_element(By.TAG_NAME, "iframe")
                self.driver.switch_to.frame(frame)
                self.wait_until_ready()
                self.assertEqual(self.fields(), ["25", "1000", "1000", "100", "5", "0", "-5", "0", "100"])
                self.assertEqual(self.canvas_pixels(), self.cli_pixels("--k", "25", "--x2", "-5"))
            finally:
                self.driver.switch_to.default_content()
                platform.stop()

    def test_13_the_page_works_once_the_server_is_gone(self):
        # A server of this test's own, which it ends; the other tests keep theirs.
        server = Server(SITE)
        self.addCleanup(server.stop)
        self.driver.get(server.url + "index.html")
        self.wait_until_ready()
        self.wait_for_the_worker()
        expected = subprocess.run([CLI, "--x2=-5", "--ppm", "-"], capture_output=True, check=True).stdout
        server.stop()
        self.driver.refresh()
        self.wait_until_ready()
        self.assertIsNone(self.press(PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), ppm_pixels(expected)[1])


class OneFileTest(PageDriving, unittest.TestCase):
    """morvena.html, opened from disk as a teacher's copy on a USB stick is,
    with the network off: everything works from the bytes the file carries."""

    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp()
        cls.driver = start_chrome(cls.downloads)
        cls.driver.execute_cdp_cmd("Network.enable", {})
        cls.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def test_one_file_from_disk_offline_presses_analyses_and_saves(self):
        single = Path(SITE).parent / "morvena.html"
        self.assertLessEqual(single.stat().st_size, 1_000_000)
        # The logs read below are this test's own page's.
        self.driver.get_log("performance")
        self.driver.get_log("browser")
        self.driver.get(single.resolve().as_uri())
        self.wait_until_ready()
        self.assertIsNone(self.press(PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=-5"))
        self.open_menu_and_choose("MenuAnalysis")
        report = subprocess.run([CLI, "--x2=-5", "--report"], capture_output=True, check=True, text=True).stdout
        self.assertEqual(self.analysis_lines(), report.splitlines())
        self.by_id("Edit1").click()
        saved = self.save_through_menu("MenuSaveData", "from-disk.csv")
        self.assertEqual(saved, subprocess.run([CLI, "--x2=-5"], capture_output=True, check=True).stdout)
        # The form's font is the file's own, not a fallback.
        self.assertTrue(self.driver.execute_script(
            "return document.fonts.check('16px \"Liberation Sans\"') && "
            "[...document.fonts].some((f) => f.family.includes('Liberation Sans') && f.status === 'loaded')"))
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                self.assertTrue(url.startswith(("file:", "data:", "blob:")), url)
        self.assertEqual([e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"], [])

    def test_the_served_page_from_disk_says_it_cannot_run(self):
        # The site's own index.html opened from disk cannot load its module:
        # the page says so, and a press says it again.
        self.driver.get((Path(SITE) / "index.html").resolve().as_uri())
        status = self.by_id("PageStatus")
        self.wait_for(lambda: "could not be loaded" in status.text, "the page said so")
        self.assertIn("could not be loaded here, so Rataj cannot run", status.text)
        self.assertEqual(self.by_id("Button1").get_attribute("aria-disabled"), "true")
        self.by_id("Button1").click()
        self.assertTrue(self.driver.execute_script("return document.getElementById('ErrorBox').open"))
        self.assertIn("could not be loaded", self.by_id("ErrorBoxText").text)


class LoadingTest(PageDriving, unittest.TestCase):
    """The page on a slow connection: the button reads as busy until the
    module is ready, and a press made before is made then, not lost."""

    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp()
        cls.driver = start_chrome(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def test_an_early_press_runs_once_the_module_is_ready(self):
        # The module arrives only when the test lets it.
        server = Server(SITE, held={"morvena.wasm"})
        try:
            self.driver.get(server.url + "index.html")
            button = self.by_id("Button1")
            self.assertNotEqual(self.driver.execute_script("return document.body.dataset.ready"), "true")
            self.assertEqual(button.get_attribute("aria-disabled"), "true")
            self.assertEqual(self.by_id("PageStatus").text, "Loading the program…")
            self.assertEqual(self.driver.execute_script(
                "return getComputedStyle(document.getElementById('Button1')).cursor"), "progress")
            self.by_id("Edit7").clear()
            self.by_id("Edit7").send_keys("-5")
            button.click()
            self.assertIn("will run as soon as it is ready", self.by_id("PageStatus").text)
            server.release()
            self.wait_until_ready()
            self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=-5"), "the early press drew")
            self.assertIsNone(button.get_attribute("aria-disabled"))
            self.assertEqual(self.by_id("PageStatus").text, "")
            early = self.canvas_pixels()
            self.assertIsNone(self.press(INITIAL))
            self.assertNotEqual(self.canvas_pixels(), early, "a press once ready draws at once")
        finally:
            server.stop()

    def test_a_module_that_cannot_load_is_said_in_words(self):
        server = Server(SITE, missing={"morvena.wasm"})
        try:
            self.driver.get(server.url + "index.html")
            self.wait_for(lambda: "could not be loaded" in self.by_id("PageStatus").text, "the page said so")
            self.assertIn("could not be loaded here", self.by_id("PageStatus").text)
            self.by_id("Button1").click()
            self.assertIn("Rataj cannot run", self.by_id("ErrorBoxText").text)
        finally:
            server.stop()


class TouchTest(PageDriving, unittest.TestCase):
    """The page on tablets and phones, emulated with touch: the menu by a
    long press and by the button beside the form, every item by a tap, the
    panels closed by their buttons, no sideways scrolling. (The touch
    layout itself, at every width: page_settings_test.py.)"""

    DEVICES = [(768, 1024, 2), (1024, 768, 2), (390, 844, 3), (360, 640, 3)]

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = start_chrome(cls.downloads)
        cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def use_device(self, width, height, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.driver.get(self.server.url + "index.html")
        self.wait_until_ready()

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{"x": x, "y": y}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def centre_of(self, name):
        return self.driver.execute_script("""
            const e = document.getElementById(arguments[0]);
            e.scrollIntoView({block: 'center', inline: 'center'});
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", name)

    def tap(self, name):
        """A finger put down and lifted at once; returns once the page has had
        the click the tap makes, which the browser sends after the finger
        has lifted."""
        x, y = self.centre_of(name)
        self.driver.execute_script("""
            window.tapClicked = false;
            document.addEventListener("click", () => { window.tapClicked = true; }, { once: true, capture: true });""")
        self.touch("touchStart", x, y)
        self.touch("touchEnd")
        self.wait_for(lambda: self.driver.execute_script("return window.tapClicked"), f"the tap on {name} clicked")

    def long_press(self, name):
        """A finger held still until the menu shows, then lifted."""
        x, y = self.centre_of(name)
        self.touch("touchStart", x, y)
        self.wait_for(lambda: self.driver.execute_script("return !document.getElementById('PlotMenu').hidden"),
                      f"a finger held on {name} opened the menu")
        self.touch("touchEnd")

    def size_of(self, name):
        return self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect(); return [r.width, r.height];",
            name)

    def assert_fits(self, what):
        self.assertFalse(self.page_scrolls_sideways(), f"the page scrolls sideways {what}")

    def menu_opened_by_touch(self, opener):
        if opener == "Image1":
            self.long_press("Image1")
        else:
            self.tap(opener)
        self.assertIsNone(self.by_id("PlotMenu").get_attribute("hidden"), f"{opener} opens the menu")
        for item in self.driver.find_elements(By.CSS_SELECTOR, '#PlotMenu [role^="menuitem"]'):
            self.assertGreaterEqual(item.size["height"], 44, item.get_attribute("id"))
        self.assert_fits("with the menu open")

    def choose_by_touch(self, opener, item):
        self.menu_opened_by_touch(opener)
        self.tap(item)
        self.assertEqual(self.by_id("PlotMenu").get_attribute("hidden"), "true")

    def close_panel_by_touch(self, panel):
        close = self.driver.find_element(By.CSS_SELECTOR, f"#{panel} .panel-close")
        self.assertGreaterEqual(min(close.size["width"], close.size["height"]), 44)
        self.driver.execute_script("arguments[0].id = arguments[0].id || arguments[1] + 'Close'", close, panel)
        self.tap(close.get_attribute("id"))
        self.assertFalse(self.is_open(panel), f"{panel} closes by its button")

    def saved_by_touch(self, opener, item, name):
        saved = Path(self.downloads, name)
        saved.unlink(missing_ok=True)
        self.choose_by_touch(opener, item)
        self.assertTrue(self.is_open("SaveBox"))
        for control in ("SaveName", "SaveType", "SaveBoxSave", "SaveBoxCancel"):
            self.assertGreaterEqual(min(self.size_of(control)), 44, control)
        self.tap("SaveBoxSave")
        return self.downloaded(saved)

    def test_every_item_by_touch_at_every_size(self):
        for width, height, ratio in self.DEVICES:
            with self.subTest(device=f"{width}x{height}"):
                self.use_device(width, height, ratio)
                self.assertEqual(self.driver.execute_script("return innerWidth"), width)
                self.assert_fits("before anything opens")
                button = self.size_of("MenuButton")
                self.assertGreaterEqual(min(button), 44)
                self.tap("Button1")
                self.assertEqual(self.canvas_pixels(), self.cli_pixels())
                self.tap("Image1")
                self.let_the_page_run(600)  # past the long press's half second
                self.assertEqual(self.by_id("PlotMenu").get_attribute("hidden"), "true", "a tap is no long press")
                # The long press, then the button, each to every item.
                self.choose_by_touch("Image1", "MenuExact")
                self.assertEqual(self.canvas_pixels(), self.cli_pixels("--exact"))
                self.choose_by_touch("MenuButton", "MenuExact")
                self.assertEqual(self.canvas_pixels(), self.cli_pixels())
                self.choose_by_touch("MenuButton", "MenuAnalysis")
                self.assertTrue(self.is_open("AnalysisWindow"))
                self.assert_fits("with the analysis open")
                self.choose_by_touch("Image1", "MenuMotion")
                self.assertTrue(self.is_open("MotionWindow"))
                self.assert_fits("with the analysis and the motion open")
                for panel in ("AnalysisWindow", "MotionWindow"):
                    box = self.driver.execute_script(
                        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                        "return [r.left, r.right, r.height];", panel)
                    self.assertGreaterEqual(box[0], 0, panel)
                    self.assertLessEqual(box[1], width, panel)
                    self.assertLessEqual(box[2], height, f"{panel} is no taller than the screen")
                for control in self.driver.find_elements(By.CSS_SELECTOR, "#MotionWindow button"):
                    self.assertGreaterEqual(min(control.size["width"], control.size["height"]), 44,
                                            control.get_attribute("id"))
                if width < 640:
                    self.tap("HelpButton")
                    self.assertTrue(self.is_open("HelpWindow"))
                    self.assert_fits("with the help open")
                    self.assertEqual(self.axe_violations(), [], "a phone's page with the panels open")
                    self.close_panel_by_touch("HelpWindow")
                self.tap("MotionPlay")
                self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "false",
                                 "a tap pauses the motion")
                self.close_panel_by_touch("MotionWindow")
                self.close_panel_by_touch("AnalysisWindow")
                self.assert_fits("after the panels closed")
                self.clear_clipboard()
                self.choose_by_touch("MenuButton", "MenuCopy")
                self.wait_for(lambda: self.is_open("SaveBox") or "image/png" in self.clipboard_types(),
                              "the copy ended")
                # Copied, not offered for saving instead.
                self.assertFalse(self.is_open("SaveBox"), "the picture is copied")
                self.assertEqual(self.clipboard_types(), ["image/png"])
                self.assertEqual(self.saved_by_touch("Image1", "MenuSaveData", "morvena.csv"),
                                 subprocess.run([CLI], capture_output=True, check=True).stdout)
                self.assertTrue(self.saved_by_touch("MenuButton", "MenuSavePicture", "morvena.png")
                                .startswith(b"\x89PNG"))


class MinimumFontTest(PageDriving, unittest.TestCase):
    """A reader who set a minimum font size larger than the captions' sees
    every caption whole: nothing clips it."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = start_chrome(cls.downloads, prefs={"webkit.webprefs.minimum_font_size": 24})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def test_captions_are_never_clipped(self):
        self.driver.get(self.server.url + "index.html")
        self.wait_until_ready()
        clipped = self.driver.execute_script("""
            const clipped = [];
            for (const caption of document.querySelectorAll('#Form1 > label, #Form1 > span.unit, #Form1 > h1')) {
              const range = document.createRange();
              range.selectNodeContents(caption);
              const text = range.getBoundingClientRect();
              if (parseFloat(getComputedStyle(caption).fontSize) < 24) clipped.push(caption.id + ': not enlarged');
              // Every box that clips, from the caption up, must hold the text.
              for (let box = caption; box; box = box.parentElement) {
                if (getComputedStyle(box).overflow === 'visible') continue;
                const r = box.getBoundingClientRect();
                if (text.left < r.left - 0.5 || text.right > r.right + 0.5 || text.top < r.top - 0.5 ||
                    text.bottom > r.bottom + 0.5) clipped.push(`${caption.id} "${caption.textContent}" by ${box.id || box.tagName}`);
              }
            }
            return clipped;""")
        self.assertEqual(clipped, [])


class OfflineTest(PageDriving, unittest.TestCase):
    """The copy the service worker keeps cannot be poisoned: a server that
    answers 404, is gone or hangs still gives the working page; only good
    answers are kept, and a new version drops the old ones."""

    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp()
        cls.driver = start_chrome(cls.downloads)
        cls.driver.set_page_load_timeout(20)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        # Each test has a server, and so a site, of its own, with nothing kept
        # for it yet (a port may come round again).
        self.server = Server(SITE)
        self.port = self.server.httpd.server_port
        self.url = f"http://127.0.0.1:{self.port}/index.html"
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                    {"origin": f"http://127.0.0.1:{self.port}", "storageTypes": "all"})

    def tearDown(self):
        self.server.stop()

    def replace_server(self, make):
        """Stops the server on the port and starts another there."""
        self.server.stop()
        self.server = make()

    def kept(self):
        """Every kept answer as cache name, address and status."""
        self.driver.set_script_timeout(10)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
              const kept = [];
              for (const name of await caches.keys()) {
                const cache = await caches.open(name);
                for (const request of await cache.keys()) {
                  kept.push([name, request.url, (await cache.match(request)).status]);
                }
              }
              return kept;
            })().then(done);""")

    def cache_names(self):
        self.driver.set_script_timeout(10)
        return sorted(self.driver.execute_async_script("caches.keys().then(arguments[arguments.length - 1]);"))

    def open_with_worker(self):
        """Opens the page and waits until the service worker has kept the
        site and controls the page."""
        self.driver.get(self.url)
        self.wait_until_ready()
        self.wait_for_the_worker()

    def reload_and_press(self):
        """Loads the page again and presses: it works. (The browser gives up
        on a page after 20 s, and a hung server never answers.)"""
        self.driver.get(self.url)
        self.wait_until_ready()
        self.assertIsNone(self.press(PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=-5"))

    def test_a_404_a_gone_server_and_a_hung_one_leave_the_page_working(self):
        self.open_with_worker()
        version = re.search(r'kVersion = "(\w+)"', Path(SITE, "service-worker.js").read_text()).group(1)
        # An answer that is no good is passed on but never kept.
        self.assertEqual(self.driver.execute_async_script(
            "fetch('no-such-file.txt').then((r) => arguments[arguments.length - 1](r.status))"), 404)
        kept = self.kept()
        self.assertEqual({name for name, _, _ in kept}, {f"morvena-site-{version}"})
        self.assertEqual({status for _, _, status in kept}, {200})
        self.assertFalse(any(url.endswith("no-such-file.txt") for _, url, _ in kept))
        self.assertIn(f"http://127.0.0.1:{self.port}/morvena.wasm", {url for _, url, _ in kept})

        # The site gone from the server: every file 404.
        self.replace_server(lambda: Server(tempfile.mkdtemp(), port=self.port))
        self.reload_and_press()
        self.assertEqual({status for _, _, status in self.kept()}, {200}, "no 404 was kept")
        # Then no server at all, then one that never answers.
        self.server.stop()
        self.reload_and_press()
        self.replace_server(lambda: HangingServer(self.port))
        self.reload_and_press()
        self.reload_and_press()

    def test_zz_a_new_version_drops_the_old_ones(self):
        self.open_with_worker()
        # What versions before this one left behind.
        self.driver.set_script_timeout(10)
        self.driver.execute_async_script("caches.open('morvena-site-stale').then(() => arguments[0]());")
        # A site whose worker says another version, as a new build's does.
        newer = Path(tempfile.mkdtemp(), "site")
        shutil.copytree(SITE, newer)
        worker = newer / "service-worker.js"
        worker.write_text(re.sub(r'kVersion = "\w+"', 'kVersion = "newer"', worker.read_text()))
        self.replace_server(lambda: Server(str(newer), port=self.port))
        # Loading the page finds the new worker; it keeps the new site and
        # takes over.
        self.driver.get(self.url)
        self.wait_until_ready()
        self.wait_for(lambda: self.cache_names() == ["morvena-site-newer"],
                      lambda: f"only the new version kept (kept: {self.cache_names()})")
        kept = self.kept()
        self.assertEqual({status for _, _, status in kept}, {200})
        self.assertIn(f"http://127.0.0.1:{self.port}/morvena.wasm", {url for _, url, _ in kept})


def shuffled(suite, seed):
    """The suite's tests in an order drawn from `seed`: the classes in turn,
    each with its tests in an order of their own (each class starts one
    browser for its tests)."""
    chance = random.Random(seed)
    classes = {}

    def collect(tests):
        for test in tests:
            if isinstance(test, unittest.TestSuite):
                collect(test)
            else:
                classes.setdefault(type(test), []).append(test)

    collect(suite)
    order = list(classes.values())
    chance.shuffle(order)
    for tests in order:
        chance.shuffle(tests)
    return unittest.TestSuite(test for tests in order for test in tests)


def run_tests(module, chosen):
    """Runs the tests of `module` that `chosen` names (PageTest.test_03_...,
    LoadingTest), or all of them; with --shuffle SEED among them, in an order
    drawn from SEED, as a failure that looks like a race is shaken out
    (scripts/test-web --repeat N). Ends the program with the verdict."""
    chosen = list(chosen)
    seed = None
    if "--shuffle" in chosen:
        at = chosen.index("--shuffle")
        seed = int(chosen[at + 1])
        del chosen[at:at + 2]
    if seed is None:
        unittest.main(module=module, argv=sys.argv[:1] + chosen, verbosity=2)
    loader = unittest.TestLoader()
    suite = loader.loadTestsFromNames(chosen, module) if chosen else loader.loadTestsFromModule(module)
    print(f"the page's tests in the order of seed {seed}", flush=True)
    result = unittest.TextTestRunner(verbosity=2).run(shuffled(suite, seed))
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    SITE, FORM_LAYOUT, PRESS_REPLAY, CLI, AXE = sys.argv[1:6]
    run_tests(sys.modules[__name__], sys.argv[6:])
