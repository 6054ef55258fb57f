#!/usr/bin/python3
"""The browser page's figures beside their budgets: the site's size, the time
from navigation to a usable form, and from a press to the drawn picture, in
headless Chromium (medians). Reported, never failed: machines differ.

Usage: page_bench.py SITE_DIR
"""
import functools
import http.server
import statistics
import sys
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options


def report(name, value, unit, budget=None):
    line = f"{name:<44} {value:12.3f} {unit:<3}"
    if budget is not None:
        line += f"  budget {budget:8} {unit:<3}  {'under' if value <= budget else 'OVER'}"
    print(line)


def main():
    site = Path(sys.argv[1])
    files = [f for f in site.iterdir() if f.is_file()]
    report("site, all files", sum(f.stat().st_size for f in files) / 1e6, "MB", 2)
    report("module (morvena.wasm)", (site / "morvena.wasm").stat().st_size / 1e6, "MB", 1)

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=800,600"):
        options.add_argument(argument)
    driver = webdriver.Chrome(options=options)
    try:
        loads = []
        for _ in range(7):
            driver.get(f"http://127.0.0.1:{server.server_port}/index.html")
            driver.set_script_timeout(10)
            # From the navigation's start to the moment the form can be pressed.
            loads.append(driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                const check = () => document.body.dataset.ready === 'true'
                    ? done(performance.now()) : setTimeout(check, 1);
                check();"""))
        report("navigation to a usable form (median of 7)", statistics.median(loads), "ms", 500)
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
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
