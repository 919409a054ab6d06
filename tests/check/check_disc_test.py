#!/usr/bin/env python3
"""ombrix --check-disc on the sample disc (complete, exit 0) and on copies with planted faults,
as a folder and as an image made from it: each fault must appear with its status and the run
must end with exit 1. The table names each fault too, and --json parses.

usage: check_disc_test.py OMBRIX SAMPLE_DISC_DIR SAMPLE_DISC_ISO
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

OMBRIX, DISC, ISO = sys.argv[1:4]
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
failures = []


def check(disc, json_out=True):
    args = [OMBRIX, "--check-disc", disc] + (["--json"] if json_out else [])
    p = subprocess.run(args, capture_output=True, text=True, env=ENV, timeout=300)
    return p.returncode, p.stdout


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def plant(root):
    """The faults, each with the path and status the check must report."""
    menu = os.path.join(root, "parts", "menu")
    os.remove(os.path.join(menu, "menu_b1.bmp"))
    # A truncated index: its last record cut short.
    with open(os.path.join(root, "db", "index_k.txt"), "r+b") as f:
        f.truncate(os.path.getsize(f.name) - 50)
    # Strips of the wrong size: a grid that does not divide, and cells too small for buttons.
    shutil.copy(os.path.join(menu, "han_p6.bmp"), os.path.join(menu, "icon_p1.bmp"))
    shutil.copy(os.path.join(menu, "demo_p1.bmp"), os.path.join(menu, "icon_p2.bmp"))
    # A video that does not decode: same size, garbage inside.
    video = os.path.join(root, "mpeg", "tolvi01.mpg")
    size = os.path.getsize(video)
    with open(video, "wb") as f:
        f.write(bytes((i * 7919) % 251 for i in range(size)))
    # A title whose demonstration program is gone, and titles past the end of the database.
    os.remove(os.path.join(root, "demo", "piano.exe"))
    with open(os.path.join(root, "db", "dbdata.txt"), "r+b") as f:
        f.truncate(48 * 6303)
    return {
        "parts/menu/menu_b1.bmp": "missing",
        "db/index_k.txt": "wrong size",
        "parts/menu/icon_p1.bmp": "wrong grid",
        "parts/menu/icon_p2.bmp": "wrong size",
        "mpeg/tolvi01.mpg": "not decodable",
        "demo/piano.exe": "missing",
        "db/dbdata.txt": "missing records",
    }


def plant_cut(root):
    """Files cut short: pictures whose headers promise more than the file holds, and a title
    database that ends inside a record. Returns the problems and the extra notes."""
    def cut(rel, size):
        with open(os.path.join(root, rel), "r+b") as f:
            f.truncate(size(os.path.getsize(f.name)))
    cut("parts/menu/icon_p1.bmp", lambda n: 1000)
    cut("parts/menu/suba_b.bmp", lambda n: n // 2)
    cut("parts/large/L002.bmp", lambda n: n // 2)
    cut("db/dbdata.txt", lambda n: n - 3000)
    return ({"parts/menu/icon_p1.bmp": "wrong size",
             "parts/menu/suba_b.bmp": "wrong size",
             "db/dbdata.txt": "wrong size"},
            {"parts/large/L002.bmp": "wrong size"})


# The sample disc is complete, as a folder and as an image.
for disc in (DISC, ISO):
    rc, out = check(disc)
    report = json.loads(out)
    expect(rc == 0, f"{disc}: exit {rc}, expected 0")
    expect(report["complete"] and report["problems"] == 0, f"{disc}: not complete")
    expect(report["checked"] > 200, f"{disc}: only {report['checked']} files checked")
    # The sample disc's deliberate gaps are notes, not problems.
    notes = {f["path"] for f in report["files"] if f["level"] == "note"}
    expect(notes == {"parts/large/L008.bmp", "parts/small/S046.bmp"}, f"{disc}: notes {notes}")

def plant_broken(root):
    return plant(root), {}


with tempfile.TemporaryDirectory() as work:
    for planter in (plant_broken, plant_cut):
        broken = os.path.join(work, planter.__name__)
        shutil.copytree(DISC, broken, symlinks=True)
        faults, extra_notes = planter(broken)
        image = broken + ".iso"
        subprocess.run(["xorriso", "-as", "mkisofs", "-quiet", "-R", "-J", "-o", image, broken],
                       check=True)
        for disc in (broken, image):
            rc, out = check(disc)
            expect(rc == 1, f"{disc}: exit {rc}, expected 1")
            report = json.loads(out)
            found = {f["path"]: f for f in report["files"] if f["level"] == "problem"}
            for path, status in faults.items():
                got = found.get(path, {}).get("status")
                expect(got == status, f"{disc}: {path} reported {got!r}, expected {status!r}")
            expect(set(found) == set(faults), f"{disc}: problems {sorted(set(found) - set(faults))} "
                                              "beyond the planted ones")
            expect(not report["complete"], f"{disc}: reported complete")
            rc, table = check(disc, json_out=False)
            expect(rc == 1, f"{disc}: table run exit {rc}")
            for path, status in faults.items():
                expect(any(path in line and status in line and line.startswith("problem")
                           for line in table.splitlines()), f"{disc}: no table row for {path}")
            notes = {f["path"]: f["status"] for f in report["files"] if f["level"] == "note"}
            for path, status in extra_notes.items():
                expect(notes.get(path) == status,
                       f"{disc}: {path} noted as {notes.get(path)!r}, expected {status!r}")
            expect(table.rstrip().endswith(f"{len(faults)} problems, {2 + len(extra_notes)} notes; "
                                           "the disc is not complete."),
                   f"{disc}: summary line {table.splitlines()[-1]!r}")

    # A truncated image: the files whose data lie past its end are reported, not a crash.
    cut = os.path.join(work, "cut.iso")
    with open(ISO, "rb") as src, open(cut, "wb") as dst:
        dst.write(src.read(os.path.getsize(ISO) // 2))
    rc, out = check(cut)
    report = json.loads(out)
    expect(rc == 1 and report["problems"] > 0, f"truncated image: exit {rc}")
    expect(any(f["status"] in ("unreadable", "not decodable") for f in report["files"]),
           "truncated image: nothing unreadable")

    # A header one pixel narrower than its box, and a title picture one row short: every
    # screen shows them, so they are notes and the disc is complete.
    narrow = os.path.join(work, "narrow")
    shutil.copytree(DISC, narrow)
    for rel, crop in (("parts/menu/002.bmp", "558x46+0+0"), ("parts/large/L001.bmp", "320x239+0+0")):
        path = os.path.join(narrow, rel)
        subprocess.run(["convert", path, "-crop", crop, "+repage", "BMP3:" + path], check=True)
    rc, out = check(narrow)
    report = json.loads(out)
    notes = {f["path"]: f["status"] for f in report["files"] if f["level"] == "note"}
    expect(rc == 0 and report["complete"], f"narrow header: exit {rc}, problems "
           f"{[f['path'] for f in report['files'] if f['level'] == 'problem']}")
    expect(notes.get("parts/menu/002.bmp") == "wrong size", f"narrow header: notes {notes}")
    expect(notes.get("parts/large/L001.bmp") == "wrong size", f"short title picture: {notes}")

print("all checks met" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
