#!/usr/bin/env python3
"""`--script -`: the program takes each command from standard input when the ones before it
have run, so a driver can read a dump before it chooses the next step; the end of the input
ends the run with code 0, and a failing command names its input line."""
import json
import os
import subprocess
import sys
import tempfile


def start(program, disc, work):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work)
    return subprocess.Popen([program, "--disc", disc, "--virtual-time", "--script", "-",
                             "--trace", "-"], cwd=work, env=env, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)


def until(proc, ev):
    """Events up to and including the next one of kind ev."""
    out = []
    for line in proc.stdout:
        out.append(json.loads(line))
        if out[-1]["ev"] == ev:
            return out
    raise AssertionError(f"the trace ended before a {ev} event: {out[-3:]}")


def main():
    program, disc = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as work:
        p = start(program, disc, work)
        p.stdin.write(b"dump\n")
        p.stdin.flush()
        first = until(p, "dump")[-1]
        # The run is still there, waiting for the next line: it answers the next dump.
        p.stdin.write(b"# a comment line\n\nclick Command3\nwaitfor Menu\ndump\n")
        p.stdin.flush()
        second = until(p, "dump")[-1]
        p.stdin.close()
        end = until(p, "exit")[-1]
        rc = p.wait(timeout=60)
        if first["top"] != "StartMenu" or second["top"] != "Menu":
            problems.append(f"tops {first['top']}, {second['top']}; wanted StartMenu, Menu")
        if end["code"] != 0 or rc != 0:
            problems.append(f"the end of the input ended with {end['code']} / {rc}, wanted 0")

        p = start(program, disc, work)
        out, _ = p.communicate(b"dump\nclick NoSuchControl\ndump\n", timeout=60)
        events = [json.loads(l) for l in out.splitlines()]
        errors = [e["text"] for e in events if e["ev"] == "error"]
        if p.returncode != 3 or not errors or not errors[0].startswith("line 2:"):
            problems.append(f"a failing second line gave {p.returncode} {errors}")
        if [e for e in events if e["ev"] == "dump"].__len__() != 1:
            problems.append("a command after the failing one ran")
    for pr in problems:
        print(pr)
    print("script from input:", "FAILED" if problems else "ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
