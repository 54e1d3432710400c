#!/usr/bin/env python3
"""Figures of the browser build: the page's transfer size, its start-up in
headless Chromium beside a floor page, and Enter in c2 until both labels show
the answer. Prints figures; asserts nothing.

    cmake --preset web && cmake --build --preset web
    PYTHONPATH=tests /usr/bin/python3 bench/web/measure.py --build-dir build/web

Transfer size: every file of the site but the icons, as a server sends them
compressed with gzip (level 6, the usual default, and 9).

Start-up: from the start of the navigation until the window is drawn and
answering. Tovarel's page carries the window, which the browser lays out and
paints while the module loads; the module then attaches the handlers, lets the
window take input and marks "window-ready". Its figure is the later of the
first contentful paint (the browser's own mark) and that mark; the first
contentful paint alone is printed beside it. The floor (floor.html) is a page
of the window's size with one static label in the window's three fonts, and
"same content" the window as Tovarel shows it, saved as a static page; both are
static, so their figure is their first contentful paint. Each visit is a first
visit: nothing cached, no service worker. Runs alternate; the first two of
each (--warmup) are not counted.

Enter in c2: the fields hold 1, 1, 3, 1, -1, 1 and the labels another solution
(c2 = 5); Enter goes in through the browser's input pipeline. From the key
event's time stamp (when the browser took the key) until both labels show " 2"
and " 1", and until the next frame begins after that (the frame that shows
them has been painted).
"""

import argparse
import gzip
import os
import statistics
import tempfile

from support import chromium

HERE = os.path.dirname(os.path.abspath(__file__))


def transfer_sizes(site):
    rows = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            continue  # icons/
        data = open(path, "rb").read()
        rows.append((name, len(data), len(gzip.compress(data, 6, mtime=0)), len(gzip.compress(data, 9, mtime=0))))
    return rows


def start_up(browser, url, built_by_module):
    """The first contentful paint and the moment the window is drawn and
    answering: the later of that paint and the module's "window-ready" mark."""
    page = browser.new_page()
    page.send("Network.enable")
    page.send("Network.setCacheDisabled", cacheDisabled=True)
    page.send("Network.setBypassServiceWorker", bypass=True)
    page.navigate(url)
    paint = page.wait_for("performance.getEntriesByName('first-contentful-paint')[0]?.startTime")
    ready = paint
    if built_by_module:
        ready = page.wait_for("performance.getEntriesByName('window-ready')[0]?.startTime")
        assert page.evaluate("document.activeElement.id === 'Text1'"), "the window was ready without the focus"
    browser.send("Target.closeTarget", targetId=page.target_id)
    return paint, ready, max(paint, ready)


ENTER_PROBE = """new Promise(resolve => {
    const labels = [document.getElementById('Label7'), document.getElementById('Label8')];
    let pressed = null;
    addEventListener('keydown', event => { pressed = event.timeStamp; }, {capture: true, once: true});
    const watch = new MutationObserver(() => {
        if (labels[0].value !== ' 2' || labels[1].value !== ' 1')
            return;
        watch.disconnect();
        const shown = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(frame => resolve([shown - pressed, frame - pressed])));
    });
    for (const label of labels)
        watch.observe(label, {childList: true, characterData: true, subtree: true});
})"""


def enter_to_answer(page, runs, warmup):
    for name, text in zip(["Text1", "Text2", "Text3", "Text4", "Text5", "Text6"], ["1", "1", "3", "1", "-1", "1"]):
        page.evaluate(f"document.getElementById('{name}').value = '{text}'")
    page.evaluate("document.getElementById('Text6').focus()")
    times = []
    for run in range(runs + warmup):
        page.evaluate("document.getElementById('Text6').value = '5'")
        page.press_enter()
        page.evaluate("document.getElementById('Text6').value = '1'")
        page.evaluate("new Promise(resolve => setTimeout(resolve, 30))")
        probe = page.send("Runtime.evaluate", expression=ENTER_PROBE)["result"]["objectId"]
        page.press_enter()
        result = page.send("Runtime.awaitPromise", promiseObjectId=probe, returnByValue=True)
        if run >= warmup:
            times.append(result["result"]["value"])
    return times


