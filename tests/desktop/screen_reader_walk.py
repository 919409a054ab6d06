#!/usr/bin/python3
"""Walks the catalogue by keys alone and checks, through AT-SPI, what a screen reader finds
at each step. Started by screen-reader-test.sh inside its own D-Bus session and X display."""
import contextlib
import os
import subprocess
import sys
import time

import pyatspi

WORK, BIN, DISC = os.environ["WORK"], os.environ["BIN"], os.environ["DISC"]
SCALE = 2

def fail(text):
    print("screen_reader_walk: FAIL:", text, file=sys.stderr)
    sys.exit(1)

def start():
    subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    return subprocess.Popen([BIN, "--disc", DISC, "--scale", str(SCALE),
                             "--print-to", os.path.join(WORK, "form.pdf"),
                             "--trace", os.path.join(WORK, "trace.jsonl")],
                            env=env, stdout=open(os.path.join(WORK, "app.log"), "w"),
                            stderr=subprocess.STDOUT)

def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "ombrix":
            return a
    return None

def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        n = node.childCount
    except Exception:
        return
    for i in range(n):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)

def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False

def focused():
    app = application()
    for node in walk(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
                return node
        except Exception:
            continue
    return None

def wait_for(what, test, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        got = test()
        if got:
            return got
        time.sleep(0.2)
    fail("waited in vain for " + what)

def active_window():
    app = application()
    for i in range(app.childCount if app else 0):
        w = app.getChildAtIndex(i)
        try:
            if w.getState().contains(pyatspi.STATE_ACTIVE):
                return w
        except Exception:
            continue
    return None

def window_named(name):
    return wait_for("the window " + name,
                    lambda: (w := active_window()) is not None and w.name == name and w)

def key(*names):
    for n in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", n], check=True)
        time.sleep(0.35)

def expect_focus(role, name, design_rect=None):
    def match():
        f = focused()
        return f if f is not None and f.getRole() == role and f.name == name else None
    end = time.time() + 10
    f = None
    while time.time() < end:
        f = match()
        if f:
            break
        time.sleep(0.2)
    if not f:
        now = focused()
        fail("expected the focus on %s %r, found %s" % (
            pyatspi.Accessible.__name__ and role, name,
            (now.getRoleName(), now.name) if now is not None else None))
    if design_rect is not None:
        # At scale 2 the object lies at twice its design place on the 1280 x 960 display.
        e = f.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        want = [round(v * SCALE) for v in design_rect]
        got = [e.x, e.y, e.width, e.height]
        if any(abs(a - b) > 3 for a, b in zip(got, want)):
            fail("%r lies at %s, expected %s" % (name, got, want))
    return f

def lines_focus(the_list):
    """The list's focused line: a named list item inside the list on the display."""
    def line():
        for i in range(the_list.childCount):
            c = the_list.getChildAtIndex(i)
            if c is not None and c.getState().contains(pyatspi.STATE_FOCUSED):
                return c
        return None
    got = wait_for("a focused line in %r" % the_list.name, line)
    if got.getRole() != pyatspi.ROLE_LIST_ITEM or not got.name:
        fail("the focused line is %s %r" % (got.getRoleName(), got.name))
    outer = the_list.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    e = got.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if not (outer.x <= e.x and e.x + e.width <= outer.x + outer.width and outer.y <= e.y
            and e.y + e.height <= outer.y + outer.height and e.height >= 10 * SCALE):
        fail("the line %r lies at %s, outside its list at %s" % (
            got.name, (e.x, e.y, e.width, e.height), (outer.x, outer.y, outer.width, outer.height)))
    return got

def guide_to_its_third_page():
    """From the guide button with the focus, Enter through the guide's first two pages."""
    key("Return")
    window_named("ご注文ガイド 1")
    key("Return")
    window_named("ご注文ガイド 2")
    key("Return")
    window_named("ご注文ガイド 3")

def text_of(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)

@contextlib.contextmanager
def at_main_menu():
    """The program started, and taken from the launcher to the main menu by Enter; killed
    afterwards if it is still running."""
    app = start()
    try:
        wait_for("the program on the accessibility bus", application, 30)
        window_named("CD-ROM Ombrix 起動画面")
        key("Return")
        window_named("メインメニュー")
        yield app
    finally:
        if app.poll() is None:
            app.kill()


def order_road():
    """Launcher to a printed form and the end, by keys alone."""
    with at_main_menu() as app:
        key("Tab")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "ジャンルでさがす", (302.4, 92, 319.2, 104))
        key("Left")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "デモカタログ", (167, 112, 116, 84.8))
        key("Right", "Return")
        window_named("ジャンルでさがす")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "ジャンル1")
        key("Right", "Right", "Return")
        window_named("ジャンルのタイトル一覧")
        expect_focus(pyatspi.ROLE_LIST, "タイトル一覧")
        # The header picture is named after the genre that led here.
        if not any(n.getRole() == pyatspi.ROLE_IMAGE and n.name == "ジャンル3"
                   for n in walk(active_window())):
            fail("the genre list's header is not named after the third genre")
        key("Down", "Down", "Return")
        window_named("タイトルの紹介")
        page = expect_focus(pyatspi.ROLE_TEXT, "タイトルの説明")
        description = text_of(page)
        if "●" not in description or len(description) < 40:
            fail("the title page's text reads %r" % description[:80])
        key("Tab", "Tab", "Tab", "Tab")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "ご注文ガイド")
        guide_to_its_third_page()
        key("Tab", "Tab")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "郵便で注文")
        key("Return")
        window_named("ご注文リスト")
        order_list = expect_focus(pyatspi.ROLE_LIST, "ご注文のタイトル", (216, 17, 376, 210))
        key("Down")
        line = lines_focus(order_list)
        key("space")
        wait_for("the second line chosen", lambda: line.getState().contains(pyatspi.STATE_SELECTED))
        key("Down", "Down")
        if lines_focus(order_list).name == line.name:
            fail("the focus stayed on the line %r after two Down" % line.name)
        key("space")
        # The totals, read as a screen reader reads them: each amount with its row's name.
        def total():
            for node in walk(active_window()):
                if node.getRole() == pyatspi.ROLE_LABEL and node.name.startswith("合計 ¥"):
                    return node.name
            return None
        said = wait_for("the grand total", total)
        if said in ("合計 ¥0", "合計 ¥"):
            fail("the grand total reads %r after two titles were chosen" % said)
        key("Tab", "Return")
        window_named("郵便でのご注文")
        expect_focus(pyatspi.ROLE_TEXT, "お名前", (178, 153, 294, 21))
        subprocess.run(["xdotool", "type", "--delay", "60", "Hanako Mihon"], check=True)
        key("Tab", "Tab", "Tab", "Tab", "Tab")
        name_box = [n for n in walk(active_window()) if n.name == "お名前"][0]
        if text_of(name_box) != "Hanako Mihon":
            fail("the name box reads %r" % text_of(name_box))
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "印刷する")
        key("Return")
        # The question before printing is a standard message box: Enter takes its OK.
        time.sleep(1.0)
        key("Return")
        wait_for("the printed form", lambda: os.path.exists(os.path.join(WORK, "form.pdf"))
                 and os.path.getsize(os.path.join(WORK, "form.pdf")) > 0, 20)
        key("Tab", "Tab", "Tab")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "おわり")
        key("Return")
        try:
            code = app.wait(20)
        except subprocess.TimeoutExpired:
            fail("the program did not end after the end button")
        if code != 0:
            fail("the program ended with code %d" % code)
        out = subprocess.run(["pdftotext", os.path.join(WORK, "form.pdf"), "-"],
                             capture_output=True, text=True).stdout
        if "Hanako Mihon" not in out:
            fail("the printed form does not hold the typed name")


