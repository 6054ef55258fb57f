#!/usr/bin/python3
"""The browser page where teachers and students use it, in a real headless
Chromium: embedded in a learning platform by the README's line (a 640 x 480
frame of another origin), served over plain HTTP from a school's own host
(no secure context: no offline copy and no clipboard), on tablets and phones
held either way (a coarse pointer), with a large minimum font size, and on
school laptops and Chromebooks at 200 %. And what follows presses and links
where the press oracle cannot tell, since it shares the window session with
the page: each completed press's analysis against morvena-cli --report, the
data offered only once a run has completed, a link that names a field twice
refused in the programs' words, and the motion's buttons named by what they
show.

It uses page_test.py's server and driving, with the same arguments.

Usage: page_settings_test.py SITE_DIR FORM_LAYOUT_TOOL PRESS_REPLAY_TOOL MORVENA_CLI AXE_SCRIPT
                             [--shuffle SEED] [TEST...]
"""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).resolve().parent))
import page_test as pages  # noqa: E402  (found beside this file)

README = Path(__file__).resolve().parents[3] / "README.md"
CLIPBOARD = ["clipboardReadWrite", "clipboardSanitizedWrite"]


def readme_frame_line():
    lines = [line for line in README.read_text().splitlines() if line.startswith("<iframe ")]
    assert len(lines) == 1, "the README shows one line that embeds the page"
    return lines[0]


def ppm_of_png(png):
    return pages.ppm_pixels(subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                                           capture_output=True, check=True).stdout)[1]


class Settings(pages.PageDriving):
    """Looking at the page as a user sees it: what is in view, what covers
    what, what scrolls. A class has its own browser, and the site on a
    server of its own (`served` is the folder)."""

    served = None

    @classmethod
    def setUpClass(cls):
        cls.server = pages.Server(cls.served or pages.SITE)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = pages.start_chrome(cls.downloads, arguments=cls.chrome_arguments(), prefs=cls.chrome_prefs())
        cls.layout = json.loads(subprocess.run([pages.FORM_LAYOUT], capture_output=True, check=True,
                                               text=True).stdout)

    @classmethod
    def chrome_arguments(cls):
        return ()

    @classmethod
    def chrome_prefs(cls):
        return None

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def open(self, url):
        self.driver.get(url)
        self.wait_until_ready()

    def box(self, name):
        """An element's rectangle in the viewport: left, top, right, bottom."""
        return self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.right, r.bottom];", name)

    def viewport(self):
        """The viewport without its scroll bars, and the page's whole size."""
        return self.driver.execute_script(
            "const e = document.documentElement; return [e.clientWidth, e.clientHeight, e.scrollWidth, "
            "e.scrollHeight];")

    def assert_in_view(self, name, what=""):
        width, height = self.viewport()[:2]
        left, top, right, bottom = self.box(name)
        self.assertTrue(left >= 0 and top >= 0 and right <= width + 0.5 and bottom <= height + 0.5,
                        f"{name} at {[left, top, right, bottom]} is out of the {width} x {height} view {what}")

    def assert_reachable(self, name, what=""):
        """In view, and what a click at its middle reaches: nothing covers it."""
        self.assert_in_view(name, what)
        self.assertTrue(self.driver.execute_script("""
            const e = document.getElementById(arguments[0]);
            const r = e.getBoundingClientRect();
            return e.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));""", name),
                        f"{name} is covered {what}")

    def assert_no_sideways_scroll(self, what=""):
        width, _, whole_width, _ = self.viewport()
        self.assertLessEqual(whole_width, width, f"the page scrolls sideways {what}")

    def overlapping(self, names):
        """The pairs among the elements named whose boxes share more than a
        hairline."""
        return self.driver.execute_script("""
            const boxes = arguments[0].map((id) => [id, document.getElementById(id).getBoundingClientRect()]);
            const pairs = [];
            for (let i = 0; i < boxes.length; ++i) {
              for (let j = i + 1; j < boxes.length; ++j) {
                const [a, p] = boxes[i], [b, q] = boxes[j];
                const across = Math.min(p.right, q.right) - Math.max(p.left, q.left);
                const down = Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top);
                if (across > 0.5 && down > 0.5) pairs.push(`${a} and ${b}`);
              }
            }
            return pairs;""", names)

    def click_menu_item(self, item):
        """Opens the menu with the button beside the form and clicks `item`."""
        self.by_id("MenuButton").click()
        self.wait_for(lambda: self.by_id("PlotMenu").get_attribute("hidden") is None, "the menu opens")
        self.by_id(item).click()

    def saved(self, name):
        """Waits for the download `name` to be whole; its bytes."""
        return self.downloaded(Path(self.downloads, name))

    def save_in_box(self, name):
        """Saves from the open save box under `name`; the bytes saved."""
        Path(self.downloads, name).unlink(missing_ok=True)
        field = self.by_id("SaveName")
        field.clear()
        field.send_keys(name, Keys.ENTER)
        return self.saved(name)

    def assert_link_box(self, link):
        """The box that shows a link the browser would not copy: the module's
        words, never the browser's, and the link selected to copy by hand."""
        self.wait_for(lambda: self.is_open("LinkBox"), "the box with the link opens")
        self.assertEqual(self.axe_violations(), [], "the box with the link")
        text = self.by_id("LinkBoxText").text
        self.assertTrue(text.startswith("The browser does not let this page copy the link here"), text)
        for browser_words in ("Failed", "crbug", "permission", "undefined", "://"):
            self.assertNotIn(browser_words, text)
        field = self.by_id("LinkBoxLink")
        self.assertEqual(field.get_attribute("value"), link)
        self.assertEqual(self.driver.switch_to.active_element, field)
        self.assertEqual(self.driver.execute_script(
            "const e = document.activeElement; return [e.selectionStart, e.selectionEnd];"), [0, len(link)])
        self.by_id("LinkBoxOk").click()
        self.wait_for(lambda: not self.is_open("LinkBox"), "OK closes the box")

    def assert_picture_offered_for_saving(self, name):
        """The save box that stands in for Copy picture, in the module's
        words; saving it gives the surface's pixels."""
        self.wait_for(lambda: self.is_open("SaveBox"), "the picture is offered for saving")
        note = self.by_id("SaveBoxNote").text
        self.assertTrue(note.startswith("The browser does not let this page copy the picture here"), note)
        self.assertEqual(ppm_of_png(self.save_in_box(name)), self.canvas_pixels())


