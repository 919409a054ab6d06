#!/usr/bin/env python3
"""Start-up and screen-change times of the catalogue, as medians over several runs.

  start-up:        process start until the launcher is shown (the trace's "show" event
                   read from standard output as it is written)
  START -> Menu:   the press on START until the main menu is enabled
  Menu -> ENDing:  the click on the end button until the ending screen is shown, less the
                   click sound's own length

Runs the real program offscreen with the real media back end (silent at the real rate when
there is no audio device). Usage: bench/shell_bench.py [BUILD_DIR] [RUNS]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
binary = os.path.join(build, "ombrix")
disc = os.path.join(build, "sample-disc")


def probe_ms(path):
    out = subprocess.run(["ffprobe", "-v", "quiet", "-show_entries", "format=duration",
                          "-of", "csv=p=0", path], capture_output=True, text=True).stdout
    return float(out.strip()) * 1000


click_ms = probe_ms(os.path.join(disc, "parts", "WAV", "pi.wav"))
script = "click Command3\nwaitfor Menu\nwait 300\nclick Image1\nwaitfor ENDing\n"

startup, start_to_menu, menu_to_end = [], [], []
with tempfile.TemporaryDirectory() as work:
    script_path = os.path.join(work, "bench.txt")
    with open(script_path, "w") as f:
        f.write(script)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work)
    for _ in range(runs):
        t0 = time.monotonic()
        p = subprocess.Popen([binary, "--disc", disc, "--script", script_path, "--trace", "-"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
        events = []
        for line in p.stdout:
            ev = json.loads(line)
            if ev["ev"] == "screen" and ev["name"] == "StartMenu" and ev["op"] == "show" and len(startup) < runs:
                startup.append((time.monotonic() - t0) * 1000)
            events.append(ev)
        p.wait()

        def wall(**want):
            return next(e["wall"] for e in events if all(e.get(k) == v for k, v in want.items()))

        start_to_menu.append(wall(ev="screen", name="Menu", op="enable") -
                             wall(ev="media", player="simple", op="play"))
        menu_to_end.append(wall(ev="screen", name="ENDing", op="show") -
                           wall(ev="media", player="MM1", op="play") - click_ms)

print(f"runs: {runs}")
print(f"start-up to launcher shown: median {statistics.median(startup):.1f} ms (goal < 300)")
print(f"START to Menu enabled:      median {statistics.median(start_to_menu):.1f} ms (goal < 16)")
print(f"end button to ENDing shown, less the click ({click_ms:.0f} ms): "
      f"median {statistics.median(menu_to_end):.1f} ms (goal < 16)")