def write_same_content(browser, url, folder):
    """The window as Tovarel has built it, saved as a static page without the
    module: what the browser has to load, lay out and paint in any case."""
    page = browser.new_page(url)
    page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
    html = page.evaluate("(() => { const copy = document.documentElement.cloneNode(true);"
                         " copy.querySelectorAll('script, link').forEach(e => e.remove());"
                         " return '<!DOCTYPE html>' + copy.outerHTML; })()")
    browser.send("Target.closeTarget", targetId=page.target_id)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as file:
        file.write(html)


def print_start_up(title, times):
    print(f"\n{title}:")
    for name, values in times.items():
        print(f"  {name:13} median {statistics.median(values):6.1f}  min {min(values):6.1f}  "
              f"max {max(values):6.1f}")
    tovarel = statistics.median(times["Tovarel"])
    for floor in ("floor", "same content"):
        print(f"  Tovarel / {floor}: {tovarel / statistics.median(times[floor]):.2f}x")


def measure_start_up(browser, urls, runs, warmup):
    paints = {name: [] for name in urls}
    ready = {name: [] for name in urls}
    marks = []
    for run in range(runs + warmup):
        for name, url in urls.items():
            paint, mark, answering = start_up(browser, url, built_by_module=name == "Tovarel")
            if run >= warmup:
                paints[name].append(paint)
                ready[name].append(answering)
                if name == "Tovarel":
                    marks.append(mark)
    print_start_up(f"Navigation to first contentful paint, {runs} visits each (ms)", paints)
    later = sum(mark > paint for mark, paint in zip(marks, paints["Tovarel"]))
    print(f"\nTovarel's window-ready mark: median {statistics.median(marks):6.1f}  min {min(marks):6.1f}  "
          f"max {max(marks):6.1f}; after its first contentful paint in {later} of {runs} visits")
    print_start_up(f"Navigation to the window drawn and answering (Tovarel: the later of its first contentful "
                   f"paint and window-ready; static pages: their first contentful paint), {runs} visits each (ms)",
                   ready)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default="build/web")
    parser.add_argument("--runs", type=int, default=20, help="timed visits of each page")
    parser.add_argument("--warmup", type=int, default=2, help="untimed visits of each page, and Enter keys (one more), "
                        "before the timed ones")
    parser.add_argument("--keys", type=int, default=30, help="timed Enter keys")
    arguments = parser.parse_args()
    site = os.path.join(arguments.build_dir, "site")

    rows = transfer_sizes(site)
    print("Transfer size, without icons (bytes: raw, gzip -6, gzip -9):")
    for name, raw, six, nine in rows:
        print(f"  {name:24} {raw:8} {six:8} {nine:8}")
    print(f"  {'total':24} {sum(r[1] for r in rows):8} {sum(r[2] for r in rows):8} {sum(r[3] for r in rows):8}")

    with chromium.Site(site) as tovarel, chromium.Site(HERE) as floor, chromium.Browser() as browser, \
            tempfile.TemporaryDirectory() as copy_folder:
        write_same_content(browser, tovarel.url, copy_folder)
        with chromium.Site(copy_folder) as copy:
            urls = {"Tovarel": tovarel.url, "floor": floor.url + "floor.html", "same content": copy.url}
            measure_start_up(browser, urls, arguments.runs, arguments.warmup)
    with chromium.Site(site) as tovarel, chromium.Browser() as browser:
        page = browser.new_page(tovarel.url)
        page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
        times = enter_to_answer(page, arguments.keys, arguments.warmup + 1)
        shown = [t[0] for t in times]
        painted = [t[1] for t in times]
        print(f"\nEnter in c2, {arguments.keys} keys after {arguments.warmup + 1} untimed (ms):")
        print(f"  until both labels show the answer:  median {statistics.median(shown):5.2f}  "
              f"min {min(shown):5.2f}  max {max(shown):5.2f}")
        print(f"  until the frame after it begins:    median {statistics.median(painted):5.2f}  "
              f"min {min(painted):5.2f}  max {max(painted):5.2f}  (target: under one frame, 16.7)")


if __name__ == "__main__":
    main()
