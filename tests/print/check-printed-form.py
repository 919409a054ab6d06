#!/usr/bin/env python3
"""Checks the order forms printed by cups-print-test.sh, read back with pdftotext -bbox.

Positions on the form are fixed in 1/1440 inch relative to a 10000 x 15000 area centred in
the printable area; line pitches follow from the font's line height, which this check
measures on the page itself (the distance between two vendor rows) and then holds every
other row to. Coordinates here are PDF points (20 units of 1/1440 inch).
"""
import sys
import xml.etree.ElementTree as ET

TOL = 0.6  # points: half a text pixel at 120 dpi

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def near(a, b, what, tol=TOL):
    check(abs(a - b) <= tol, f"{what}: {a:.2f} != {b:.2f}")


def words(path):
    out = []
    for w in ET.parse(path).getroot().iter("{http://www.w3.org/1999/xhtml}word"):
        out.append(dict(x0=float(w.get("xMin")), y0=float(w.get("yMin")),
                        x1=float(w.get("xMax")), y1=float(w.get("yMax")), text=w.text or ""))
    return out


def find(ws, text, y=None):
    """The one word of this text (on the row whose text top is y, when given)."""
    hits = [w for w in ws if w["text"] == text and (y is None or abs(w["y0"] - y) <= TOL)]
    check(len(hits) == 1, f"'{text}' printed {len(hits)} times")
    return hits[0] if hits else None


def row_texts(ws, y0):
    """The words whose top lies at y0, left to right, joined by blanks."""
    row = sorted((w for w in ws if abs(w["y0"] - y0) <= TOL), key=lambda w: w["x0"])
    return " ".join(w["text"] for w in row)


VENDOR = ["見本通販株式会社", "見本サービスセンター", "受注係", "TEL 01-2345-6789", "FAX 01-2345-6780"]
HEADING = "ＲＡＶＯ ＣＤ－ＲＯＭダイレクトサービス申込書"


def check_form(path, name, customer, lines, totals, ending):
    ws = words(path)
    first = lambda text, y: find(ws, text.split(" ")[0], y)
    date = find(ws, "令和8年12月16日")
    company = min((w for w in ws if w["text"] == VENDOR[0]), key=lambda w: w["y0"], default=None)
    if not company or not date:
        failures.append(f"{name}: no vendor or date, cannot go on")
        return
    mx = company["x0"] - 500 / 20  # left edge of the layout area
    top = date["y0"]               # top of the date's text
    d = min(w["y0"] for w in ws if w["text"] == VENDOR[1]) - company["y0"]  # 12 point pitch
    h12 = d * 3 / 4                                # line height at 12 point
    d16 = d * 16 / 12

    def row_y(n):  # text top of row n (12 point rows from row 5 on)
        return top + 2 * d + 2 * d16 + (n - 5) * d

    # Date at 8000, heading centred at 16 point, vendor block at 500.
    near(date["x0"], mx + 8000 / 20, f"{name}: date x")
    h_first, h_last = find(ws, "ＲＡＶＯ"), find(ws, "ＣＤ－ＲＯＭダイレクトサービス申込書")
    if h_first and h_last:
        near((h_first["x0"] + h_last["x1"]) / 2, mx + 10000 / 40, f"{name}: heading centre")
        near(h_first["y0"], top + 2 * d + (h12 * 16 / 12 - h12) / 4, f"{name}: heading row")
    for i, text in enumerate(VENDOR):
        y = row_y(5 + i)
        check(row_texts(ws, y) == text, f"{name}: vendor row {5 + i}: '{row_texts(ws, y)}'")
        w = first(text, y)
        if w:
            near(w["x0"], mx + 500 / 20, f"{name}: vendor row {5 + i} x")

    # Customer block: captions at 1000, values at 3300.
    for n, caption, value in customer:
        y = row_y(n)
        expect = " ".join(t for t in (caption, value) if t)
        check(row_texts(ws, y) == expect, f"{name}: row {n}: '{row_texts(ws, y)}' != '{expect}'")
        if caption:
            near(first(caption, y)["x0"], mx + 1000 / 20, f"{name}: row {n} caption x")
        if value:
            v = [w for w in ws if abs(w["y0"] - y) <= TOL and w["x0"] > mx + 3000 / 20]
            check(bool(v), f"{name}: row {n} has no value")
            if v:
                # A value that starts with a blank (" 回" with no instalments) starts one
                # blank's width further right.
                x0 = min(w["x0"] for w in v)
                check(mx + 3300 / 20 - TOL <= x0 <= mx + 3300 / 20 + 4, f"{name}: row {n} value x {x0:.2f}")

    # Table: header, six lines, totals; amounts right-aligned on one edge.
    check(row_texts(ws, row_y(23)) == "No. 商 品 名 金 額", f"{name}: header '{row_texts(ws, row_y(23))}'")
    near(find(ws, "No.")["x0"], mx + 600 / 20, f"{name}: No. x")
    near(find(ws, "金")["x0"], mx + 8570 / 20, f"{name}: 金額 x")
    right_edges = []
    for i in range(6):
        y = row_y(24 + i)
        title, amount = lines[i] if i < len(lines) else ("", "")
        expect = " ".join(t for t in (str(i + 1), title, amount) if t)
        check(row_texts(ws, y) == expect, f"{name}: cart line {i + 1}: '{row_texts(ws, y)}' != '{expect}'")
        if title:
            t = [w for w in ws if abs(w["y0"] - y) <= TOL and w["text"] == title.split(" ")[0]]
            check(bool(t) and abs(t[0]["x0"] - (mx + 1480 / 20)) <= TOL, f"{name}: line {i + 1} name x")
        if amount:
            right_edges += [w["x1"] for w in ws if abs(w["y0"] - y) <= TOL and w["text"] == amount]
    for k, (caption, amount) in enumerate(totals):
        y = row_y(30 + k)
        expect = " ".join(t for t in (caption, amount) if t)
        check(row_texts(ws, y) == expect, f"{name}: row {30 + k}: '{row_texts(ws, y)}' != '{expect}'")
        near(first(caption, y)["x0"], mx + 550 / 20, f"{name}: row {30 + k} caption x")
        if amount:
            right_edges += [w["x1"] for w in ws if abs(w["y0"] - y) <= TOL and w["text"] == amount]
    check(len(right_edges) >= 5, f"{name}: amounts found: {len(right_edges)}")
    if right_edges:
        # Every amount ends the width of "99" at 12 point (two digits, 12 to 18 points)
        # left of the rule.
        pad = mx + 9500 / 20 - max(right_edges)
        check(12 <= pad <= 18, f"{name}: amounts end {pad:.2f} pt left of the rule")
        check(max(right_edges) - min(right_edges) <= TOL, f"{name}: amounts not aligned: {right_edges}")

    # The ending, raised onto the line after row 36.
    line_y = row_y(37) - h12 / 4  # the line's y (the row's top, without the text drop)
    if ending == "post":
        h8 = h12 * 8 / 12
        cut = find(ws, "ｷﾘﾄﾘ")
        if cut:
            near((cut["x0"] + cut["x1"]) / 2, mx + 10000 / 40, f"{name}: ｷﾘﾄﾘ centre", tol=3)
            near(cut["y0"], line_y - h8 / 3, f"{name}: ｷﾘﾄﾘ raised onto the cut line")
        row38 = line_y - h8 / 3 - h8 / 4 + h8 * 4 / 3
        label_top = row38 + h8 * 4 / 3
        for k, text in enumerate(["〒987-6543", "架空県見本市本町1-2-3"] + VENDOR[:3]):
            y = label_top + (k + 1) * d + h12 / 4
            check(row_texts(ws, y) == text, f"{name}: label row {40 + k}: '{row_texts(ws, y)}'")
            w = first(text, y)
            if w:
                near(w["x0"], mx + 1500 / 20, f"{name}: label row {40 + k} x")
        note = find(ws, "※宛名ﾗﾍﾞﾙとしてご利用ください")
        if note:
            near(note["x0"], mx + 1550 / 20, f"{name}: label note x")
            near(note["y0"], label_top + 7 * d + h8 / 4, f"{name}: label note y")
        check(not any(w["text"] == "メモ" for w in ws), f"{name}: memo on a post form")
    else:
        memo = find(ws, "メモ")
        if memo:
            near((memo["x0"] + memo["x1"]) / 2, mx + 10000 / 40, f"{name}: メモ centre", tol=4)
            near(memo["y0"], line_y - h12 / 3, f"{name}: メモ raised onto the memo line")
        check(not any(w["text"] in ("ｷﾘﾄﾘ", "〒987-6543") for w in ws), f"{name}: post ending on a fax form")
        check(max(w["y0"] for w in ws) <= memo["y0"] + TOL if memo else False, f"{name}: text after the memo")


