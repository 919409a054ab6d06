#!/usr/bin/env python3
"""ombrix --check-disc DISC --against SHA256SUMS|manifest.json: a true copy (folder and image)
matches the dump that --export wrote; a copy with a file removed, one added and one changed
(folder and image) is reported file by file, as a table and as JSON, with exit code 1; a dump
that is not one is refused with exit code 2.

usage: against_test.py OMBRIX SAMPLE_DISC_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

OMBRIX, DISC = sys.argv[1:3]
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    p = subprocess.run([OMBRIX, *args], capture_output=True, text=True, env=ENV, timeout=600)
    return p.returncode, p.stdout, p.stderr


def image_of(folder, image):
    subprocess.run(["xorriso", "-as", "mkisofs", "-quiet", "-R", "-J", "-V", "OMBRIX_TEST",
                    "-o", image, folder], check=True)


with tempfile.TemporaryDirectory() as work:
    site = os.path.join(work, "site")
    rc, _, err = run("--export", site, "--disc", DISC)
    expect(rc == 0, f"export: exit {rc}: {err[-300:]}")
    sums = os.path.join(site, "SHA256SUMS")
    manifest = os.path.join(site, "manifest.json")

    copy = os.path.join(work, "copy")
    shutil.copytree(DISC, copy)
    copy_iso = os.path.join(work, "copy.iso")
    image_of(copy, copy_iso)
    for disc in (copy, copy_iso):
        for dump in (sums, manifest):
            rc, out, _ = run("--check-disc", disc, "--against", dump)
            expect(rc == 0, f"true copy {disc} against {dump}: exit {rc}\n{out}")
            expect(out.rstrip().endswith("the disc matches the dump."), f"{disc}: summary {out!r}")

    changed = os.path.join(work, "changed")
    shutil.copytree(DISC, changed)
    os.remove(os.path.join(changed, "parts", "WAV", "file07.wav"))
    with open(os.path.join(changed, "demo", "extra.txt"), "w") as f:
        f.write("not on the disc")
    # Same size, one byte different: only the hash can tell.
    with open(os.path.join(changed, "db", "dbdata.txt"), "r+b") as f:
        f.seek(500)
        b = f.read(1)
        f.seek(500)
        f.write(bytes([b[0] ^ 1]))
    # A different size.
    with open(os.path.join(changed, "parts", "menu", "end.bmp"), "ab") as f:
        f.write(b"\0")
    planted = {"parts/WAV/file07.wav": "missing", "demo/extra.txt": "extra",
               "db/dbdata.txt": "differs", "parts/menu/end.bmp": "differs"}
    changed_iso = os.path.join(work, "changed.iso")
    image_of(changed, changed_iso)
    for disc in (changed, changed_iso):
        for dump in (sums, manifest):
            rc, out, _ = run("--check-disc", disc, "--against", dump, "--json")
            expect(rc == 1, f"{disc} against {dump}: exit {rc}, expected 1")
            report = json.loads(out)
            found = {d["path"]: d["status"] for d in report["differences"]}
            expect(found == planted, f"{disc} against {dump}: found {found}")
            expect(not report["matches"] and report["missing"] == 1 and report["extra"] == 1
                   and report["differs"] == 2, f"{disc}: counts {report}")
            rc, table, _ = run("--check-disc", disc, "--against", dump)
            expect(rc == 1, f"{disc} table run: exit {rc}")
            for path, status in planted.items():
                expect(any(line.startswith(status) and path in line
                           for line in table.splitlines()), f"{disc}: no row {status} {path}")
            expect("1 missing, 1 extra, 2 different" in table, f"{disc}: summary {table[-200:]!r}")

    # A damaged dump is refused, not taken for an empty one.
    bad = os.path.join(work, "bad.txt")
    with open(bad, "w") as f:
        f.write("this is not a list of sums\n")
    rc, out, err = run("--check-disc", DISC, "--against", bad)
    expect(rc == 2 and "line 1" in err, f"bad dump: exit {rc}, {err!r}")
    rc, _, err = run("--check-disc", DISC, "--against", os.path.join(work, "nothing.json"))
    expect(rc == 2, f"absent dump: exit {rc}")
    rc, _, err = run("--against", sums)
    expect(rc == 2 and "--against needs --check-disc" in err, f"--against alone: exit {rc}")

print("all checks met" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