class EmbeddedTest(Settings, unittest.TestCase):
    """The README's line as a teacher pastes it into a learning platform's
    page, of another origin than the site's: the page fits the 640 x 480
    frame without scrolling either way, the form at the window's places,
    Menu and Help in reach over no control; Copy link copies, and in a frame
    that may not write to the clipboard, shows the link selected."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.courses = tempfile.mkdtemp()
        cls.platform = pages.Server(cls.courses)
        for server in (cls.server, cls.platform):
            cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": server.url.rstrip("/"), "permissions": CLIPBOARD})

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.platform.stop()

    def tearDown(self):
        self.driver.switch_to.default_content()

    def open_in_frame(self, line):
        """The platform's page with `line` in it, pointed at this site; the
        driver then works in the frame. Each page has a name of its own: the
        browser may keep an earlier page of the same name."""
        name = f"course-{len(list(Path(self.courses).iterdir()))}.html"
        Path(self.courses, name).write_text(
            "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>Course</title></head><body>\n"
            "<h1>Coupled pendulums</h1>\n" + line.replace("https://YOUR-SERVER/morvena/", self.server.url) +
            "\n</body></html>\n")
        self.driver.get(self.platform.url + name)
        self.driver.switch_to.frame(self.driver.find_element(By.TAG_NAME, "iframe"))
        self.wait_until_ready()

    def assert_fits_with_tools_in_reach(self, what):
        width, height, whole_width, whole_height = self.viewport()
        self.assertEqual([width, height], [640, 480], f"no scroll bar takes room {what}")
        self.assertEqual([whole_width, whole_height], [640, 480], f"nothing scrolls {what}")
        controls = list(self.layout["controls"])
        for tool in ("MenuButton", "HelpButton", "PageMessages"):
            self.assert_reachable(tool, what)
            self.assertEqual([pair for pair in self.overlapping(controls + [tool]) if tool in pair], [],
                             f"{tool} covers no control {what}")

    def test_the_readmes_frame_holds_the_page_with_menu_and_help_in_reach(self):
        self.open_in_frame(readme_frame_line())
        self.assertEqual(self.fields(), ["25", "1000", "1000", "100", "5", "0", "-5", "0", "100"])
        places = self.form_places()
        for name, rectangle in self.layout["controls"].items():
            self.assertEqual(places.get(name), rectangle, name)
        self.assert_fits_with_tools_in_reach("as it opens")
        self.assertEqual(self.axe_violations(), [], "the page in the frame")
        # A press whose texts are not all whole numbers: the line that says so
        # fits too.
        texts = list(pages.INITIAL)
        texts[0], texts[5], texts[8] = "2.5", "1,5", "50 ms"
        self.assertIsNone(self.press(texts))
        self.wait_for(lambda: self.by_id("ReadingNote").text.startswith("Only whole numbers are read"),
                      "the reading line")
        self.assert_fits_with_tools_in_reach("with the reading line")
        # The panels open over the form, in the frame, the tools still in reach.
        for opener, panel in [("MenuAnalysis", "AnalysisWindow"), ("MenuMotion", "MotionWindow"),
                              ("HelpButton", "HelpWindow")]:
            with self.subTest(panel=panel):
                if opener == "HelpButton":
                    self.by_id(opener).click()
                else:
                    self.click_menu_item(opener)
                self.wait_for(lambda: self.is_open(panel), f"{panel} opens")
                self.assert_in_view(panel)
                self.assert_reachable(self.name_close(panel), f"in {panel}")
                self.assertEqual(self.viewport(), [640, 480, 640, 480], f"nothing scrolls with {panel} open")
                self.assert_reachable("MenuButton", f"with {panel} open")
                self.assert_reachable("HelpButton", f"with {panel} open")
                if panel == "HelpWindow":
                    self.assertEqual(self.axe_violations(), [], "the help over the form")
                self.by_id(self.name_close(panel)).click()
                self.wait_for(lambda: not self.is_open(panel), f"{panel} closes by its button")

    def name_close(self, panel):
        close = self.driver.find_element(By.CSS_SELECTOR, f"#{panel} .panel-close")
        self.driver.execute_script("arguments[0].id = arguments[0].id || arguments[1] + 'Close'", close, panel)
        return close.get_attribute("id")

    def fields(self):
        return [self.by_id(name).get_attribute("value") for name in pages.FIELDS]

    def clipboard_text(self):
        """What the clipboard holds, read by the platform's page (the frame
        may write to it, never read it)."""
        self.driver.switch_to.default_content()
        self.driver.find_element(By.TAG_NAME, "h1").click()  # the platform's page has the focus
        self.driver.set_script_timeout(10)
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done('not read: ' + error.message));")

    def test_copy_link_copies_in_the_readmes_frame_and_shows_the_link_elsewhere(self):
        link = self.server.url + "index.html?k=25&x2=-5"
        self.open_in_frame(readme_frame_line())
        self.click_menu_item("MenuCopyLink")
        self.wait_for(lambda: self.clipboard_text() == link, lambda: f"the clipboard holds {self.clipboard_text()!r}")
        self.driver.switch_to.frame(self.driver.find_element(By.TAG_NAME, "iframe"))
        self.assertFalse(self.is_open("LinkBox"))
        # A platform that drops the frame's permission: the link is shown
        # selected, and the picture offered for saving.
        self.open_in_frame(readme_frame_line().replace(' allow="clipboard-write"', ""))
        self.click_menu_item("MenuCopyLink")
        self.assert_link_box(link)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "MenuButton",
                         "the focus goes back where it was")
        self.click_menu_item("MenuCopy")
        self.assert_picture_offered_for_saving("from-the-frame.png")


class PlainHttpTest(Settings, unittest.TestCase):
    """The site served over plain HTTP from a school's own host (not this
    computer): the browser counts the page as no secure context, so there is
    no service worker and no clipboard. The page works all the same, Help
    says what is missing and where it is not, Copy link shows the link
    selected and Copy picture offers the picture for saving; the page in one
    file works there too."""

    HOST = "school.test"

    @classmethod
    def setUpClass(cls):
        cls.served = str(Path(pages.SITE).parent)  # the site and morvena.html beside it
        super().setUpClass()
        cls.school = f"http://{cls.HOST}:{cls.server.httpd.server_port}/"

    @classmethod
    def chrome_arguments(cls):
        return (f"--host-resolver-rules=MAP {cls.HOST} 127.0.0.1 , MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",)

    def test_the_site_works_says_what_it_cannot_and_copies_another_way(self):
        site = self.school + Path(pages.SITE).name + "/index.html"
        self.open(site)
        self.assertEqual(self.driver.execute_script("return [isSecureContext, 'serviceWorker' in navigator]"),
                         [False, False])
        self.assertIsNone(self.press(pages.PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=-5"))
        self.by_id("HelpButton").click()
        self.wait_for(lambda: self.is_open("HelpWindow"), "the help opens")
        said = self.by_id("HelpNotSecure")
        self.assertTrue(said.is_displayed(), "the help says what the page cannot do here")
        for told in ("HTTPS", "localhost", "offline", "morvena.html"):
            self.assertIn(told, said.text)
        self.assertEqual(self.axe_violations(), [], "the help saying what the page cannot do")
        self.by_id("HelpButton").click()
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuCopyLink")
        self.assert_link_box(site + "?x2=-5")
        self.open_menu_and_choose("MenuCopy")
        self.assert_picture_offered_for_saving("from-school.png")
        self.assertEqual([e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"], [])

    def test_the_one_file_works_there_and_help_is_quiet_where_the_page_is_secure(self):
        self.open(self.school + "morvena.html")
        self.assertIsNone(self.press(pages.PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=-5"))
        # On this computer's own server the page is secure: nothing to say.
        self.open(self.server.url + Path(pages.SITE).name + "/index.html")
        self.assertTrue(self.driver.execute_script("return isSecureContext"))
        self.assertEqual(self.by_id("HelpNotSecure").get_attribute("hidden"), "true")


class TouchLayoutTest(Settings, unittest.TestCase):
    """Tablets and phones held either way, from 640 CSS pixels wide too: the
    touch layout at every width, Menu in view where the page opens."""

    DEVICES = [(768, 1024, 2), (1024, 768, 2), (640, 360, 3), (740, 360, 3), (844, 390, 3), (390, 844, 3),
               (360, 640, 3)]

    def test_the_touch_layout_at_every_width_with_menu_in_view(self):
        try:
            for width, height, ratio in self.DEVICES:
                with self.subTest(device=f"{width}x{height}"):
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
                    self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                                {"enabled": True, "maxTouchPoints": 5})
                    self.open(self.server.url + "index.html")
                    self.assert_no_sideways_scroll()
                    if width >= 640:
                        self.assert_reachable("MenuButton", "where the page opens")
                    places = self.form_places()
                    tab_order = self.layout["tab_order"]
                    tops = [places[name][1] for name in tab_order]
                    self.assertEqual(tops, sorted(tops), "the fields come down the screen in the tab order")
                    for name in tab_order:
                        self.assertGreaterEqual(places[name][3], 44, name)
                    sizes = self.driver.execute_script(
                        "return [...document.querySelectorAll('#Form1 > label, #Form1 > span, #Form1 > input, "
                        "#Form1 > button')].map((e) => [e.id, parseFloat(getComputedStyle(e).fontSize)]);")
                    for name, size in sizes:
                        self.assertGreaterEqual(size, 16, name)
                    controls = [name for name in self.layout["controls"]] + ["MenuButton", "HelpButton"]
                    self.assertEqual(self.overlapping(controls), [])
                    plot = places["Image1"]
                    self.assertEqual(self.driver.execute_script(
                        "return getComputedStyle(document.getElementById('Image1')).imageRendering"), "pixelated")
                    if width >= 640:
                        # Beside the fields, as large as the screen's height
                        # lets it be.
                        self.assertTrue(all(plot[0] + plot[2] <= places[name][0] for name in tab_order))
                        self.assertGreaterEqual(plot[2], min(400, height - 24) - 0.5)
                        self.assert_in_view("Image1")
                    else:
                        self.assertEqual([plot[0], plot[2]], [0, width])
                        self.assertTrue(all(places[name][1] >= plot[1] + plot[3] for name in tab_order))
                    self.assertIsNone(self.press(pages.INITIAL))
                    self.assertEqual(self.canvas_pixels(), self.cli_pixels())
                    if (width, height) == (740, 360):
                        self.assertEqual(self.axe_violations(), [], "a phone on its side")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class LargeTextTest(Settings, unittest.TestCase):
    """A reader's minimum font size of 24 (a low-vision setting; 18 below):
    the form reflows, so that no field covers a caption, no caption another,
    no text is cut off and the heading runs under nothing."""

    minimum_font_size = 24

    @classmethod
    def chrome_prefs(cls):
        return {"webkit.webprefs.minimum_font_size": cls.minimum_font_size}

    def test_the_form_reflows_with_nothing_covered_or_cut_off(self):
        self.open(self.server.url + "index.html")
        self.assert_no_sideways_scroll()
        controls = self.driver.execute_script(
            "return [...document.querySelectorAll('#Form1 > label, #Form1 > span, #Form1 > input, "
            "#Form1 > button, #Form1 > canvas, #Form1 > h1')].map((e) => e.id);")
        self.assertEqual(len(controls), 30)
        self.assertEqual(self.overlapping(controls + ["MenuButton", "HelpButton"]), [])
        self.assertEqual(self.cut_off_texts(self.minimum_font_size), [])
        self.assert_reachable("MenuButton")
        self.assertEqual(self.axe_violations(), [], "large text")
        self.assertIsNone(self.press(pages.PRESSES[2]))
        self.assertEqual(self.canvas_pixels(), self.cli_pixels("--x2=-5"))

    def cut_off_texts(self, size):
        """Every caption, unit, the heading and the button whose text is not
        enlarged or does not show whole in its own box, and every field that
        cannot show eight digits whole."""
        return self.driver.execute_script("""
            const size = arguments[0];
            const cut = [];
            for (const e of document.querySelectorAll('#Form1 > label, #Form1 > span, #Form1 > h1, #Form1 > button')) {
              if (parseFloat(getComputedStyle(e).fontSize) < size) cut.push(`${e.id}: not enlarged`);
              const range = document.createRange();
              range.selectNodeContents(e);
              const text = range.getBoundingClientRect();
              const box = e.getBoundingClientRect();
              if (text.left < box.left - 0.5 || text.right > box.right + 0.5 || text.top < box.top - 0.5 ||
                  text.bottom > box.bottom + 0.5) cut.push(`${e.id} "${e.textContent}"`);
            }
            // Every field shows whole the eight digits the window's does.
            for (const e of document.querySelectorAll('#Form1 > input')) {
              const typed = e.value;
              e.value = '10000000';
              if (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight) cut.push(`${e.id} "${e.value}"`);
              e.value = typed;
            }
            return cut;""", size)


class LargeText18Test(LargeTextTest):
    minimum_font_size = 18


class SchoolScreensTest(Settings, unittest.TestCase):
    """Laptops at 1366 and 1280 CSS pixels: the analysis and the help open
    beside the form, the plot stays in view. Chromebooks at 200 % (683 x 384
    and 640 x 400, a scroll bar of their own): nothing scrolls sideways, and
    Menu and Help stay in view however far the page is scrolled and with a
    panel open."""

    def use_screen(self, width, height, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        self.open(self.server.url + "index.html")

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def open_panel(self, panel):
        if panel == "HelpWindow":
            self.by_id("HelpButton").click()
        else:
            self.click_menu_item({"AnalysisWindow": "MenuAnalysis", "MotionWindow": "MenuMotion"}[panel])
        self.wait_for(lambda: self.is_open(panel), f"{panel} opens")

    def close_panel(self, panel):
        self.driver.find_element(By.CSS_SELECTOR, f"#{panel} .panel-close").click()
        self.wait_for(lambda: not self.is_open(panel), f"{panel} closes")

    def test_laptops_open_the_analysis_and_the_help_beside_the_form(self):
        for width, height in [(1366, 768), (1280, 800)]:
            with self.subTest(width=width):
                self.use_screen(width, height, 1)
                self.assertIsNone(self.press(pages.INITIAL))
                for panel in ("AnalysisWindow", "HelpWindow"):
                    self.open_panel(panel)
                    left, top, right, _ = self.box(panel)
                    self.assertGreaterEqual(left, self.box("MenuButton")[2], f"{panel} is beside the form")
                    self.assertLessEqual(right, self.viewport()[0], panel)
                    self.assertEqual(top, 0, f"{panel} is at the top, in view")
                    for shown in ("Image1", "Button1", "MenuButton", "HelpButton"):
                        self.assert_reachable(shown, f"with {panel} open")
                    self.assert_no_sideways_scroll(f"with {panel} open")
                    self.close_panel(panel)

    def test_chromebooks_at_200_percent_scroll_no_sideways_and_keep_menu_and_help(self):
        for width, height in [(683, 384), (640, 400)]:
            with self.subTest(width=width):
                self.use_screen(width, height, 2)
                self.assert_no_sideways_scroll("as the page opens")
                for tool in ("MenuButton", "HelpButton"):
                    self.assert_reachable(tool, "as the page opens")
                self.assertIsNone(self.press(pages.INITIAL))  # the button is below the fold: scrolled to
                self.driver.execute_script("scrollTo(0, document.documentElement.scrollHeight)")
                self.wait_for(lambda: self.driver.execute_script("return scrollY") > 0, "the page scrolls down")
                self.assert_no_sideways_scroll("scrolled down")
                for tool in ("MenuButton", "HelpButton"):
                    self.assert_reachable(tool, "scrolled down")
                for panel in ("AnalysisWindow", "MotionWindow", "HelpWindow"):
                    self.open_panel(panel)
                    self.assert_in_view(panel)
                    self.assert_no_sideways_scroll(f"with {panel} open")
                    for tool in ("MenuButton", "HelpButton"):
                        self.assert_reachable(tool, f"with {panel} open")
                    self.close_panel(panel)


class FollowingTest(Settings, unittest.TestCase):
    """What follows presses and links, held to morvena-cli rather than to the
    session the page shares with the press oracle; and the motion's buttons
    named by what they show."""

    def report(self, *options):
        return subprocess.run([pages.CLI, *options, "--report"], capture_output=True, check=True,
                              text=True).stdout.splitlines()

    def test_every_completed_press_shows_its_own_analysis(self):
        self.open(self.server.url + "index.html")
        self.assertIsNone(self.press(pages.INITIAL))
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuAnalysis")
        self.wait_for(lambda: self.analysis_lines() == self.report(), "the first run's analysis")
        # A second completed press, the analysis open: its figures, remarks
        # and plots, as morvena-cli and a fresh replay of it have them.
        self.assertIsNone(self.press(pages.PRESSES[2]))
        self.wait_for(lambda: self.analysis_lines() == self.report("--x2=-5"),
                      lambda: f"the second run's analysis, not {self.analysis_lines()[:3]}")
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([pages.PRESS_REPLAY, folder], input="\t".join(pages.PRESSES[2]) + "\n",
                           capture_output=True, check=True, text=True)
            for which, name in enumerate(["EnergyPlot", "DeviationPlot", "EnergySharesPlot", "ModeSwingsPlot"]):
                expected = pages.ppm_pixels(Path(folder, f"1-analysis-{which}.ppm").read_bytes())[1]
                self.assertEqual(self.analysis_plot_pixels(name), expected, name)
        # A third, with the analysis closed, shows when it is opened again.
        self.by_id("AnalysisWindow").send_keys(Keys.ESCAPE)
        self.wait_for(lambda: not self.is_open("AnalysisWindow"), "the analysis closes")
        texts = list(pages.INITIAL)
        texts[0] = "25"
        self.assertIsNone(self.press(texts))
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuAnalysis")
        self.wait_for(lambda: self.analysis_lines() == self.report("--k=25"), "the third run's analysis")

    def test_no_data_to_save_until_a_run_completes_after_a_first_press_that_faults(self):
        self.open(self.server.url + "index.html")
        self.assertEqual(self.press(pages.PRESSES[1]), "Floating point division by zero.")
        self.by_id("Edit1").click()
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        self.wait_for(lambda: self.by_id("PlotMenu").get_attribute("hidden") is None, "the menu opens")
        self.assertEqual(self.by_id("MenuSaveData").get_attribute("aria-disabled"), "true")
        # Chosen, it does nothing: the box it would open is the only way to a
        # download, and it opens at once when it opens at all.
        self.by_id("MenuSaveData").click()
        self.assertFalse(self.is_open("SaveBox"))
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertIsNone(self.press(pages.PRESSES[2]))
        self.open_menu_and_choose("MenuSaveData")
        self.wait_for(lambda: self.is_open("SaveBox"), "the save box opens")
        self.assertEqual(self.by_id("SaveBoxTitle").text, "Save data")
        program = subprocess.run([pages.CLI, "--x2=-5"], capture_output=True, check=True).stdout
        self.assertEqual(self.save_in_box("completed.csv"), program)

    def test_a_link_that_names_a_field_twice_is_refused_in_the_programs_words(self):
        refused = subprocess.run([pages.CLI, "--k", "1", "--k", "2"], capture_output=True, text=True)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("--k is given more than once", refused.stderr)
        for query, field in [("?k=1&k=2", "k"), ("?x2=5&lang=en&x%32=5", "x2")]:
            with self.subTest(query=query):
                self.open(self.server.url + "index.html" + query)
                self.wait_for(lambda: self.is_open("ErrorBox"), "the fault box opens")
                self.assertEqual(self.by_id("ErrorBoxText").text,
                                 f"The link's start values cannot be used: {field} is given more than once.")
                ActionChains(self.driver).send_keys(Keys.ENTER).perform()
                self.assertEqual([self.by_id(name).get_attribute("value") for name in pages.FIELDS], pages.INITIAL)
                self.assertEqual(set(self.canvas_pixels()), {255}, "nothing was pressed")

    def test_buttons_are_named_by_what_they_show(self):
        self.open(self.server.url + "index.html")
        self.assertIsNone(self.press(pages.INITIAL))
        self.by_id("Edit1").click()
        self.open_menu_and_choose("MenuMotion")
        self.wait_for(lambda: self.is_open("MotionWindow"), "the motion opens")
        shown = 0
        for button in self.driver.find_elements(By.CSS_SELECTOR, "button"):
            text = button.text.strip()
            if not button.is_displayed() or not text:
                continue
            shown += 1
            self.assertIn(text, button.accessible_name, button.get_attribute("id"))
        self.assertGreaterEqual(shown, 5, "Rataj, Menu, Help, − and +")


if __name__ == "__main__":
    pages.SITE, pages.FORM_LAYOUT, pages.PRESS_REPLAY, pages.CLI, pages.AXE = sys.argv[1:6]
    # Further arguments name the tests to run (EmbeddedTest, PlainHttpTest.test_...),
    # and --shuffle SEED their order (page_test.run_tests).
    pages.run_tests(sys.modules[__name__], sys.argv[6:])
