#!/usr/bin/env python3
"""F12 writes the canvas at 1x as ombrix-YYYYMMDD-HHMMSS.png into $XDG_PICTURES_DIR and names
it in one line on standard error; with a scale factor of 2 the picture is the same, pixel for
pixel; in kiosk mode F12 writes nothing and says nothing.

Usage: f12_test.py OMBRIX SAMPLE_DISC"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

BIN, DISC = sys.argv[1], sys.argv[2]
SCRIPT = "click Command3\nwaitfor Menu\nwait 300\nkey F12\nwait 100\n"


def png(path):
    """(width, height, the decompressed scan lines) of a PNG file."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return size[0], size[1], zlib.decompress(idat)


def run(home, extra_env=None, settings=None, args=()):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update({"HOME": home, "QT_QPA_PLATFORM": "offscreen",
                "XDG_CONFIG_HOME": os.path.join(home, ".config")})
    env.pop("QT_SCALE_FACTOR", None)
    env.update(extra_env or {})
    script = os.path.join(home, "f12.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    cmd = [BIN, "--disc", DISC, "--virtual-time", "--window", "--script", script, *args]
    if settings:
        conf = os.path.join(home, "kiosk.ini")
        with open(conf, "w") as f:
            f.write(settings)
        cmd += ["--config", conf]
    p = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120)
    assert p.returncode == 0, f"exit {p.returncode}: {p.stderr}"
    return p.stderr


def home_with_pictures(root, name):
    home = os.path.join(root, name)
    pictures = os.path.join(home, "shots here")
    os.makedirs(os.path.join(home, ".config"))
    with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
        f.write('XDG_PICTURES_DIR="$HOME/shots here"\n')
    return home, pictures


def saved(stderr, pictures):
    lines = [l for l in stderr.splitlines() if "screenshot" in l]
    assert len(lines) == 1, f"one line on standard error, not {lines!r}"
    files = os.listdir(pictures)
    assert len(files) == 1 and re.fullmatch(r"ombrix-\d{8}-\d{6}\.png", files[0]), files
    path = os.path.join(pictures, files[0])
    assert lines[0].endswith(path), f"{lines[0]!r} does not name {path}"
    return path


failures = []
with tempfile.TemporaryDirectory() as root:
    home, pictures = home_with_pictures(root, "one")
    one = png(saved(run(home), pictures))
    home2, pictures2 = home_with_pictures(root, "two")
    two = png(saved(run(home2, {"QT_SCALE_FACTOR": "2"}), pictures2))
    if one[:2] != (640, 480):
        failures.append(f"at 1x the picture is {one[:2]}, not 640 x 480")
    if two[:2] != (640, 480):
        failures.append(f"at 2x the picture is {two[:2]}, not 640 x 480")
    if len(set(one[2])) < 16:
        failures.append("the picture is nearly one colour: the canvas was not drawn")
    if one[2] != two[2]:
        failures.append("the pictures at scale 1 and 2 differ")

    home3, pictures3 = home_with_pictures(root, "kiosk")
    err = run(home3, settings="[kiosk]\nkiosk = true\n")
    if "screenshot" in err:
        failures.append(f"kiosk mode said: {err!r}")
    if os.path.isdir(pictures3) and os.listdir(pictures3):
        failures.append(f"kiosk mode wrote {os.listdir(pictures3)}")

for f in failures:
    print("FAIL:", f)
print("ok" if not failures else f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
