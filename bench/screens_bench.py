#!/usr/bin/env python3
"""Screen changes of the catalogue against their floor, start-up and memory, in one run.

Usage: bench/screens_bench.py [BUILD_DIR] [--cycles N] [--seed S] [--pause MS]
                              [--startup-runs N] [--keep DIR]

1. Screen changes. The catalogue runs in real time (not --virtual-time: its players and its
   waits are real), offscreen, in kiosk mode so that the end starts over at the launcher, on
   the sample disc, with a walk of N cycles (default 25). A cycle goes from the launcher into
   the main menu, through every way out of it in an order drawn from the seed (genres and a
   title, a demonstration program, a demonstration video, keywords, the demonstration
   catalogue, kinds of user, the ordering guide with both order forms printed, the quiz, both
   product videos, the game), and back through the ending to the launcher: each window is
   changed into at least once a cycle. The trace is read as it is written.

   A change into a screen starts at the old screen's "disable"; where the catalogue changes
   by itself there is none, and the change starts at what set it off: the click (launcher,
   end button), the kiosk's reset, a program's end, the video's end, the narration's timer,
   else the new screen's "load". It ends when the new screen is shown and enabled (shown, for
   the screens that are never enabled: launcher, video, backdrop, demonstration intro,
   printing, ending). A blocking click played in between is taken off at its own length (the
   click's file, by ffprobe). A change of a screen into itself (a page, the next title, the
   next question) is listed as "NAME (again)".

   The floor of a change is what decoding and drawing the pictures it read (its "read" events,
   index files aside) costs with plain Qt: bench/screens_floor.cpp, run right after the walk on
   the same disc, each change timed 3 times, the least kept, with freed memory kept by the
   process (the floor without the kernel's cost of fresh pages, which is printed apart). Goal: at p95 a change is within
   2 ms of its floor or 1.5 times it, whichever is larger, and no change is over 16 ms.

2. Start-up: process start until the launcher's "show" event is read from the trace, against a
   bare Qt Widgets window (bench/bare_window.cpp) until it prints that it is shown; medians.

3. Memory: peak resident memory (VmHWM) of the walk's process after 10, 100 and 1000 changes
   and at its end (read from /proc as the trace reports each change).

Sound goes to no device (PULSE_SERVER points nowhere): the media back end plays silently at the
real rate. A walk of 25 cycles takes about 16 minutes.
"""
import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

# Screens that are shown and never enabled: a change into one ends when it is shown.
NEVER_ENABLED = {"StartMenu", "AVI", "Dummy", "Demosetu", "PrnForm", "ENDing"}
MEMORY_AT = (10, 100, 1000)
GOAL_SLACK_MS, GOAL_FACTOR, GOAL_MAX_MS = 2.0, 1.5, 16.0
CLICK = "parts/WAV/pi.wav"


# ---- the walk ---------------------------------------------------------------------------

