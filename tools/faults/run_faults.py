#!/usr/bin/env python3
"""Fault injection over the disc.

Runs a tour (an automation script) once on the intact disc and learns from its trace every
file of the disc that the run reads: pictures, icons, index files and the title database
("read" events), sounds and videos ("media" open events) and the programs it starts
("process" start events). Then, for each of those files and each fault

  missing   the file is not there
  empty     the file is there with no bytes
  half      the file is cut after half of its bytes
  garbled   bytes of the file flipped, at places chosen by a fixed seed

it builds a copy of the disc with that one fault (hard links to the intact files, never
touching the source disc), runs the tour on it in virtual time, offscreen, with a bound on
the real time, and classifies the run:

  ok         exit 0, no error event
  no-disc    the launcher's documented end: the missing-disc message, then exit 1
  message    the tour stopped (exit 3) after the program said what was wrong in a message box
  data       the tour stopped (exit 3) on a screen that came up, is enabled and shows what
             the damaged file still holds, so the tour's next command (a list line, a
             thumbnail) names or presses something that is no longer there: the command
             fails, or the press meets nothing (no click, no screen left); no message is owed
  waits      the tour stopped (exit 3) waiting for the end of a video that cannot play: the
             video player stays open, black, until a key closes it, as the rules say
  FAIL-...   anything else: signal, hang (the bound passed), sanitizer report, a silent stop
             of the tour, an error event at exit 0, another exit code

Every FAIL is a finding. The exit code is 1 when any case failed.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

FAULTS = ["missing", "empty", "half", "garbled"]

NO_DISC_TEXT = "「CD-ROM Ombrix」のCD-ROMがセットされていません。"

# Failing commands whose cause is the data on the disc, not a screen that did not come up:
# the screen is there and shows less (fewer titles, fewer lines) than the intact disc.
DATA_ERRORS = re.compile(r"has no entry|is not in view|has no item|has no lines")

# The video player whose video cannot play stays black and open until a key or its return
# area closes it, as the catalogue's rules say: the tour, waiting for the video's end,
# stops on it. The program still answers (it writes its exit at the script's failure).
WAITS_FOR_USER = re.compile(r"did not become the top window \(top: AVI\)")

SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|"
                       r"ThreadSanitizer|UndefinedBehaviorSanitizer")

# The representative cases that the test suite runs: an index file, the title database, a
# screen picture, a picture strip, a title picture, a sound, a video and a demonstration
# program; every fault at least once.
SUBSET = [
    ("db/index_j.txt", "half"),
    ("db/index_k.txt", "garbled"),
    ("db/dbdata.txt", "empty"),
    ("parts/menu/menu_b1.bmp", "missing"),
    ("parts/menu/icon_p1.bmp", "garbled"),
    ("parts/large/*", "half"),
    ("parts/WAV/file01.wav", "garbled"),
    ("mpeg/*", "empty"),
    ("demo/*", "missing"),
    ("exe/icon1.ico", "missing"),
]


def read_trace(path):
    events = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.strip()
                if line:
                    try:
                        events.append(json.loads(line))
                    except json.JSONDecodeError:
                        events.append({"ev": "broken-line", "text": line[:200]})
    except FileNotFoundError:
        pass
    return events


def disc_index(disc):
    """Lower-cased relative path -> the real relative path of every file of the disc."""
    out = {}
    for base, _, files in os.walk(disc):
        for f in files:
            rel = os.path.relpath(os.path.join(base, f), disc).replace(os.sep, "/")
            out[rel.lower()] = rel
    return out


def files_read(events, index):
    """The disc's files that a run read, in the order it first touched them."""
    seen = []
    for e in events:
        name = None
        if e.get("ev") == "read" and e.get("status") == "ok":
            name = e.get("file")
        elif e.get("ev") == "media" and e.get("op") == "open":
            name = e.get("file")
        elif e.get("ev") == "process" and e.get("op") == "start":
            name = e.get("path")
        if not name:
            continue
        real = index.get(name.replace("\\", "/").strip("/").lower())
        if real and real not in seen:
            seen.append(real)
    return seen


