#!/usr/bin/env python3
"""Gathers the fuzz targets' seed corpora into OUT/<target>/: small files of the sample disc
(cut to size where the disc's files are large), the automation scripts of the scenario tests,
small disc images made with xorriso from a few of the disc's files, and the hand-made seeds
under fuzz/seeds/<target>/.

    seeds.py --disc build/sample-disc --out build/fuzz-seeds
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)

TITLE_RECORD = 6303
MEDIA_HEAD = 48 * 1024

# target: [(path under the disc, bytes kept or None for all)]
FROM_DISC = {
    "FuzzIndex": [(f"db/index_{k}.txt", None) for k in "djkqu"],
    "FuzzOrderIndex": [("db/index_d.txt", None), ("db/index_j.txt", None)],
    # The first records of the title database, and a record cut short.
    "FuzzTitle": [("db/dbdata.txt", 2 * TITLE_RECORD), ("db/dbdata.txt", TITLE_RECORD + 700)],
    # Texts as the disc holds them: index records and a title record.
    "FuzzCp932": [("db/index_q.txt", None), ("db/dbdata.txt", TITLE_RECORD)],
    # Strips, a background, a thumbnail and the icon.
    "FuzzPicture": [("parts/menu/han_p6.bmp", None), ("parts/menu/view_p1.bmp", None),
                    ("parts/menu/startb.bmp", None), ("parts/small/S014.bmp", None),
                    ("exe/icon1.ico", None)],
    # Sounds, and the heads of the disc's system stream, its AVI and its MPEG video.
    "FuzzMedia": [("parts/WAV/pi.wav", None), ("parts/WAV/se1.wav", None),
                  ("demo/sora.avi", MEDIA_HEAD), ("demo/hagaki.mpg", MEDIA_HEAD),
                  ("mpeg/tolvi01.mpg", MEDIA_HEAD)],
}


def find(disc, relative):
    """The disc's file, its names matched in any letter case as the program does."""
    path = disc
    for part in relative.split("/"):
        names = {n.lower(): n for n in os.listdir(path)}
        if part.lower() not in names:
            return None
        path = os.path.join(path, names[part.lower()])
    return path


# Files of the disc that go into the seed images, and the name kinds each image carries.
IMAGE_FILES = ["db/index_d.txt", "parts/WAV/pi.wav"]
IMAGE_KINDS = {"rockridge": ["-R", "-J"], "joliet": ["-J"], "plain": []}


def make_images(disc, out, problems):
    """Small images of a few disc files and a link, with their trailing zero sectors cut."""
    with tempfile.TemporaryDirectory() as work:
        tree = os.path.join(work, "tree")
        for relative in IMAGE_FILES:
            path = find(disc, relative)
            if path is None:
                problems.append(f"FuzzDiscImage: the sample disc has no {relative}")
                return
            os.makedirs(os.path.join(tree, os.path.dirname(relative)), exist_ok=True)
            shutil.copy(path, os.path.join(tree, relative))
        os.symlink("../db/index_d.txt", os.path.join(tree, "parts", "link.txt"))
        for kind, flags in IMAGE_KINDS.items():
            image = os.path.join(work, kind + ".iso")
            try:
                subprocess.run(["xorriso", "-as", "mkisofs", *flags, "-quiet", "-o", image, tree],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            except (OSError, subprocess.CalledProcessError) as e:
                problems.append(f"FuzzDiscImage: xorriso failed: {e}")
                return
            with open(image, "rb") as f:
                data = f.read().rstrip(b"\0")
            data += b"\0" * (-len(data) % 2048)
            with open(os.path.join(out, kind + ".iso"), "wb") as f:
                f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--disc", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    problems = []
    targets = (set(FROM_DISC) | set(os.listdir(os.path.join(HERE, "seeds"))) |
               {"FuzzScript", "FuzzDiscImage"})
    for target in sorted(targets):
        out = os.path.join(args.out, target)
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        for relative, keep in FROM_DISC.get(target, []):
            path = find(args.disc, relative)
            if path is None:
                problems.append(f"{target}: the sample disc has no {relative}")
                continue
            with open(path, "rb") as f:
                data = f.read() if keep is None else f.read(keep)
            name = relative.replace("/", "_") + ("" if keep is None else f".{keep}")
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
        own = os.path.join(HERE, "seeds", target)
        if os.path.isdir(own):
            for name in sorted(os.listdir(own)):
                shutil.copy(os.path.join(own, name), os.path.join(out, name))
        if target == "FuzzScript":
            scenarios = os.path.join(SOURCE, "tests", "scenarios")
            for name in sorted(os.listdir(scenarios)):
                if name.endswith(".txt") and name != "CMakeLists.txt":
                    shutil.copy(os.path.join(scenarios, name), os.path.join(out, name))
        if target == "FuzzDiscImage":
            make_images(args.disc, out, problems)
        if not os.listdir(out):
            problems.append(f"{target}: no seeds")
    for p in problems:
        print(f"seeds: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