def segments(rng, p):
    """The ways out of the main menu and back, each a list of script lines."""
    genre, line = rng.choice([(2, 4), (0, 0), (3, 1), (0, 1)])
    answers = [0, 1, 0, 0, 0]
    return {
        "genre": [
            "click Image3(0)", "waitfor Junle1", p, f"click Image5({genre})", "waitfor list1",
            p, f"click Picture3 line {line}", "waitfor View1", p, "click Image6", p,
            "click Image3", "waitfor list1", p, "click Image4", "waitfor Menu", p],
        "demo program": [
            "click Image3(0)", "waitfor Junle1", p, "click Image5(0)", "waitfor list1", p,
            "click Picture3 line 0", "waitfor View1", p, "click Image7", "waitfor Demosetu",
            "waitfor View1 20000", p, "click Image4", "waitfor Menu", p],
        "demo video": [
            "click Image3(0)", "waitfor Junle1", p, "click Image5(3)", "waitfor list1", p,
            "click Picture3 line 1", "waitfor View1", p, "click Image7", "waitfor Demosetu",
            "waitfor AVI 20000", "wait 1000", "key Escape", "waitfor View1", p, "click Image4",
            "waitfor Menu", p],
        "keywords": [
            "click Image3(1)", "waitfor Key1", p, "click Image5(4)", "waitfor list2", p,
            "click Image7", p, "click Image5(0)", "waitfor View1", p, "click Image3",
            "waitfor list2", p, "click Image4", "waitfor Menu", p],
        "demo catalogue": [
            "click Image4(0)", "waitfor DEMO", p, "click Image7", p, "click Image3",
            "waitfor Menu", p],
        "user": [
            "click Image4(4)", "waitfor User", p, f"click Image2({rng.randrange(4)})",
            "waitfor User1", p, "click Image4", "waitfor Menu", p],
        "order": [
            "click Image2", "waitfor HANBAI", p, "click Image5", "waitfor HANBAI2", p,
            "click Image5", "waitfor HANBAI3", p, "click Image5", "waitfor HANBAI4", p,
            "click Image5", "waitfor HANBAI3", p, "click Image7(1)", "waitfor HANBAI5", p,
            "click List3 line 0", "click List3 line 2", "click List3 line 6", p,
            "click Image2", "waitfor HANBAI6T", p, "click Image3", "waitfor HANBAI5", p,
            "click Image3", "waitfor HANBAI3", p, "click Image7(2)", "waitfor HANBAI5", p,
            "click Image2", "waitfor HANBAI6F", p,
            "type Text1(0) 見本 花子", "type Text1(1) 123-4567",
            "type Text1(2) 東京都架空区見本町1-2-3", "type Text1(3) 見本ハイツ２０１",
            "type Text1(4) 03-0000-0000", "choose Combo2 ＶＩＳＡ",
            "type Text1(6) 4111111111111111", "type Text1(7) 08/30", p,
            "answer ok", "click Image6(1)", "waitfor HANBAI6F", p,
            "click Image3", "waitfor HANBAI5", p, "click Image3", "waitfor HANBAI3", p,
            "click Image7(0)", "waitfor HANBAI5", p, "click Image2", "waitfor HANBAI6P", p,
            "answer ok", "click Image6(0)", "waitfor HANBAI6P", p,
            "click Image4", "waitfor Menu", p],
        "quiz": (["click Image3(2)", "waitfor Quiz0", "waitfor Quiz1 15000", p] +
                 [x for a in answers for x in (f"click Image2({a})", p)] +
                 ["waitfor Quiz2", p, "click Image2", "waitfor Quiz3", p, "click Image2",
                  "waitfor Quiz2", p, "click Image6(0)", "waitfor View1", p, "click Image3",
                  "waitfor Quiz2", p, "click Image4", "waitfor Menu", p]),
        "video 1": ["down Image4(1)", "waitfor JO", p, "down Image5", "waitfor AVI",
                    "wait 1000", "key Escape", "waitfor Menu", p],
        "video 2": ["down Image4(2)", "waitfor JO", p, "down Image5", "waitfor AVI",
                    "wait 1000", "key Escape", "waitfor Menu", p],
        "game": ["down Image4(3)", "waitfor JO", p, "down Image5", "waitfor Dummy",
                 "waitfor Menu 20000", p],
    }


def walk(cycles, seed, pause):
    rng = random.Random(seed)
    p = f"wait {pause}"
    lines = ["waitfor StartMenu", p]
    for _ in range(cycles):
        lines += ["click Command3", "waitfor Menu", p]
        ways = segments(rng, p)
        order = list(ways)
        rng.shuffle(order)
        for name in order:
            lines += ways[name]
        lines += ["click Image1", "waitfor ENDing", "waitfor StartMenu 10000", p]
    return lines


# ---- changes out of the trace -------------------------------------------------------------