check_form(sys.argv[1], "post",
           customer=[(11, "住所", "〒 123-4567"), (12, "", "架空県見本市1-1"), (13, "", "見本荘101"),
                     (14, "氏名", "見本 花子"), (15, "電話", "00-1111-2222"), (16, "支払方法", "現金書留"),
                     (17, "ｸﾚｼﾞｯﾄｶｰﾄﾞの種類", ""), (18, "お支払回数", "回"),
                     (19, "ｸﾚｼﾞｯﾄｶｰﾄﾞNo.", ""), (20, "有効期限", "")],
           lines=[("見本ゲーム 大冒険", "\\9,800"), ("サンプル百科事典", "\\9,800")],
           totals=[("割引", "-\\1,960"), ("合計", "\\17,640"), ("送料", "\\0"), ("消費税", "\\529"),
                   ("総計", "\\18,169")],
           ending="post")
check_form(sys.argv[2], "fax",
           customer=[(11, "住所", "〒 765-4321"), (12, "", "架空県試験市2-2"),
                     (14, "氏名", "見本 太郎"), (15, "電話", "00-3333-4444"),
                     (16, "支払方法", "クレジットカード"), (17, "ｸﾚｼﾞｯﾄｶｰﾄﾞの種類", "ＪＣＢ"),
                     (18, "お支払回数", "3 回"), (19, "ｸﾚｼﾞｯﾄｶｰﾄﾞNo.", "1234567812345678"),
                     (20, "有効期限", "12/29")],
           lines=[("見本ゲーム 大冒険", "\\9,999")],
           totals=[("割引", ""), ("合計", "\\9,999"), ("送料", "\\500"), ("消費税", "\\314"),
                   ("総計", "\\10,813")],
           ending="fax")

for f in failures:
    print("FAIL:", f)
checked = "post and fax forms"
if failures:
    print(f"0 passed, {len(failures)} failed: {checked}")
    sys.exit(1)
print(f"printed-form check: {checked} match the layout")
