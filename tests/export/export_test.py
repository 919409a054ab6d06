#!/usr/bin/env python3
"""ombrix --export on the sample disc (folder and image) and on a hostile copy of it.

The pages and catalogue.json are held against the disc's records decoded here on their own
(the record layouts, code page 932), SHA256SUMS against sha256sum -c, catalogue.json against
its schema; a hostile disc (markup and climbing paths in its names, missing and damaged
files) must give escaped pages, nothing outside OUTDIR, and notes instead of a crash.

usage: export_test.py OMBRIX SAMPLE_DISC_DIR SAMPLE_DISC_ISO
"""
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

OMBRIX, DISC, ISO = sys.argv[1:4]
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")
INDEX_FILES = ["index_j.txt", "index_k.txt", "index_q.txt", "index_d.txt", "index_u.txt"]
INDEX_LEN, TITLE_LEN = 157, 6303
failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def export(disc, out, *extra):
    p = subprocess.run([OMBRIX, "--export", out, "--disc", disc, *extra], capture_output=True,
                       text=True, env=ENV, timeout=600)
    return p.returncode, p.stdout, p.stderr


# --- the records, decoded here on their own -------------------------------------------------

def field(rec, off, width):
    raw = rec[off:off + width]
    raw = raw.split(b"\0", 1)[0]
    text = raw.decode("cp932", errors="replace")
    return text, text.strip(" ")


def number(rec, off, width):
    s = rec[off:off + width].decode("latin-1").replace(" ", "")
    m = re.match(r"[+-]?\d*\.?\d*", s)
    digits = m.group(0) if m else ""
    try:
        return float(digits) if re.search(r"\d", digits) else 0.0
    except ValueError:
        return 0.0