def quiz():
    """The quiz to its result, a title of the result opened and left again, by keys alone."""
    with at_main_menu() as app:
        key("Down", "Down", "Down")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "クイズでさがす")
        key("Return")
        window_named("クイズの問題")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "左の答え")
        key("Tab")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "右の答え")
        for _ in range(5):
            key("Return")
            time.sleep(0.5)
        window_named("クイズの結果")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "クイズの解説")
        key("Tab")
        line = focused()
        if line is None or line.getRole() != pyatspi.ROLE_PUSH_BUTTON or not line.name:
            fail("the result's first title line has no name: %r" % (line and line.name))
        title = line.name
        key("Return")
        window_named("タイトルの紹介")
        expect_focus(pyatspi.ROLE_TEXT, "タイトルの説明")
        picture = [n for n in walk(active_window()) if n.getRole() == pyatspi.ROLE_IMAGE]
        if not any(n.name == title for n in picture):
            fail("no picture of the title page is named %r" % title)
        key("Escape")
        window_named("クイズの結果")
        key("Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
        expect_focus(pyatspi.ROLE_PUSH_BUTTON, "おわり")
        key("Return")
        if app.wait(20) != 0:
            fail("the program did not end well after the quiz")


def tab_to(name, most=12):
    """Tab until the focus is on the control named name."""
    for _ in range(most):
        f = focused()
        if f is not None and f.name == name:
            return f
        key("Tab")
    fail("Tab never reached %r" % name)


def fax_form():
    """The fax form's drop-downs: a combo box at its place, whose open list's lines are list
    items at theirs, and a line chosen by keys."""
    with at_main_menu() as app:
        key("Tab", "Return")
        window_named("ジャンルでさがす")
        tab_to("ご注文ガイド")
        guide_to_its_third_page()
        tab_to("ファックスで注文")
        key("Return")
        window_named("ご注文リスト")
        key("Down", "space")
        tab_to("次へ")
        key("Return")
        window_named("ファックスでのご注文")
        box = tab_to("お支払方法")
        expect_focus(pyatspi.ROLE_COMBO_BOX, "お支払方法", (178, 257, 293, 21))
        key("alt+Down")
        wait_for("the open list", lambda: box.getState().contains(pyatspi.STATE_EXPANDED))
        key("Down")
        lines = box.getChildAtIndex(0)
        if lines is None or lines.getRole() != pyatspi.ROLE_LIST:
            fail("the drop-down's open list is %r" % (lines and lines.getRoleName()))
        # An open list lies below its box, on the display at twice its place.
        line = lines_focus(lines)
        e = line.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if abs(e.x - 178 * SCALE) > 6 * SCALE or e.y < (257 + 21) * SCALE - 6 * SCALE:
            fail("the open list's line %r lies at %s" % (line.name, (e.x, e.y)))
        key("Return")
        wait_for("the list closed", lambda: not box.getState().contains(pyatspi.STATE_EXPANDED))
        chosen = [lines.getChildAtIndex(i).name for i in range(lines.childCount)
                  if lines.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]
        if chosen != [line.name]:
            fail("after Enter on %r the chosen lines are %r" % (line.name, chosen))
        tab_to("おわり", 16)
        key("Return")
        if app.wait(20) != 0:
            fail("the program did not end well from the fax form")


order_road()
quiz()
fax_form()
print("screen_reader_walk: ok")
