#!/usr/bin/env python3
"""Runs one automation script against a disc on the offscreen platform in virtual time and
checks its trace against the expectations written in the script's comments:

  #> {"ev":"screen","name":"Menu","op":"show"}   the next event (in order) holding these
                                                 fields (objects match as subsets)
  #> {...} within 500                            ... at most 500 ms after the previous match
  #= control Image3(0) picture "parts/x.bmp#0"    in the last matched dump: a control's field
                                                 (objects as subsets, lists element by element)
  #= state MenuVisits 1                          in the last matched dump: a state member
  #= top "Menu"                                  in the last matched dump: the top window
  #= focus "Image3(0)"                           in the last matched dump: the focused control
  #- {"ev":"error"}                              no event anywhere holds these fields
  #! exit 0                                      the program's exit code (default 0)
  #! print-to form.pdf                           the program prints into this PDF file
                                                 (in the run's working folder)
  #! option --kiosk --idle-reset 1               more options for the program
  #! setting [kiosk]                             a line of the settings file that the run
                                                 reads (--config, in the working folder)
  #% form.pdf 氏名 見本 花子                       a text row of that PDF, its words joined by
                                                 one blank, reads exactly so

Every trace must end with its exit event: whatever the program still does as it ends (players
stopping and closing, windows unloading) comes before it.

With --twice the script runs twice and both traces must be the same apart from "wall".
With --same-as DISC it runs once more on that other disc (the folder an image was made from),
and both traces must be the same apart from "wall" and the disc's own place (DataRoot and
CdDrive in dumps).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def subset(want, have):
    if isinstance(want, dict):
        return isinstance(have, dict) and all(k in have and subset(v, have[k]) for k, v in want.items())
    if isinstance(want, list):
        # Lists match element by element, with the same length.
        return isinstance(have, list) and len(want) == len(have) and all(
            subset(w, h) for w, h in zip(want, have))
    return want == have


def parse_expectations(path):
    steps, never, code, options, pdf_rows, settings = [], [], 0, [], [], []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if line.startswith("#>"):
                body = line[2:].strip()
                within = None
                if " within " in body and body.rstrip().split()[-2] == "within":
                    body, _, ms = body.rpartition(" within ")
                    within = int(ms)
                steps.append(("event", n, json.loads(body), within))
            elif line.startswith("#="):
                parts = line[2:].split(None, 2)
                if parts[0] in ("top", "focus"):
                    steps.append((parts[0], n, json.loads(line[2:].split(None, 1)[1]), None))
                else:
                    name, rest = parts[1], parts[2]
                    if parts[0] == "control":
                        field, _, value = rest.partition(" ")
                        steps.append(("control", n, (name, field, json.loads(value)), None))
                    else:
                        steps.append(("state", n, (name, json.loads(rest)), None))
            elif line.startswith("#-"):
                never.append((n, json.loads(line[2:].strip())))
            elif line.startswith("#!"):
                words = line[2:].split()
                if words[0] == "exit":
                    code = int(words[1])
                elif words[0] == "print-to":
                    options += ["--print-to", words[1]]
                elif words[0] == "option":
                    options += words[1:]
                elif words[0] == "setting":
                    settings.append(line[2:].strip()[len("setting"):].strip())
            elif line.startswith("#%"):
                pdf, _, row = line[2:].strip().partition(" ")
                pdf_rows.append((n, pdf, row.strip()))
    if settings:
        options += ["--config", "settings.ini"]
    return steps, never, code, options, pdf_rows, settings


def run(binary, disc, script, workdir, options, settings=()):
    trace = os.path.join(workdir, "trace.jsonl")
    if settings:
        with open(os.path.join(workdir, "settings.ini"), "w", encoding="utf-8") as f:
            f.write("\n".join(settings) + "\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=workdir)
    proc = subprocess.run(
        [binary, "--disc", disc, "--virtual-time", "--script", script, "--trace", trace] + options,
        cwd=workdir, env=env, capture_output=True, text=True, timeout=300)
    with open(trace, encoding="utf-8") as f:
        events = [json.loads(l) for l in f if l.strip()]
    return proc.returncode, events, proc.stderr


# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print when they find
# something (make test-asan): such a run fails whatever its exit code and trace.
SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "SUMMARY: UndefinedBehaviorSanitizer")


def sanitizer_problems(stderr):
    return [f"sanitizer report: {line.strip()[:300]}" for line in stderr.splitlines()
            if any(r in line for r in SANITIZER_REPORTS)][:5]


def check(events, rc, steps, never, code):
    problems = []
    if rc != code:
        problems.append(f"exit code {rc}, expected {code}")
    if not events or events[-1].get("ev") != "exit":
        last = json.dumps(events[-1], ensure_ascii=False)[:300] if events else "nothing"
        problems.append(f"the trace does not end with its exit event; its last event is {last}")
    pos, last_t, dump = 0, None, None
    for kind, n, want, within in steps:
        if kind == "event":
            while pos < len(events) and not subset(want, events[pos]):
                pos += 1
            if pos == len(events):
                problems.append(f"line {n}: no event {json.dumps(want, ensure_ascii=False)} in order")
                break
            ev = events[pos]
            if within is not None and last_t is not None and ev["t"] - last_t > within:
                problems.append(f"line {n}: came {ev['t'] - last_t} ms after the previous, more than {within}")
            last_t = ev["t"]
            if ev["ev"] == "dump":
                dump = ev
            pos += 1
            continue
        if dump is None:
            problems.append(f"line {n}: no dump matched before this check")
            continue
        if kind == "top" and dump["top"] != want:
            problems.append(f"line {n}: top is {dump['top']}, expected {want}")
        if kind == "focus" and dump.get("focus") != want:
            problems.append(f"line {n}: the focus is on {dump.get('focus')}, expected {want}")
        elif kind == "state":
            name, value = want
            if dump["state"].get(name, "<missing>") != value:
                problems.append(f"line {n}: state {name} is {dump['state'].get(name, '<missing>')!r}, expected {value!r}")
        elif kind == "control":
            name, field, value = want
            found = [c for c in dump["controls"] if c["name"] == name]
            if not found:
                problems.append(f"line {n}: no control {name} in the dump")
            elif not subset(value, found[0].get(field, "<missing>")):
                problems.append(f"line {n}: {name}.{field} is {found[0].get(field, '<missing>')!r}, expected {value!r}")
    for n, want in never:
        for ev in events:
            if subset(want, ev):
                problems.append(f"line {n}: unwanted event {json.dumps(ev, ensure_ascii=False)[:300]}")
                break
    return problems


def pdf_text_rows(path):
    """The text rows of a PDF's first page: words whose tops lie within half a point of one
    another, left to right, joined by one blank."""
    import xml.etree.ElementTree as ET
    html = path + ".html"
    subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", "1", path, html], check=True)
    words = [(float(w.get("yMin")), float(w.get("xMin")), w.text or "")
             for w in ET.parse(html).getroot().iter("{http://www.w3.org/1999/xhtml}word")]
    rows = []
    for y, x, text in sorted(words):
        if rows and abs(rows[-1][0] - y) <= 0.5:
            rows[-1][1].append((x, text))
        else:
            rows.append((y, [(x, text)]))
    return [" ".join(t for _, t in sorted(r)) for _, r in rows]


def check_pdfs(workdir, pdf_rows):
    problems, read = [], {}
    for n, pdf, row in pdf_rows:
        path = os.path.join(workdir, pdf)
        if pdf not in read:
            read[pdf] = pdf_text_rows(path) if os.path.exists(path) else None
        if read[pdf] is None:
            problems.append(f"line {n}: no {pdf} was printed")
        elif row not in read[pdf]:
            problems.append(f"line {n}: no row '{row}' in {pdf}; rows: {read[pdf]}")
    return problems


def without_place(events):
    """The events without "wall", and dumps without the disc's own place."""
    out = []
    for e in events:
        e = {k: v for k, v in e.items() if k != "wall"}
        if "state" in e:
            e["state"] = {k: v for k, v in e["state"].items() if k not in ("DataRoot", "CdDrive")}
        out.append(e)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--disc", required=True)
    ap.add_argument("--script", required=True)
    ap.add_argument("--twice", action="store_true")
    ap.add_argument("--same-as")
    args = ap.parse_args()
    steps, never, code, options, pdf_rows, settings = parse_expectations(args.script)
    with tempfile.TemporaryDirectory() as work:
        args.bin, args.disc = os.path.abspath(args.bin), os.path.abspath(args.disc)
        rc, events, stderr = run(args.bin, args.disc, os.path.abspath(args.script), work, options, settings)
        problems = (sanitizer_problems(stderr) + check(events, rc, steps, never, code) +
                    check_pdfs(work, pdf_rows))
        if args.twice:
            with tempfile.TemporaryDirectory() as work2:
                rc2, events2, stderr2 = run(args.bin, args.disc, os.path.abspath(args.script),
                                            work2, options, settings)
            problems += sanitizer_problems(stderr2)
            strip = lambda evs: [{k: v for k, v in e.items() if k != "wall"} for e in evs]
            a, b = strip(events), strip(events2)
            if rc2 != rc or a != b:
                first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
                problems.append(f"the two runs differ from event {first} on "
                                f"({len(a)} and {len(b)} events)")
        if args.same_as:
            with tempfile.TemporaryDirectory() as work2:
                rc2, events2, _ = run(args.bin, os.path.abspath(args.same_as),
                                      os.path.abspath(args.script), work2, options, settings)
            a, b = without_place(events), without_place(events2)
            if rc2 != rc or a != b:
                first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
                problems.append(f"the traces on {args.disc} and {args.same_as} differ from event "
                                f"{first} on ({len(a)} and {len(b)} events)")
    if problems:
        print(f"{os.path.basename(args.script)}: {len(events)} events, exit {rc}")
        for p in problems:
            print("  " + p)
        if stderr.strip():
            print("stderr:\n" + stderr[-6000:])
        return 1
    print(f"{os.path.basename(args.script)}: {len(events)} events, exit {rc}, all expectations met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