class Changes:
    """Finds the screen changes in a trace, event by event."""

    def __init__(self, click_ms):
        self.click_ms = click_ms
        self.changes = []
        self.click_plays = []  # measured play -> end of the blocking click
        self._click_at = None
        self._reset()

    def _reset(self):
        self.cands = []  # (kind, wall, screen)
        self.shown = None
        self.enabled = set()
        self.loads = {}
        self.events = []  # every event since the last change ended

    def feed(self, e):
        """Takes one event; returns the change it ended, if any."""
        ev, wall = e.get("ev"), e.get("wall", 0.0)
        self.events.append(e)
        if ev == "media":
            if e.get("file") == CLICK and e["op"] == "play":
                self.cands.append(("click", wall, None))
                if e.get("wait"):
                    self._click_at = wall
            elif e.get("file") == CLICK and e["op"] == "end" and self._click_at is not None:
                self.click_plays.append(wall - self._click_at)
                self._click_at = None
            elif e.get("player") == "AVI" and e["op"] == "end":
                self.cands.append(("video end", wall, None))
            elif e.get("player") == "MM2" and e["op"] == "stop":
                self.cands.append(("timer", wall, None))
        elif ev == "reset":
            self.cands.append(("reset", wall, None))
        elif ev == "process" and e.get("op") == "end":
            self.cands.append(("program end", wall, None))
        elif ev == "screen":
            name, op = e["name"], e["op"]
            if name == "NA":
                return None
            if op == "disable":
                self.cands.append(("disable", wall, name))
            elif op == "load":
                self.loads[name] = wall
            elif op == "show":
                if name in NEVER_ENABLED or name in self.enabled:
                    return self._end(name, wall)
                self.shown = name
            elif op == "enable":
                if self.shown == name:
                    return self._end(name, wall)
                if self.shown is None and any(c[0] == "disable" and c[2] == name
                                              for c in self.cands):
                    return self._end(name + " (again)", wall, again=True)
                self.enabled.add(name)
        return None

    def _start(self, name):
        kinds = [c[0] for c in self.cands]
        if "disable" in kinds:
            return next(c for c in self.cands if c[0] == "disable")[:2]
        if "click" in kinds:
            return next(c for c in self.cands if c[0] == "click")[:2]
        for kind in ("reset", "program end", "video end", "timer"):
            if kind in kinds:
                return [c for c in self.cands if c[0] == kind][-1][:2]
        if name in self.loads:
            return ("load", self.loads[name])
        return None

    def _end(self, name, wall, again=False):
        start = self._start(name.replace(" (again)", ""))
        change = None
        if start is not None and not (name == "StartMenu" and start[0] == "load"):
            # (the launcher's first showing is the start-up, measured apart)
            kind, t0 = start
            inside = [e for e in self.events if t0 <= e.get("wall", 0.0) <= wall]
            click = any(e.get("ev") == "media" and e.get("file") == CLICK and
                        e["op"] == "play" and e.get("wait") for e in inside)
            phases = {}
            load = next((e["wall"] for e in inside if e.get("ev") == "screen" and
                         e["op"] == "load" and e["name"] == name), None)
            show = next((e["wall"] for e in inside if e.get("ev") == "screen" and
                         e["op"] == "show" and e["name"] == name), None)
            if load is not None and show is not None:
                phases = {"before load": load - t0 - (self.click_ms if click else 0),
                          "load to show": show - load, "show to end": wall - show}
            change = {
                "screen": name, "from": kind, "start": t0, "end": wall,
                "ms": wall - t0 - (self.click_ms if click else 0.0), "click": click,
                "pictures": [e["file"] for e in inside if e.get("ev") == "read" and
                             e.get("status") == "ok" and not e["file"].lower().startswith("db/")],
                "media": [f'{e["player"]} {e["op"]} {e.get("file", "")}' for e in inside
                          if e.get("ev") == "media" and e["op"] in ("open", "fail")],
                "index reads": [e["file"] for e in inside if e.get("ev") == "read" and
                                e["file"].lower().startswith("db/")],
                "phases": phases,
            }
            self.changes.append(change)
        self._reset()
        return change


# ---- running --------------------------------------------------------------------------------

def read_status(pid):
    out = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(("VmHWM:", "VmRSS:")):
                    key, value = line.split(":", 1)
                    out[key] = int(value.split()[0]) / 1024.0  # MiB
    except OSError:
        pass
    return out