def garble(data, name):
    """Flips bytes at places chosen by a seed taken from the file's name: a few in the first
    128 bytes (where the headers are) and one in 64 after them."""
    if not data:
        return data
    rng = random.Random(zlib.crc32(name.encode()))
    b = bytearray(data)
    head = min(len(b), 128)
    places = [rng.randrange(head) for _ in range(8)]
    places += [rng.randrange(len(b)) for _ in range(len(b) // 64)]
    for p in places:
        b[p] ^= rng.randrange(1, 256)
    return bytes(b)


def build_copy(disc, target, fault, into):
    """A copy of the disc in `into` with `fault` applied to `target` (relative path)."""
    for base, dirs, files in os.walk(disc):
        rel_base = os.path.relpath(base, disc)
        out_base = os.path.normpath(os.path.join(into, rel_base))
        os.makedirs(out_base, exist_ok=True)
        for f in files:
            rel = os.path.normpath(os.path.join(rel_base, f)).replace(os.sep, "/")
            src, dst = os.path.join(base, f), os.path.join(out_base, f)
            if rel != target:
                try:
                    os.link(src, dst)
                except OSError:
                    shutil.copy2(src, dst)
                continue
            if fault == "missing":
                continue
            with open(src, "rb") as fh:
                data = fh.read()
            if fault == "empty":
                data = b""
            elif fault == "half":
                data = data[: len(data) // 2]
            elif fault == "garbled":
                data = garble(data, rel)
            with open(dst, "wb") as fh:
                fh.write(data)
            shutil.copymode(src, dst)


def script_without_shots(script, into):
    path = os.path.join(into, "tour-noshots.txt")
    with open(script, encoding="utf-8") as f, open(path, "w", encoding="utf-8") as out:
        for line in f:
            out.write("# (shot left out)\n" if line.lstrip().startswith("shot ") else line)
    return path


def print_to_option(script):
    with open(script, encoding="utf-8") as f:
        for line in f:
            words = line[2:].split() if line.startswith("#!") else []
            if words[:1] == ["print-to"]:
                return ["--print-to", words[1]]
    return []


def run_tour(program, disc, script, workdir, timeout, options):
    trace = os.path.join(workdir, "trace.jsonl")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=workdir,
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
    cmd = [program, "--disc", disc, "--virtual-time", "--script", script, "--trace", trace]
    start = time.monotonic()
    proc = subprocess.Popen(cmd + options, cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, start_new_session=True)
    try:
        _, err = proc.communicate(timeout=timeout)
        rc = proc.returncode
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, 9)
        _, err = proc.communicate()
        rc = None
    seconds = time.monotonic() - start
    return rc, read_trace(trace), err.decode("utf-8", "replace"), seconds


def pressed_nothing(events, error):
    """The tour waited for a screen that its last press should have opened, on a screen
    that was up and enabled, and the press met nothing: no click sound, no screen left.
    What it pressed (a thumbnail, a list line) is not there because the damaged file holds
    fewer titles; the screen shows what there is."""
    m = re.search(r"did not become the top window \(top: (\w+)\)", error)
    if not m:
        return False
    top = m.group(1)
    since = None
    for i, e in enumerate(events):
        if e.get("ev") == "screen" and e.get("name") == top and e.get("op") == "enable":
            since = i
    if since is None:
        return False
    for e in events[since + 1:]:
        if e.get("ev") == "error":
            return True
        if e.get("ev") == "screen" and e.get("op") in ("disable", "load", "hide"):
            return False
        if e.get("ev") == "media" and e.get("player") == "MM1" and e.get("op") == "play":
            return False
    return False


def classify(rc, events, stderr):
    # What the program said was wrong: its warnings and stops, not the questions it asks.
    messages = [e.get("text", "") for e in events
                if e.get("ev") == "message" and e.get("icon") in ("critical", "exclamation")]
    errors = [e.get("text", "") for e in events if e.get("ev") == "error"]
    if SANITIZER.search(stderr):
        return "FAIL-sanitizer", messages, errors
    if rc is None:
        return "FAIL-hang", messages, errors
    if rc < 0:
        return f"FAIL-signal{-rc}", messages, errors
    if not events or events[-1].get("ev") != "exit":
        return "FAIL-no-exit-event", messages, errors
    if rc == 0:
        return ("ok" if not errors else "FAIL-error-event"), messages, errors
    if rc == 1 and NO_DISC_TEXT in messages:
        return "no-disc", messages, errors
    if rc == 3:
        # What the script failed on is its last error; an earlier error event (from a
        # player) would be a finding of its own.
        if len(errors) > 1:
            return "FAIL-error-event", messages, errors
        if errors and "(top: none)" in errors[-1]:
            return "FAIL-nothing-shown", messages, errors  # no window left to go on with
        if messages:
            return "message", messages, errors
        if errors and DATA_ERRORS.search(errors[-1]):
            return "data", messages, errors
        if errors and WAITS_FOR_USER.search(errors[-1]):
            return "waits", messages, errors
        if errors and pressed_nothing(events, errors[-1]):
            return "data", messages, errors
        return "FAIL-silent", messages, errors
    return f"FAIL-exit{rc}", messages, errors


def run_case(args, target, fault, options):
    with tempfile.TemporaryDirectory(dir=args.scratch) as work:
        disc = os.path.join(work, "disc")
        build_copy(args.disc, target, fault, disc)
        rc, events, stderr, seconds = run_tour(args.program, disc, args.tour, work,
                                               args.timeout, options)
        outcome, messages, errors = classify(rc, events, stderr)
        if outcome.startswith("FAIL") and args.keep:
            kept = os.path.join(args.keep, f"{target.replace('/', '_')}.{fault}")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(work, kept, symlinks=True)
        return {"file": target, "fault": fault, "outcome": outcome, "rc": rc,
                "seconds": round(seconds, 1), "messages": messages, "errors": errors,
                "stderr": stderr[-3000:] if outcome.startswith("FAIL") else ""}


def pick_subset(files):
    cases = []
    for pattern, fault in SUBSET:
        if pattern.endswith("*"):
            match = [f for f in files if f.lower().startswith(pattern[:-1].lower())]
        else:
            match = [f for f in files if f.lower() == pattern.lower()]
        if match:
            cases.append((match[0], fault))
        else:
            cases.append((pattern, "not-read"))
    return cases


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--program", default=os.path.join(root, "build", "ombrix"))
    ap.add_argument("--disc", default=os.path.join(root, "build", "sample-disc"))
    ap.add_argument("--tour", default=os.path.join(root, "tests", "scenarios", "tour.txt"))
    ap.add_argument("--workers", type=int, default=2)
    ap.add_argument("--timeout", type=float, default=120, help="real seconds a run may take")
    ap.add_argument("--subset", action="store_true", help="only the representative cases")
    ap.add_argument("--only", default="", help="a regular expression on the file names")
    ap.add_argument("--faults", default=",".join(FAULTS))
    ap.add_argument("--shots", action="store_true", help="keep the tour's screenshots")
    ap.add_argument("--keep", default="", help="keep the folders of failed cases here")
    ap.add_argument("--json", default="", help="write every case's result into this file")
    ap.add_argument("--scratch", default=None,
                    help="where the faulted copies go (default: beside the disc, so that "
                    "hard links work)")
    args = ap.parse_args()
    args.program, args.disc = os.path.abspath(args.program), os.path.abspath(args.disc)
    args.tour = os.path.abspath(args.tour)
    if args.scratch is None:
        args.scratch = os.path.dirname(args.disc)
    args.workers = max(1, min(args.workers, 2))
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    for path, what in ((args.program, "program"), (args.disc, "disc"), (args.tour, "tour")):
        if not os.path.exists(path):
            sys.exit(f"run_faults: no {what} at {path}")

    started = time.monotonic()
    with tempfile.TemporaryDirectory(dir=args.scratch) as prep:
        tour = args.tour if args.shots else script_without_shots(args.tour, prep)
        options = print_to_option(args.tour)
        rc, events, stderr, seconds = run_tour(args.program, args.disc, tour, prep, args.timeout,
                                               options)
        outcome, _, errors = classify(rc, events, stderr)
        if outcome != "ok":
            print(f"the tour fails on the intact disc ({outcome}): {errors} {stderr[-2000:]}")
            return 1
        files = files_read(events, disc_index(args.disc))
        print(f"intact disc: the tour read {len(files)} files in {seconds:.1f} s")
        args.tour = os.path.join(args.scratch, os.path.basename(prep) + "-tour.txt")
        shutil.copy(tour, args.tour)

    try:
        if args.only:
            files = [f for f in files if re.search(args.only, f)]
        faults = [f for f in args.faults.split(",") if f in FAULTS]
        cases = pick_subset(files) if args.subset else [(f, k) for f in files for k in faults]
        results = [{"file": f, "fault": k, "outcome": "FAIL-not-read", "messages": [],
                    "errors": [], "seconds": 0} for f, k in cases if k == "not-read"]
        cases = [(f, k) for f, k in cases if k != "not-read"]
        print(f"{len(cases)} cases, {args.workers} at a time")
        with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
            futures = [pool.submit(run_case, args, f, k, options) for f, k in cases]
            for fut in concurrent.futures.as_completed(futures):
                r = fut.result()
                results.append(r)
                if r["outcome"].startswith("FAIL"):
                    print(f"  {r['outcome']}: {r['file']} {r['fault']}", flush=True)
                if len(results) % 50 == 0:
                    print(f"  {len(results)} of {len(cases)} done", flush=True)
    finally:
        os.unlink(args.tour)

    order = {f: i for i, f in enumerate(files)}
    results.sort(key=lambda r: (order.get(r["file"], -1), FAULTS.index(r["fault"])
                                if r["fault"] in FAULTS else 0))
    width = max([len(r["file"]) for r in results] + [4])
    print(f"\n{'file':<{width}}  {'fault':<8} {'outcome':<18} {'secs':>5}  message / error")
    for r in results:
        said = "; ".join(dict.fromkeys(r["messages"]))
        if r["outcome"] not in ("ok", "message", "no-disc") and r["errors"]:
            said = (said + " | " if said else "") + r["errors"][-1]
        print(f"{r['file']:<{width}}  {r['fault']:<8} {r['outcome']:<18} {r['seconds']:>5}  {said}")
    counts = {}
    for r in results:
        counts[r["outcome"]] = counts.get(r["outcome"], 0) + 1
    failed = sum(n for k, n in counts.items() if k.startswith("FAIL"))
    print(f"\n{len(results)} cases in {time.monotonic() - started:.0f} s: " +
          ", ".join(f"{k} {n}" for k, n in sorted(counts.items())))
    for r in results:
        if r["outcome"].startswith("FAIL") and r.get("stderr"):
            print(f"\n--- {r['file']} {r['fault']}: stderr\n{r['stderr']}")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(results, f, ensure_ascii=False, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