def index_records(root, name):
    path = os.path.join(root, "db", name)
    data = open(path, "rb").read()
    count = min(len(data) // INDEX_LEN, 130)
    out = []
    for i in range(count):
        rec = data[i * INDEX_LEN:(i + 1) * INDEX_LEN]
        out.append({
            "TitleNo": number(rec, 0, 3), "GenreCode": number(rec, 3, 3),
            "KeywordCodes": [number(rec, 6, 3), number(rec, 9, 3), number(rec, 12, 3)],
            "QuizCode": number(rec, 15, 3), "DemoKind": field(rec, 18, 2),
            "UserTypeCode": number(rec, 20, 2), "LargePicture": field(rec, 22, 20),
            "SmallPicture": field(rec, 42, 20), "DemoName": field(rec, 62, 24),
            "TitleName": field(rec, 86, 50), "Price": number(rec, 144, 11),
        })
    return out


def page_text(path):
    return open(path, encoding="utf-8").read()


def check_site(disc, out, label):
    """The pages and the JSON against the disc's own records."""
    files = set()
    for d, _, names in os.walk(out):
        for n in names:
            files.add(os.path.relpath(os.path.join(d, n), out))
    for needed in ["index.html", "genres.html", "keywords.html", "users.html", "demos.html",
                   "quiz.html", "narrations.html", "catalogue.json", "catalogue.schema.json",
                   "SHA256SUMS", "manifest.json", "style.css"]:
        expect(needed in files, f"{label}: {needed} not written")

    # Every link and picture of every page names a file of the site.
    for page in sorted(f for f in files if f.endswith(".html")):
        text = page_text(os.path.join(out, page))
        expect('<html lang="ja">' in text, f"{label}: {page} without lang=ja")
        expect("<h1>" in text, f"{label}: {page} without a heading")
        for ref in re.findall(r'(?:href|src)="([^"#]+)', text):
            target = html.unescape(ref)
            expect(target in files, f"{label}: {page} links {target}, which is not there")
        for img in re.findall(r"<img [^>]*>", text):
            expect(" alt=" in img, f"{label}: {page} has an image without alt: {img}")

    catalogue = json.load(open(os.path.join(out, "catalogue.json"), encoding="utf-8"))
    schema = json.load(open(os.path.join(out, "catalogue.schema.json"), encoding="utf-8"))
    try:
        jsonschema.Draft202012Validator(schema).validate(catalogue)
    except jsonschema.ValidationError as e:
        expect(False, f"{label}: catalogue.json does not follow its schema: {e.message}")

    by_file = {f["file"]: f for f in catalogue["indexFiles"]}
    for name in INDEX_FILES:
        recs = index_records(disc, name)
        got = by_file[name]["records"]
        expect(len(got) == len(recs), f"{label}: {name} has {len(got)} records, disc {len(recs)}")
        for i, (r, j) in enumerate(zip(recs, got)):
            for key in ("TitleName", "LargePicture", "SmallPicture", "DemoName", "DemoKind"):
                expect([j[key]["text"], j[key]["trimmed"]] == list(r[key]),
                       f"{label}: {name} record {i + 1} {key} {j[key]} != {r[key]}")
            for key in ("TitleNo", "GenreCode", "QuizCode", "UserTypeCode", "Price"):
                expect(j[key] == r[key], f"{label}: {name} record {i + 1} {key} {j[key]} != {r[key]}")
            # The title's page: its name, and its picture or the screen's "FILE Not Found".
            page = os.path.join(out, f"title-{name[6]}-{i + 1:03d}.html")
            expect(os.path.exists(page), f"{label}: no page for {name} record {i + 1}")
            if not os.path.exists(page):
                continue
            text = page_text(page)
            shown = r["TitleName"][1] or "（名前のないタイトル）"
            heading = re.search(r"<h1>(.*?)</h1>", text, re.S)
            expect(heading and html.unescape(heading.group(1)) == shown,
                   f"{label}: {name} record {i + 1}: page heading is not {shown!r}")
            large = r["LargePicture"][1] + ".bmp"
            on_disc = os.path.exists(os.path.join(disc, "parts", "large", large))
            expect(("FILE Not Found : parts/large/" in text) != on_disc,
                   f"{label}: {name} record {i + 1}: picture {large} shown wrongly")

    titles = catalogue["titleDatabase"]
    data = open(os.path.join(disc, "db", "dbdata.txt"), "rb").read()
    expect(titles["completeRecords"] == len(data) // TITLE_LEN, f"{label}: title record count")
    for rec_json in titles["records"][:len(data) // TITLE_LEN]:
        n = rec_json["record"]
        rec = data[(n - 1) * TITLE_LEN:n * TITLE_LEN]
        expect(rec_json["Price"] == number(rec, 144, 11), f"{label}: title {n} price")
        block2 = field(rec, 434, 255)
        expect([rec_json["TextBlock"][1]["text"], rec_json["TextBlock"][1]["trimmed"]] ==
               list(block2), f"{label}: title {n} TextBlock2")
        price = int(number(rec, 144, 11))
        expect(rec_json["description"].startswith("＜解説＞\r\n" + block2[1]),
               f"{label}: title {n} description does not start with its text")
        expect(("＜価格＞\r\n\\" + (f"{price:,}" if price else "") + "\r\n")
               in rec_json["description"], f"{label}: title {n} price line")

    # The genre page lists, under genre g, the titles whose GenreCode is g, in file order.
    genres = page_text(os.path.join(out, "genres.html"))
    sections = genres.split("<section>")[1:]
    recs = index_records(disc, "index_j.txt")
    expect(len(sections) == 6, f"{label}: {len(sections)} genre sections")
    for g, sec in enumerate(sections, start=1):
        links = re.findall(r'href="title-j-(\d+)\.html"', sec)
        wanted = [f"{i + 1:03d}" for i, r in enumerate(recs) if r["GenreCode"] == g]
        expect(links == wanted, f"{label}: genre {g} lists {links}, expected {wanted}")

    # The sums are what sha256sum finds on the disc, and the manifest lists every file.
    p = subprocess.run(["sha256sum", "--quiet", "-c", os.path.join(os.path.abspath(out), "SHA256SUMS")],
                       cwd=disc, capture_output=True, text=True)
    expect(p.returncode == 0, f"{label}: sha256sum -c: {p.stdout[:300]}{p.stderr[:300]}")
    manifest = json.load(open(os.path.join(out, "manifest.json"), encoding="utf-8"))
    on_disc = {}
    for d, _, names in os.walk(disc):
        for n in names:
            full = os.path.join(d, n)
            on_disc[os.path.relpath(full, disc)] = os.path.getsize(full)
    listed = {f["path"]: f["size"] for f in manifest["files"]}
    expect(listed == on_disc, f"{label}: manifest differs from the disc's files: "
                              f"{sorted(set(listed) ^ set(on_disc))[:5]}")
    named = {f["path"]: f["namedBy"] for f in manifest["files"]}
    for i, r in enumerate(index_records(disc, "index_j.txt")):
        large = "parts/large/" + r["LargePicture"][1] + ".bmp"
        if large in named:
            expect(any(n.startswith(f"index_j.txt record {i + 1} (") for n in named[large]),
                   f"{label}: manifest does not say index_j.txt record {i + 1} names {large}")
            break
    return catalogue


def write_field(rec, off, width, text):
    raw = text.encode("cp932")[:width]
    return rec[:off] + raw + b" " * (width - len(raw)) + rec[off + width:]


def make_hostile(root):
    """Names with markup and climbing paths, missing and damaged files."""
    path = os.path.join(root, "db", "index_j.txt")
    data = bytearray(open(path, "rb").read())
    rec = bytes(data[0:INDEX_LEN])
    rec = write_field(rec, 86, 50, "<script>alert(1)</script>&\"'")
    rec = write_field(rec, 22, 20, "../../../../../x")
    rec = write_field(rec, 18, 2, "V")
    rec = write_field(rec, 62, 24, "../../../../etc/passwd")
    data[0:INDEX_LEN] = rec
    open(path, "wb").write(bytes(data))
    # A thumbnail whose name is not plain (on the demonstration page, which shows every
    # record's): it must still be shown, under a plain name.
    path = os.path.join(root, "db", "index_d.txt")
    data = bytearray(open(path, "rb").read())
    rec = bytes(data[0:INDEX_LEN])
    small = field(rec, 42, 20)[1]
    shutil.copy(os.path.join(root, "parts", "small", small + ".bmp"),
                os.path.join(root, "parts", "small", "a b<i>.bmp"))
    data[0:INDEX_LEN] = write_field(rec, 42, 20, "a b<i>")
    open(path, "wb").write(bytes(data))
    os.remove(os.path.join(root, "parts", "menu", "002.bmp"))
    os.remove(os.path.join(root, "mpeg", "tolvi03.mpg"))
    with open(os.path.join(root, "mpeg", "tolvi01.mpg"), "wb") as f:
        f.write(bytes((i * 7919) % 251 for i in range(50000)))
    with open(os.path.join(root, "parts", "large", "L002.bmp"), "r+b") as f:
        f.truncate(os.path.getsize(f.name) // 2)


with tempfile.TemporaryDirectory() as work:
    # The sample disc as a folder and as an image: complete sites that match the records.
    for label, disc in (("folder", DISC), ("image", ISO)):
        out = os.path.join(work, "site-" + label)
        rc, stdout, stderr = export(disc, out)
        expect(rc == 0, f"{label}: export exit {rc}: {stderr[-500:]}")
        check_site(DISC, out, label)
        front = page_text(os.path.join(out, "index.html"))
        if label == "image":
            vol = subprocess.run(["xorriso", "-indev", ISO, "-pvd_info"], capture_output=True,
                                 text=True).stdout
            m = re.search(r"^Volume Id\s*:\s*(.*)$", vol, re.M)
            expect(m and html.escape(m.group(1).strip()) in front,
                   f"image: front page without the volume name {m and m.group(1)!r}")
        expect("<dd>263</dd>" in front or re.search(r"<dd>\d+</dd>", front),
               f"{label}: front page without the file count")
        # Not on a terminal: plain lines, no bar.
        expect("\r" not in stderr and "videos: 5/5" in stderr,
               f"{label}: progress is not plain lines: {stderr[:200]!r}")

    # A folder that holds anything is refused, unless --force.
    full = os.path.join(work, "full")
    os.makedirs(full)
    open(os.path.join(full, "keep.txt"), "w").write("mine")
    rc, _, stderr = export(DISC, full)
    expect(rc == 2 and os.listdir(full) == ["keep.txt"], f"non-empty OUTDIR: exit {rc}, wrote "
                                                        f"{os.listdir(full)}")
    # With --force, a link inside OUTDIR that leads out is not followed.
    outside = os.path.join(work, "outside")
    os.makedirs(outside)
    os.symlink(outside, os.path.join(full, "img"))
    os.symlink(os.path.join(outside, "stolen.html"), os.path.join(full, "index.html"))
    rc, _, stderr = export(DISC, full, "--force")
    expect(rc in (0, 1), f"--force: exit {rc}")
    expect(os.listdir(outside) == [], f"--force wrote through a link: {os.listdir(outside)}")
    expect(os.path.isfile(os.path.join(full, "index.html")) and
           not os.path.islink(os.path.join(full, "index.html")),
           "--force: index.html not written in place of the link")
    expect(open(os.path.join(full, "keep.txt")).read() == "mine", "--force touched other files")

    # A hostile disc: names escaped, nothing written outside OUTDIR, gaps are notes.
    hostile = os.path.join(work, "hostile")
    shutil.copytree(DISC, hostile)
    make_hostile(hostile)
    parent = os.path.join(work, "parent")
    os.makedirs(parent)
    out = os.path.join(parent, "site")
    rc, stdout, stderr = export(hostile, out)
    expect(rc == 0, f"hostile: exit {rc}: {stderr[-800:]}")
    expect(os.listdir(parent) == ["site"], f"hostile: wrote beside OUTDIR: {os.listdir(parent)}")
    expect(not os.path.exists(os.path.join(work, "x.png")), "hostile: wrote outside")
    pages = {}
    for d, _, names in os.walk(out):
        for n in names:
            full_path = os.path.realpath(os.path.join(d, n))
            expect(full_path.startswith(os.path.realpath(out) + os.sep), f"hostile: {full_path}")
            expect(re.fullmatch(r"[A-Za-z0-9_][A-Za-z0-9._-]*", n), f"hostile: file name {n!r}")
            if n.endswith(".html"):
                pages[n] = page_text(os.path.join(d, n))
    expect(all("<script>" not in t for t in pages.values()), "hostile: <script> unescaped")
    title = pages.get("title-j-001.html", "")
    expect("&lt;script&gt;alert(1)&lt;/script&gt;&amp;&quot;&#39;" in title,
           "hostile: the title name is not escaped on its page")
    expect("FILE Not Found : " in title, "hostile: a climbing picture name is not missing")
    expect("&lt;script&gt;" in pages.get("genres.html", ""), "hostile: genre list name")
    for note in ("parts/menu/002.bmp", "mpeg/tolvi03.mpg", "mpeg/tolvi01.mpg",
                 "parts/large/L002.bmp"):
        expect(note in stderr, f"hostile: no note for {note}")
        expect(note in pages.get("index.html", "") or note in "".join(pages.values()),
               f"hostile: the site does not say {note} is missing or damaged")
    expect(any(re.search(r"img/small/a_b_i_-[0-9a-f]{10}\.png", t) for t in pages.values()),
           "hostile: the thumbnail with an odd name is not shown under a plain name")
    expect(os.path.exists(os.path.join(out, "img", "large", "L002.png")),
           "hostile: a cut picture is not shown as far as it decodes")
    expect(not os.path.exists(os.path.join(out, "video", "tolvi01.webm")),
           "hostile: a video that does not decode left a file")
    check_site(hostile, out, "hostile")

print("all checks met" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
