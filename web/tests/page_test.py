#!/usr/bin/python3
"""The browser page in a real headless Chromium, driven as a user drives it.

The page is served on 127.0.0.1 by this test and held to the desktop
program: the controls' places and tab order to the window's own
(morvena_form_layout), every press's pixels and fault texts to the same
presses run natively (morvena_press_replay) and, from a fresh surface, to
morvena-cli's picture. It also checks the fault dialog's focus, the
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

Usage: page_test.py SITE_DIR FORM_LAYOUT_TOOL PRESS_REPLAY_TOOL MORVENA_CLI AXE_SCRIPT [TEST...]
"""
import functools
import http.server
import json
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

SITE, FORM_LAYOUT, PRESS_REPLAY, CLI, AXE = (None,) * 5
FIELDS = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"]  # k m1 m2 l x1 v1 x2 v2 t
INITIAL = ["10", "1000", "1000", "100", "5", "0", "0", "0", "100"]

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
    """The site's folder over HTTP on 127.0.0.1, in this process."""

    def __init__(self, folder):
        class QuietHandler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                     functools.partial(QuietHandler, directory=folder))
        self.url = f"http://127.0.0.1:{self.httpd.server_port}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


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


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        options = Options()
        options.add_argument("--headless=new")
        options.add_argument("--no-sandbox")  # the test command runs as root
        options.add_argument("--disable-dev-shm-usage")  # a container's /dev/shm is small
        options.add_argument("--window-size=800,600")
        # Nothing may come from anywhere but the test's own server.
        options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        cls.downloads = tempfile.mkdtemp()
        cls.driver = webdriver.Chrome(options=options)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})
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

    @classmethod
    def wait_until_ready(cls):
        for _ in range(200):
            if cls.driver.execute_script("return document.body && document.body.dataset.ready") == "true":
                return
            time.sleep(0.05)
        raise AssertionError("the page did not become ready")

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

    def test_01_controls_sit_where_the_window_has_them(self):
        places = self.driver.execute_script("""
            const form = document.getElementById('Form1').getBoundingClientRect();
            const places = {};
            for (const e of document.querySelectorAll('#Form1 > [id]')) {
              const r = e.getBoundingClientRect();
              places[e.id] = [r.left - form.left, r.top - form.top, r.width, r.height];
            }
            return places;""")
        for name, rectangle in self.layout["controls"].items():
            self.assertEqual(places.get(name), rectangle, name)
        texts = {n: self.by_id(n).get_attribute("value") for n in FIELDS}
        self.assertEqual([texts[n] for n in FIELDS], INITIAL)
        self.assertEqual(self.by_id("Button1").text, "Rataj")

    def test_02_tab_order_is_the_windows_and_selects_the_field(self):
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
        deadline = time.monotonic() + 20
        while not (saved.exists() and saved.stat().st_size > 0) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertTrue(saved.exists(), f"{name} was not saved; the downloads folder holds "
                                        f"{sorted(p.name for p in Path(self.downloads).iterdir())}")
        time.sleep(0.2)
        return saved.read_bytes()

    def test_06_the_menu_by_keyboard(self):
        self.open_page()
        menu = self.by_id("PlotMenu")
        roles = [e.get_attribute("role") for e in menu.find_elements(By.CSS_SELECTOR, "li")]
        self.assertEqual(roles, ["menuitem", "menuitemcheckbox", "separator", "menuitem", "menuitem", "menuitem",
                                 "menuitem", "separator", "menuitem", "menuitem", "menuitem"])
        self.assertEqual(self.by_id("MenuSaveData").get_attribute("aria-disabled"), "true",
                         "no data before a run has completed")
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

    def analysis_plot_pixels(self, name):
        rgba = self.driver.execute_script(
            f"const c = document.getElementById('{name}');"
            "return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);")
        return bytes(v for i, v in enumerate(rgba) if i % 4 != 3)

    def test_09_the_analysis_follows_the_presses(self):
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuAnalysis")
        self.assertTrue(self.driver.execute_script("return document.getElementById('AnalysisWindow').open"))
        self.assertEqual(self.by_id("AnalysisStatus").text, "The last completed run:")
        rows = [[cell.get_attribute("textContent") for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in self.driver.find_elements(By.CSS_SELECTOR, "#AnalysisFigures tbody tr")]
        remarks = self.by_id("AnalysisRemarks").get_attribute("textContent")
        shown = [f"{name}: {value}" for name, value in rows] + [r[:-1] for r in remarks.split("\n") if r]
        report = subprocess.run([CLI, "--report"], capture_output=True, check=True, text=True).stdout
        self.assertEqual(shown, report.splitlines())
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
                         "The last run did not complete (Floating point division by zero.), "
                         "so there is nothing to analyse.")
        self.assertEqual(set(self.analysis_plot_pixels("EnergyPlot")), {255})
        self.by_id("AnalysisWindow").send_keys(Keys.ESCAPE)
        self.assertFalse(self.driver.execute_script("return document.getElementById('AnalysisWindow').open"))

    def motion_picture(self):
        return self.driver.execute_script(
            "const c = document.getElementById('MotionCanvas');"
            "return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data).join(',');")

    def test_10_the_motion_plays_pauses_and_steps(self):
        self.open_page()
        self.press(INITIAL)
        self.open_menu_and_choose("MenuMotion")
        self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "true", "it plays when opened")
        first = self.motion_picture()
        time.sleep(0.3)
        self.assertNotEqual(self.motion_picture(), first, "playing, the picture moves")
        self.by_id("MotionWindow").send_keys(" ")
        self.assertEqual(self.by_id("MotionPlay").get_attribute("aria-pressed"), "false")
        paused = self.motion_picture()
        time.sleep(0.3)
        self.assertEqual(self.motion_picture(), paused, "paused, it stands still")
        sample = self.driver.execute_script("return motion.state().frame.sample")
        self.by_id("MotionWindow").send_keys(Keys.ARROW_RIGHT)
        self.assertNotEqual(self.motion_picture(), paused)
        self.assertEqual(int(self.driver.execute_script("return motion.state().frame.sample")[4:]),
                         int(sample[4:]) + 1)
        self.by_id("MotionWindow").send_keys(Keys.ESCAPE)
        self.assertFalse(self.driver.execute_script("return document.getElementById('MotionWindow').open"))

    def axe_violations(self):
        self.driver.execute_script(Path(AXE).read_text())
        self.driver.set_script_timeout(60)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then((result) => done(result.violations.map(
                (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`)));""")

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
        self.open_page()
        self.press(INITIAL)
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

    def fields(self):
        return [self.by_id(name).get_attribute("value") for name in FIELDS]

    def cli_pixels(self, *options):
        return ppm_pixels(subprocess.run([CLI, *options, "--ppm", "-"], capture_output=True, check=True).stdout)[1]

    def test_12a_start_in_one_mode(self):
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
        # Where the masses give no modes both items are disabled and do nothing.
        self.press(["10", "1000", "-1000", "100", "5", "0", "0", "0", "100"])
        self.open_menu_and_choose("MenuMode1")
        for item in ("MenuMode1", "MenuMode2"):
            self.assertEqual(self.by_id(item).get_attribute("aria-disabled"), "true", item)
        self.assertEqual(self.fields()[4:8], ["5", "0", "0", "0"])

    def open_link(self, query):
        self.driver.get(self.server.url + "index.html" + query)
        self.wait_until_ready()

    def test_12b_a_link_fills_the_fields_and_presses_once(self):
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
        self.open_menu_and_choose("MenuCopyLink")
        self.driver.set_script_timeout(10)
        link = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done('failed: ' + error.message));")
        self.assertEqual(link, self.server.url + "index.html?k=-3&m1=%241F&m2=0x20&l=250&x1=-7&v1=12&x2=4&v2=-9&t=40")
        picture = self.canvas_pixels()
        self.driver.get(link)
        self.wait_until_ready()
        self.assertEqual(self.fields(), typed)
        self.assertEqual(self.canvas_pixels(), picture)

    def test_12c_the_readme_embeds_the_page_in_one_line(self):
        readme = Path(__file__).resolve().parents[2] / "README.md"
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

    # Last of all (the tests run in the order of their names): the server goes.
    def test_13_the_page_works_once_the_server_is_gone(self):
        self.open_page()
        for _ in range(100):
            if self.driver.execute_script("return !!navigator.serviceWorker.controller"):
                break
            # The worker controls the pages loaded after it.
            time.sleep(0.1)
            self.open_page()
        self.assertTrue(self.driver.execute_script("return !!navigator.serviceWorker.controller"))
        expected = subprocess.run([CLI, "--x2=-5", "--ppm", "-"], capture_output=True, check=True).stdout
        self.server.stop()
        type(self).server = Server(tempfile.mkdtemp())  # an empty folder where the site was
        self.driver.refresh()
        self.wait_until_ready()
        self.assertIsNone(self.press(PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), ppm_pixels(expected)[1])


if __name__ == "__main__":
    SITE, FORM_LAYOUT, PRESS_REPLAY, CLI, AXE = sys.argv[1:6]
    # Further arguments name the tests to run (PageTest.test_03_...).
    unittest.main(argv=sys.argv[:1] + sys.argv[6:], verbosity=2)
