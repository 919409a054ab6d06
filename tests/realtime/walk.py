#!/usr/bin/env python3
"""A random but valid walk through the catalogue in real time, for as long as asked.

Usage: walk.py --program OMBRIX --disc DISC --minutes N --seed S --out DIR --rec-start MS

Steps are chosen as the monkey chooses them (tools/monkey: only what the top window shows is
pressed, typed into or chosen), with a person's pauses between them, so that narrations are
cut at every point and often heard to their end. The program runs in real time with its
sound; when a run ends (the end button, Alt+F4, CANCEL) the next one starts, until N minutes
have passed. Each run's trace goes to DIR/run-K.jsonl, and DIR/runs.txt lists each trace with
where its start lies in the recording (milliseconds after --rec-start, the epoch time at which
the recording began), for sound_check.py.
"""
import argparse
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "monkey"))
import monkey  # noqa: E402

# Pauses after a step, in ms, and how often each is taken: mostly quick, sometimes long
# enough for a narration to end and its music to start.
PAUSES = [100, 300, 700, 1500, 3000, 5000, 9000]
PAUSE_WEIGHTS = [10, 14, 14, 12, 10, 6, 3]
# Windows that hand over by themselves (a narration's end, a video's end, a program's end, the
# ending's timer): a control named on them may be gone by the time the press arrives, so they
# get points, keys and waits only.
SELF_CHANGING = {"Quiz0", "AVI", "Demosetu", "Dummy", "ENDing"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--disc", required=True)
    ap.add_argument("--minutes", type=float, required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", required=True)
    ap.add_argument("--rec-start", type=float, required=True)
    args = ap.parse_args()
    args.program, args.disc = os.path.abspath(args.program), os.path.abspath(args.disc)
    args.events = 10**9
    args.real_time = True
    args.runs = 0
    walker = monkey.Monkey(args)
    rng = walker.rng
    deadline = time.monotonic() + args.minutes * 60
    listing = open(os.path.join(args.out, "runs.txt"), "w")
    steps = 0
    while time.monotonic() < deadline:
        args.runs += 1
        trace_path = os.path.join(args.out, "run-%d.jsonl" % args.runs)
        started = time.time() * 1000 - args.rec_start
        run = monkey.Run(args, args.out)
        walker.run_steps = 0
        events = []
        try:
            events += run.send(None)
            dump = events[-1]
            while not run.ended and time.monotonic() < deadline:
                busy = run.programs or (dump.get("top") in SELF_CHANGING)
                command = walker.choose_step(dump, 1 if busy else 0)
                walker.run_steps += 1
                steps += 1
                got = run.send(command)
                if not run.ended:
                    pause = rng.choices(PAUSES, PAUSE_WEIGHTS)[0]
                    got += run.send("wait %d" % pause)
                events += got
                if run.ended:
                    break
                after = got[-1]
                walker.learn(dump["top"], command, after["top"])
                dump = after
        except monkey.Violation as e:
            print("run %d: %s" % (args.runs, e))
            return 1
        finally:
            run.stop()
        with open(trace_path, "w", encoding="utf-8") as f:
            for e in events:
                f.write(json.dumps(e, ensure_ascii=False) + "\n")
        listing.write("%s:%d\n" % (trace_path, started))
        listing.flush()
        errors = [e for e in events if e.get("ev") == "error"]
        if errors or run.exit_code not in (0, None):
            print("run %d ended with code %s: %s" % (args.runs, run.exit_code, errors[:1]))
            return 1
    print("walk: %d steps in %d runs, %.1f minutes" % (steps, args.runs, args.minutes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
