#!/usr/bin/env python3
"""The program's command line as a user meets it in a terminal: --help says what each option
does, and a disc that is not there is named on standard error besides the message box.

usage: command_line_test.py OMBRIX
"""
import os
import re
import subprocess
import sys
import tempfile

OMBRIX = sys.argv[1]
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


# --help: every option of the usage lines has a line of its own that says what it does.
p = subprocess.run([OMBRIX, "--help"], capture_output=True, text=True, env=ENV, timeout=60)
expect(p.returncode == 0, f"--help exit {p.returncode}")
usage, _, details = p.stdout.partition("\n\n")
options = sorted(set(re.findall(r"--[a-z-]+", usage)))
expect(len(options) >= 13, f"usage names only {options}")
for opt in options:
    described = [line for line in details.splitlines()
                 if re.match(r"\s+(--[a-z-]+[^ ]*,? )*" + re.escape(opt) + r"\b", line)]
    expect(described, f"--help does not describe {opt}")
    # The description stands in the column beside the option, or on the next line.
    if described:
        lines = details.splitlines()
        at = lines.index(described[0])
        columns = re.split(r"\s{2,}", described[0].strip())
        text = columns[1] if len(columns) > 1 else (lines[at + 1].strip() if at + 1 < len(lines) else "")
        expect(len(text.split()) >= 2, f"{opt}: no description in {described[0]!r}")

# A disc that is not there: the box (answered by the script), exit 1, and one line on standard
# error that names the path.
with tempfile.TemporaryDirectory() as work:
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("answer ok\nwait 100\n")
    missing = os.path.join(work, "no-such-disc")
    p = subprocess.run([OMBRIX, "--disc", missing, "--virtual-time", "--script", script],
                       capture_output=True, text=True, env=dict(ENV, XDG_RUNTIME_DIR=work),
                       timeout=60)
    expect(p.returncode == 1, f"missing disc: exit {p.returncode}")
    lines = [l for l in p.stderr.splitlines() if l.startswith("ombrix:")]
    expect(len(lines) == 1 and missing in lines[0],
           f"missing disc: standard error says {p.stderr!r}")

print("all checks met" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
