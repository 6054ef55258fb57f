#!/usr/bin/python3
"""The browser page's figures beside their budgets: the site's and the
one-file page's sizes, the cold load (nothing cached, no service worker)
from navigation to a usable form, over HTTP and of morvena.html from disk,
the time of a press, and from a press to the frame that shows it, in
headless Chromium (medians). Reported, never failed: machines differ.

Usage: page_bench.py SITE_DIR   (morvena.html is looked for beside it)
"""
import functools
import http.server
import statistics
import sys
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options

LOADS = 9


def report(name, value, unit, budget=None):
    line = f"{name:<48} {value:12.3f} {unit:<3}"
    if budget is not None:
        line += f"  budget {budget:8} {unit:<3}  {'under' if value <= budget else 'OVER'}"
    print(line)


def load_time(driver, url):
    """From the navigation's start to the moment the form can be pressed."""
    driver.get(url)
    driver.set_script_timeout(10)
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const check = () => document.body.dataset.ready === 'true'
            ? done(performance.now()) : setTimeout(check, 1);
        check();""")


def cold_loads(driver, url, origin=None):
    times = []
    for _ in range(LOADS):
        # Nothing kept from the load before: no HTTP cache, no compiled
        # module, no service worker and no cache of its own.
        driver.get("about:blank")
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        if origin:
            driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
        times.append(load_time(driver, url))
    return statistics.median(times)


def main():
    site = Path(sys.argv[1])
    single = site.parent / "morvena.html"
    files = [f for f in site.iterdir() if f.is_file()]
    report("site, all files", sum(f.stat().st_size for f in files) / 1e6, "MB", 2)
    report("module (morvena.wasm)", (site / "morvena.wasm").stat().st_size / 1e6, "MB", 1)
    report("the page in one file (morvena.html)", single.stat().st_size / 1e6, "MB", 1)

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_port}"
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=800,600"):
        options.add_argument(argument)
    driver = webdriver.Chrome(options=options)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        report(f"cold load to a usable form, HTTP (median of {LOADS})", cold_loads(driver, origin + "/index.html",
                                                                                   origin), "ms", 500)
        report(f"cold load of morvena.html from disk (median of {LOADS})",
               cold_loads(driver, single.resolve().as_uri()), "ms", 500)
        driver.get(origin + "/index.html")
        load_time(driver, origin + "/index.html")
        presses = driver.execute_script("""
            const times = [];
            const button = document.getElementById('Button1');
            for (let i = 0; i < 40; ++i) {
              const start = performance.now();
              button.click();
              times.push(performance.now() - start);
            }
            return times;""")
        report("press to drawn picture (median of 40)", statistics.median(presses), "ms", 5)
        # The press's picture is on the canvas by the next frame: from the
        # click, at any moment of the display's beat, to that frame's start.
        # Within one frame, the largest of them stays under a frame's 16.7 ms.
        driver.set_script_timeout(30)
        frames = driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const button = document.getElementById('Button1');
            const times = [];
            const once = () => setTimeout(() => {
              const start = performance.now();
              button.click();
              requestAnimationFrame(() => {
                times.push(performance.now() - start);
                if (times.length < 40) once(); else done(times);
              });
            }, Math.random() * 17);
            once();""")
        report("press to the frame that shows it (median of 40)", statistics.median(frames), "ms")
        report("press to the frame that shows it (largest of 40)", max(frames), "ms", 16.7)
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