def probe_ms(path):
    out = subprocess.run(["ffprobe", "-v", "quiet", "-show_entries", "format=duration",
                          "-of", "csv=p=0", path], capture_output=True, text=True).stdout
    return float(out.strip()) * 1000


def run_walk(args, env, work, click_ms):
    script = os.path.join(work, "walk.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(walk(args.cycles, args.seed, args.pause)) + "\n")
    trace_path = os.path.join(work, "walk-trace.jsonl")
    cmd = [args.program, "--disc", args.disc, "--kiosk", "--script", script, "--trace", "-",
           "--print-to", os.path.join(work, "order-form.pdf")]
    found = Changes(click_ms)
    memory = {}
    last = {}
    errors = []
    started = time.monotonic()
    with open(trace_path, "w", encoding="utf-8") as trace, \
            open(os.path.join(work, "walk-stderr.txt"), "w") as err:
        p = subprocess.Popen(cmd, cwd=work, env=env, stdout=subprocess.PIPE, stderr=err,
                             text=True)
        for line in p.stdout:
            trace.write(line)
            e = json.loads(line)
            if e.get("ev") == "error":
                errors.append(e.get("text", ""))
            if e.get("ev") == "exit":
                break  # the status read last is the one before the end
            if found.feed(e) is not None:
                status = read_status(p.pid)
                if status:
                    last = status
                n = len(found.changes)
                if n in MEMORY_AT:
                    memory[n] = status
                if n % 100 == 0:
                    print(f"  {n} changes, {time.monotonic() - started:.0f} s", file=sys.stderr)
        for _ in p.stdout:
            pass
        code = p.wait()
    return found, memory, last, code, errors, time.monotonic() - started, trace_path


def run_floor(args, changes, work):
    listing = os.path.join(work, "floor-changes.txt")
    with open(listing, "w", encoding="utf-8") as f:
        for c in changes:
            f.write("\t".join(c["pictures"]) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for extra, key in (([], "floor"), (["--fresh-pages"], "fresh")):
        out = subprocess.run([args.floor] + extra + [args.disc, listing, "3"],
                             capture_output=True, text=True, env=env)
        if out.returncode != 0:
            sys.exit("floor program failed: " + out.stderr)
        for warning in sorted(set(out.stderr.splitlines())):
            if "XDG_RUNTIME_DIR" not in warning:
                print("floor: " + warning, file=sys.stderr)
        rows = [[float(x) for x in line.split()] for line in out.stdout.splitlines()]
        if len(rows) != len(changes):
            sys.exit(f"floor program gave {len(rows)} figures for {len(changes)} changes")
        for c, (total, decode, draw) in zip(changes, rows):
            c[key] = total
            if key == "floor":
                c["decode"], c["draw"] = decode, draw


def time_to_line(cmd, env, cwd, want):
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    seen = None
    for line in p.stdout:
        if seen is None and want(line):
            seen = (time.monotonic() - t0) * 1000
    p.wait()
    return seen


def run_startup(args, env, work):
    empty = os.path.join(work, "empty.txt")
    open(empty, "w").close()
    ours, bare = [], []

    def launcher_shown(line):
        e = json.loads(line)
        return e.get("ev") == "screen" and e.get("name") == "StartMenu" and e.get("op") == "show"

    for _ in range(args.startup_runs):
        t = time_to_line([args.program, "--disc", args.disc, "--script", empty, "--trace", "-"],
                         env, work, launcher_shown)
        if t is not None:
            ours.append(t)
        t = time_to_line([args.bare], env, work, lambda line: line.strip() == "shown")
        if t is not None:
            bare.append(t)
    return ours, bare


# ---- figures --------------------------------------------------------------------------------

def pct(values, q):
    v = sorted(values)
    if not v:
        return float("nan")
    k = (len(v) - 1) * q
    lo = int(k)
    hi = min(lo + 1, len(v) - 1)
    return v[lo] + (v[hi] - v[lo]) * (k - lo)


def trio(values, width=6, digits=1):
    if not values:
        return " ".join(["-".rjust(width)] * 3)
    return " ".join(f"{x:{width}.{digits}f}" for x in (pct(values, .5), pct(values, .95),
                                                       max(values)))


def allowed(floor):
    return max(floor + GOAL_SLACK_MS, floor * GOAL_FACTOR)


def report(changes, click_ms, click_plays, min_changes):
    order = []
    for c in changes:
        if c["screen"] not in order:
            order.append(c["screen"])
    order.sort(key=lambda s: (s.endswith("(again)"), s))
    print(f"{'screen':<17} {'n':>4} | {'change ms p50 p95 max':>20} | {'floor ms p50 p95 max':>20} |"
          f" {'ratio p50 p95 max':>20} | {'above floor p50 p95 max':>20} | goal")
    failing = []
    for name in order:
        cs = [c for c in changes if c["screen"] == name]
        ms = [c["ms"] for c in cs]
        fl = [c["floor"] for c in cs]
        ratio = [c["ms"] / c["floor"] for c in cs if c["floor"] >= 0.05]
        above = [c["ms"] - c["floor"] for c in cs]
        within = sum(1 for c in cs if c["ms"] <= allowed(c["floor"])) / len(cs)
        ok = within >= 0.95 and max(ms) <= GOAL_MAX_MS
        why = []
        if within < 0.95:
            why.append(f"{within * 100:.0f}% within")
        if max(ms) > GOAL_MAX_MS:
            why.append(f"max>{GOAL_MAX_MS:.0f}")
        few = "" if name.endswith("(again)") or len(cs) >= min_changes else " (few)"
        if not ok:
            failing.append(name)
        print(f"{name:<17} {len(cs):>4} | {trio(ms)} | {trio(fl)} | {trio(ratio)} |"
              f" {trio(above)} | {'meets' if ok else 'MISSES: ' + ', '.join(why)}{few}")
    print(f"goal: p95 of changes within max(floor + {GOAL_SLACK_MS:.0f} ms, {GOAL_FACTOR}x floor),"
          f" none over {GOAL_MAX_MS:.0f} ms; {len(order) - len(failing)} of {len(order)} rows meet it")
    print(f"changes: {len(changes)}; click taken off at its length {click_ms:.1f} ms; the click's"
          f" play -> end in the trace: {trio(click_plays)} ms (p50 p95 max)")

    print("\nwhere the time goes (p50 ms; before load: the old screen's handler after the click,"
          " load to show: building and reading, show to end: narration and music started):")
    for name in order:
        cs = [c for c in changes if c["screen"] == name and c["phases"]]
        if not cs:
            continue
        parts = "  ".join(f"{k} {pct([c['phases'][k] for c in cs], .5):6.1f}"
                          for k in ("before load", "load to show", "show to end"))
        print(f"  {name:<17} {parts}")

    print("\nthe floor's parts (p50 ms): reading and decoding, drawing; and the floor when every"
          " picture comes in fresh pages from the kernel (--fresh-pages):")
    for name in order:
        cs = [c for c in changes if c["screen"] == name]
        print(f"  {name:<17} decode {pct([c['decode'] for c in cs], .5):5.2f}  draw"
              f" {pct([c['draw'] for c in cs], .5):5.2f}  floor {pct([c['floor'] for c in cs], .5):5.2f}"
              f"  in fresh pages {pct([c['fresh'] for c in cs], .5):5.2f}")

    print("\nslowest above the floor:")
    for c in sorted(changes, key=lambda c: c["ms"] - c["floor"], reverse=True)[:15]:
        ph = " ".join(f"{k}={v:.1f}" for k, v in c["phases"].items())
        print(f"  {c['screen']:<17} from {c['from']:<11} {c['ms']:7.1f} ms, floor {c['floor']:5.1f},"
              f" {len(c['pictures'])} pictures; {ph}; opens: {', '.join(c['media']) or '-'}"
              + (f"; reads {', '.join(c['index reads'])}" if c["index reads"] else ""))

    first = {}
    for c in changes:
        first.setdefault(c["screen"], c)
    firsts = [(c["screen"], c["ms"], pct([d["ms"] for d in changes if d["screen"] == c["screen"]],
                                        .5)) for c in first.values()]
    firsts.sort(key=lambda x: x[1] - x[2], reverse=True)
    print("\nfirst change into a screen against its median (first-use effects):")
    for name, ms, med in firsts[:8]:
        print(f"  {name:<17} first {ms:7.1f} ms, median {med:6.1f} ms")
    return failing


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    ap.add_argument("--cycles", type=int, default=25)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--pause", type=int, default=200, help="ms between steps")
    ap.add_argument("--startup-runs", type=int, default=11)
    ap.add_argument("--keep", default="", help="keep the walk's script, trace and figures here")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    args.program = os.path.join(build, "ombrix")
    args.floor = os.path.join(build, "bench", "ombrix_screens_floor")
    args.bare = os.path.join(build, "bench", "ombrix_bare_window")
    args.disc = os.path.join(build, "sample-disc")
    for path in (args.program, args.floor, args.bare, args.disc):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build first (cmake --build {build})")

    click_ms = probe_ms(os.path.join(args.disc, CLICK))
    with tempfile.TemporaryDirectory() as tmp:
        work = os.path.abspath(args.keep) if args.keep else tmp
        os.makedirs(work, exist_ok=True)
        runtime = os.path.join(tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                   PULSE_SERVER="unix:/nonexistent/ombrix-no-sound",
                   OMBRIX_SAMPLE_PROGRAM_MS="300")
        print(f"walk: {args.cycles} cycles, seed {args.seed}, {args.pause} ms between steps, "
              f"real time, offscreen, kiosk", file=sys.stderr)
        found, memory, last, code, errors, seconds, trace_path = run_walk(args, env, work,
                                                                          click_ms)
        changes = found.changes
        print(f"walk: {len(changes)} changes in {seconds:.0f} s, exit code {code}",
              file=sys.stderr)
        run_floor(args, changes, work)
        ours, bare = run_startup(args, env, work)
        if args.keep:
            with open(os.path.join(work, "changes.json"), "w", encoding="utf-8") as f:
                json.dump(changes, f, ensure_ascii=False, indent=1)

    print(f"Screen changes: {len(changes)} in a real-time walk of {seconds:.0f} s "
          f"({args.cycles} cycles, seed {args.seed}); exit code {code}")
    for text in errors:
        print("  script error: " + text)
    failing = report(changes, click_ms, found.click_plays, 25)

    print("\nStart-up (process start to shown, median of "
          f"{args.startup_runs} runs each):")
    if ours and bare:
        m_ours, m_bare = statistics.median(ours), statistics.median(bare)
        print(f"  catalogue to launcher shown: {m_ours:7.1f} ms (min {min(ours):.1f}, "
              f"max {max(ours):.1f})")
        print(f"  bare Qt Widgets window:      {m_bare:7.1f} ms (min {min(bare):.1f}, "
              f"max {max(bare):.1f})")
        print(f"  ratio: {m_ours / m_bare:.2f}, above the bare window: {m_ours - m_bare:.1f} ms")
    else:
        print("  no figures (a run did not show its window)")

    print("\nMemory (peak resident, VmHWM; resident now, VmRSS; MiB):")
    for n in MEMORY_AT:
        s = memory.get(n)
        if s:
            print(f"  after {n:>5} changes: peak {s['VmHWM']:7.1f}  resident {s['VmRSS']:7.1f}")
        else:
            print(f"  after {n:>5} changes: not reached")
    if last:
        print(f"  at the end ({len(changes)}): peak {last['VmHWM']:7.1f}  resident "
              f"{last['VmRSS']:7.1f}")
    if MEMORY_AT[1] in memory and MEMORY_AT[2] in memory:
        a, b = memory[MEMORY_AT[1]], memory[MEMORY_AT[2]]
        print(f"  growth from 100 to 1000 changes: peak {b['VmHWM'] - a['VmHWM']:+.1f}, "
              f"resident {b['VmRSS'] - a['VmRSS']:+.1f}")
    return 1 if code != 0 or errors else 0


if __name__ == "__main__":
    sys.exit(main())
