#!/usr/bin/env python3
"""Monkey run: random but valid input to the real program, checked after every step.

The program runs in virtual time, offscreen, with its script read from standard input
(`--script -`) and its trace on standard output (`--trace -`). The monkey writes one
command, then `dump`, reads the events up to that dump, checks them, and chooses the next
command from what the dump shows: the controls of the top window, its text boxes and
drop-downs, an open question box. So every click lands on something that is there, every
`type` on a text box that takes input, every `choose` on an item that the list holds.

Steps: clicks on visible controls (left, sometimes right), clicks and moves on random points
of the canvas, keys (Alt+F4, Escape, Return, arrows, letters, F4, Shift+Alt+F4, Tab), waits,
typing into text boxes, choosing in drop-downs, answers to question boxes. When a run ends
(the end button, Alt+F4, CANCEL) the monkey starts the program again, until N steps.

Checks after each step (each written from the catalogue's rules, not from its code):
  - no error event; a run ends with exit code 0 and its exit event last
  - at most one hand-over (a screen loaded, the sound window aside) per step
  - after a hand-over the top screen is enabled again within BOUND ms of virtual time
  - state in range: page index below the page count, at most six cart lines packed at the
    front with no title twice, the current title inside the selection, counts inside their
    tables, quiz values inside theirs
  - the cart's amounts are the prices of its titles, and on the order list the panel shows
    the line prices and the totals that the discount, postage and tax rules give
  - nothing typed is lost: a text box shows what it held plus what was typed, the customer
    fields keep it, the customer screens show it again when they come back

A violation is printed with the seed, the step and the run's script up to it, which replays
as a scenario (`tests/scenarios/run_scenario.py --script FILE`).
"""
import argparse
import json
import math
import os
import random
import selectors
import subprocess
import sys
import tempfile
import time

BOUND_MS = 10000  # virtual time within which a screen handed over to must be enabled
RUN_STEPS = 300  # steps after which a run's end is no longer put off
STEP_WALL_S = 120  # real seconds a step may take before the run counts as hung

KEYS = ["Alt+F4", "Escape", "Return", "Up", "Down", "Left", "Right", "F4", "Shift+Alt+F4",
        "Tab", "Space", "A", "Z", "1", "Backspace", "Escape"]
TEXT_CHARS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-#/.@"
              "山田太郎東京都千代田区あいうえおアイウエオ")

ENTRY_SCREENS = ("HANBAI6P", "HANBAI6F")
# Text boxes of the customer screens and the field each holds.
BOX_FIELDS = ["CustomerName", "PostalCode", "AddressLine1", "AddressLine2", "Telephone",
              "Instalments", "CardNumber", "CardExpiry"]
POST_PAYMENT = "現金書留"


def mask(text):
    return text if len(text) <= 4 else "*" * (len(text) - 4) + text[-4:]


def amount(n, zero_digit=False):
    """An amount as the order list shows it: a leading backslash (drawn as the yen sign),
    thousands grouped by commas; zero is the sign alone unless the pattern ends in 0."""
    sign = "-" if n < 0 else ""
    n = abs(n)
    if n == 0 and not zero_digit:
        return sign + "\\"
    return sign + "\\" + f"{n:,}"


def record_price(record_text):
    """The price field of an index record (bytes 144..154, Shift-JIS), read by the rule for
    numeric fields: blanks ignored, a sign and digits from the start, nothing else."""
    raw = record_text.encode("cp932", errors="replace")[144:155].decode("ascii", "replace")
    s = raw.replace(" ", "")
    digits, i = "", 0
    if i < len(s) and s[i] in "+-":
        digits += s[i]
        i += 1
    while i < len(s) and s[i].isdigit():
        digits += s[i]
        i += 1
    return int(digits) if digits.strip("+-") else 0


def expected_panel(state):
    """The labels Label1(0)..Label1(10) of the order list for the cart in `state`."""
    count = state["CartCount"]
    amounts = state["CartAmounts"]
    labels = [""] * 11
    subtotal = 0
    for i in range(6):
        if state["CartIndexes"][i] != -1:
            labels[i] = amount(amounts[i])
            subtotal += amounts[i]
    if subtotal <= 0:
        return labels, None
    # In tenths of a yen: the net amount is exact; what carries postage and tax is its whole
    # part. A half yen on display may go either way.
    net10 = subtotal * 9 if count > 1 else subtotal * 10
    net = net10 // 10
    if count > 1:
        labels[7] = "-" + amount(subtotal // 10)
    postage = 0 if net >= 10000 else 500
    tax = 3 * (net + postage) // 100
    labels[8] = amount(postage, zero_digit=True)
    labels[9] = amount(tax)
    labels[10] = amount(tax + net + postage)
    half = net10 % 10 == 5
    net_shown = {amount(net), amount(net + 1)} if half else {amount(round(net10 / 10))}
    return labels, net_shown


class Violation(Exception):
    pass


class Run:
    """One start of the program, driven line by line."""

    def __init__(self, args, work):
        self.trace_lines = []
        self.script = ["# monkey seed %d run %d" % (args.seed, args.runs)]
        # The disc's sample programs end by themselves; a short life keeps the run quick.
        # A real-time run (the sound soak) keeps the sound server its caller set up.
        real_time = getattr(args, "real_time", False)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   OMBRIX_SAMPLE_PROGRAM_MS="2000" if real_time else "300",
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
        if not real_time:
            env["XDG_RUNTIME_DIR"] = work
        self.programs = 0  # programs started from the disc that have not ended yet
        self.stderr = open(os.path.join(work, "stderr.txt"), "w+b")
        self.proc = subprocess.Popen(
            [args.program, "--disc", args.disc] + ([] if real_time else ["--virtual-time"]) +
            ["--script", "-", "--trace", "-", "--print-to", "monkey-form.pdf"],
            cwd=work, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=self.stderr, start_new_session=True)
        self.sel = selectors.DefaultSelector()
        self.sel.register(self.proc.stdout, selectors.EVENT_READ)
        self.buffer = b""
        self.ended = False
        self.exit_code = None

    def _line(self):
        deadline = time.monotonic() + STEP_WALL_S
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not self.sel.select(left):
                raise Violation(f"hang: no event for {STEP_WALL_S} s")
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                return None
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        return line

    def send(self, command):
        """Runs one command and a dump; the events it caused, the dump (or the exit) last."""
        lines = [command, "dump"] if command else ["dump"]
        self.script += lines
        try:
            self.proc.stdin.write(("\n".join(lines) + "\n").encode("utf-8"))
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass
        events = []
        while True:
            line = self._line()
            if line is None:
                self.finish()
                if not events or events[-1].get("ev") != "exit":
                    raise Violation(f"the program ended without an exit event "
                                    f"(code {self.exit_code})")
                return events
            ev = json.loads(line)
            events.append(ev)
            if ev.get("ev") == "process":
                self.programs += {"start": 1, "end": -1}.get(ev.get("op"), 0)
            if ev.get("ev") == "exit":
                self.finish()
                return events
            if ev.get("ev") == "dump":
                return events

    def finish(self):
        if self.ended:
            return
        self.ended = True
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.exit_code = self.proc.wait(timeout=STEP_WALL_S)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, 9)
            self.exit_code = self.proc.wait()
            raise Violation("hang: the program did not end after its exit event")

    def stop(self):
        if not self.ended:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
            try:
                self.proc.wait(timeout=STEP_WALL_S)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, 9)
                self.proc.wait()
            self.ended = True

    def stderr_text(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return self.stderr.read().decode("utf-8", "replace")


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.violations = []
        self.events = 0
        self.customer = None  # the customer fields as the monkey's own model says
        self.visits = {}  # how often each top window was reached
        self.leads = {}  # (top, command) -> {top after it: how often}
        # How often each check had something to look at, so a summary shows what was covered.
        self.checked = {"panel": 0, "filled cart": 0, "typed": 0, "kept on return": 0,
                        "hand-over": 0, "screens": set()}

    # ---- choosing a step -------------------------------------------------------------

    def usable(self, dump, kinds=None):
        return [c for c in dump["controls"] if c.get("visible") and c.get("enabled")
                and (kinds is None or c["kind"] in kinds)]

    def choose_step(self, dump, programs=0):
        r = self.rng
        top = dump["top"]
        if programs > 0:
            # A program from the disc runs: when it ends (in real time) the catalogue's top
            # window changes by itself, so name no control; keys, points and waits only.
            return r.choice(["key Escape", "key Return", "key Alt+F4", "wait 500", "wait 200",
                             f"click {r.randrange(640)} {r.randrange(480)}"])
        if top == "MessageBox":
            return r.choice(["answer ok", "answer ok", "answer cancel", "key Return",
                             "key Escape"])
        if top == "StartMenu":
            # CANCEL ends the run at once; mostly go in.
            return r.choices(["click Command3", "click Command4", "click Command1",
                              "wait 500", "key Escape"], [12, 1, 1, 1, 1])[0]
        if top == "ENDing" and r.random() < 0.8:
            return "wait " + str(r.choice([500, 1000, 3000]))  # nothing to press; it ends
        controls = self.usable(dump)
        texts = self.usable(dump, ("text",))
        combos = [c for c in self.usable(dump, ("combo",)) if c.get("items")]
        clickable = [c for c in controls if c["kind"] not in ("label",)]
        kind = r.choices(["click", "inside", "point", "move", "key", "wait", "type", "choose",
                          "right"],
                         [40, 10, 6, 8, 8, 12, 25 if texts else 0, 12 if combos else 0, 2])[0]
        if kind == "click" and clickable:
            # Controls that led to screens seen less often are pressed more often, so that
            # the run goes deep (the order screens) rather than round the first screens.
            weights = [self.novelty(top, "click " + c["name"]) for c in clickable]
            return "click " + r.choices(clickable, weights)[0]["name"]
        if kind == "inside" and clickable:
            # Anywhere on a control: another line of a list, another part of a picture.
            weights = [self.novelty(top, "click " + c["name"]) for c in clickable]
            x, y, w, h = r.choices(clickable, weights)[0]["rect"]
            return f"click {x + r.random() * max(w - 1, 0):.1f} {y + r.random() * max(h - 1, 0):.1f}"
        if kind == "right" and clickable:
            return "click " + r.choice(clickable)["name"] + " right"
        if kind == "move":
            if clickable and r.random() < 0.6:
                return "move " + r.choice(clickable)["name"]
            return f"move {r.randrange(640)} {r.randrange(480)}"
        if kind == "key":
            return "key " + r.choices(KEYS, [self.novelty(top, "key " + k) for k in KEYS])[0]
        if kind == "wait":
            return "wait " + str(r.choice([50, 200, 500, 1000, 3000, 6000]))
        if kind == "type":
            box = r.choice(texts)
            n = r.randint(1, 12)
            text = "".join(r.choice(TEXT_CHARS) for _ in range(n)).strip() or "x"
            return f"type {box['name']} {text}"
        if kind == "choose":
            combo = r.choice(combos)
            return f"choose {combo['name']} {r.choice(combo['items'])}"
        return f"click {r.randrange(640)} {r.randrange(480)}"

    def novelty(self, top, command):
        led = self.leads.get((top, command))
        if not led:
            return 1.0
        if "ENDing" in led or "exit" in led:
            # The end of the run: pressed now and then, rarely early in a run, so that runs
            # are long enough to reach the order screens.
            return 0.002 if self.run_steps < RUN_STEPS else 0.05
        # Hopeful: what a command led to at best (the same press leads elsewhere as the
        # state changes: the order list's next button once the cart holds a title).
        return 1.0 / (1 + min(self.visits.get(t, 0) for t in led)) ** 0.5

    def learn(self, top, command, now):
        self.visits[now] = self.visits.get(now, 0) + 1
        led = self.leads.setdefault((top, command), {})
        led[now] = led.get(now, 0) + 1

    # ---- checks ----------------------------------------------------------------------

    def check_state(self, dump):
        s = dump["state"]
        problems = []
        if not 0 <= s["BrowseCount"] <= 130 or len(s["BrowseTable"]) != s["BrowseCount"]:
            problems.append(f"BrowseCount {s['BrowseCount']} outside 0..130 or its table")
        if not 0 <= s["OrderCount"] <= 130 or len(s["OrderTable"]) != s["OrderCount"]:
            problems.append(f"OrderCount {s['OrderCount']} outside 0..130 or its table")
        if not 0 <= s["SelectionCount"] <= 131:
            problems.append(f"SelectionCount {s['SelectionCount']} outside 0..131")
        # The selection is read on the screens that show it; elsewhere the menu may already
        # have loaded another index for the next way of browsing.
        reads_selection = dump["top"] in ("list1", "list2", "DEMO", "User1", "Quiz2", "View1")
        for i in range(min(s["SelectionCount"], 131) if reads_selection else 0):
            if not 0 <= s["SelectionList"][i] < max(s["BrowseCount"], 1):
                problems.append(f"SelectionList({i}) = {s['SelectionList'][i]} is no slot of "
                                f"BrowseTable ({s['BrowseCount']})")
                break
        pc, pi = s["PageCount"], s["PageIndex"]
        if pc < 0 or (pc == 0 and pi != 0) or (pc > 0 and not 0 <= pi < pc):
            problems.append(f"PageIndex {pi} outside the page count {pc}")
        if dump["top"] in ("list2", "DEMO") and pc != math.ceil(s["SelectionCount"] / 6):
            problems.append(f"PageCount {pc} is not the pages of {s['SelectionCount']} titles")
        if dump["top"] == "View1" and not 0 <= s["CurrentTitle"] < s["SelectionCount"]:
            problems.append(f"CurrentTitle {s['CurrentTitle']} outside the selection of "
                            f"{s['SelectionCount']}")
        if not 0 <= s["QuizScore"] <= 5:
            problems.append(f"QuizScore {s['QuizScore']} outside 0..5")
        if not 0 <= s["QuestionIndex"] <= 5:
            problems.append(f"QuestionIndex {s['QuestionIndex']} outside 0..5")
        if s["OrderMethod"] not in (0, 1, 2):
            problems.append(f"OrderMethod {s['OrderMethod']} is none of 0, 1, 2")
        problems += self.check_cart(s)
        if dump["top"] == "HANBAI5":
            self.checked["panel"] += 1
            problems += self.check_panel(dump)
        if s["CartCount"] > 0:
            self.checked["filled cart"] += 1
        self.checked["screens"].add(dump["top"])
        return problems

    def check_cart(self, s):
        problems = []
        n, idx, names, amounts = (s["CartCount"], s["CartIndexes"], s["CartNames"],
                                  s["CartAmounts"])
        if not 0 <= n <= 6:
            return [f"CartCount {n} outside 0..6"]
        for i in range(6):
            filled = i < n
            if filled and (idx[i] < 0 or not names[i].strip()):
                problems.append(f"cart line {i} below CartCount {n} is empty")
            if not filled and (idx[i] != -1 or names[i] != "" or amounts[i] != 0):
                problems.append(f"cart line {i} at or beyond CartCount {n} is not empty: "
                                f"{idx[i]} {names[i]!r} {amounts[i]}")
        if len(set(idx[:n])) != len(idx[:n]):
            problems.append(f"a title is in the cart twice: {idx[:n]}")
        table = s["OrderTable"]
        for i in range(n):
            if idx[i] >= len(table):
                if table:
                    problems.append(f"cart line {i} names entry {idx[i]} of {len(table)}")
                continue
            if table and amounts[i] != record_price(table[idx[i]]):
                problems.append(f"cart line {i}: amount {amounts[i]} is not the price "
                                f"{record_price(table[idx[i]])} of entry {idx[i]}")
        return problems

    def check_panel(self, dump):
        labels = {c["name"]: c.get("text", "") for c in dump["controls"]
                  if c["name"].startswith("Label1(")}
        want, net_shown = expected_panel(dump["state"])
        problems = []
        for i in range(11):
            have = labels.get(f"Label1({i})", "")
            if i == 6 and net_shown is not None:
                if have not in net_shown:
                    problems.append(f"net amount shows {have!r}, rules give {sorted(net_shown)}")
            elif have != want[i]:
                problems.append(f"Label1({i}) shows {have!r}, the rules give {want[i]!r}")
        return problems

    def boxes(self, dump):
        return {c["name"]: c for c in dump["controls"] if c["name"].startswith(("Text1(", "Combo"))}

    def item_set(self, screen, boxes):
        """The customer fields after the screen stores its controls."""
        out = {}
        for i, field in enumerate(BOX_FIELDS):
            out[field] = boxes[f"Text1({i})"].get("text", "")
        out["PaymentMethod"] = boxes["Combo1"].get("text", "")
        out["CardKind"] = boxes["Combo2"].get("text", "")
        if screen == "HANBAI6P":
            out.update(PaymentMethod=POST_PAYMENT, Instalments="", CardNumber="",
                       CardExpiry="", CardKind="")
        return out

    def customer_of(self, state):
        return {f: state[f] for f in BOX_FIELDS + ["PaymentMethod", "CardKind"]}

    def check_typing(self, command, before, after, events):
        """Nothing typed is lost. `before` is the dump before the step, `after` after it."""
        problems = []
        have = self.customer_of(after["state"])
        if self.customer is None:
            self.customer = have
        want = dict(self.customer)
        loaded = [e["name"] for e in events if e.get("ev") == "screen" and e["op"] == "load"]
        was, now = before["top"], after["top"]
        if was in ENTRY_SCREENS and command.startswith("type "):
            name = command.split()[1]
            typed = command.split(None, 2)[2]
            self.checked["typed"] += 1
            old = self.boxes(before)[name].get("text", "")
            # Typing replaces a selection (a box entered with Tab has all its text selected).
            start, chosen = self.boxes(before)[name].get("selection", [0, 0])
            if name == "Text1(6)":
                # The card number shows masked; what was there plus what came must still end
                # the same way.
                shown = self.boxes(after)[name].get("text", "") if now == was else None
                if shown is not None and len(shown) not in (len(old) + len(typed),
                                                            len(old) - chosen + len(typed)):
                    problems.append(f"{name} holds {len(shown)} characters after typing "
                                    f"{len(typed)} into {len(old)}")
            elif now == was:
                # Typed text goes in where the cursor is (a click into the box puts it there).
                shown = self.boxes(after)[name].get("text")
                at_cursor = any(shown == old[:k] + typed + old[k:] for k in range(len(old) + 1))
                if not at_cursor and shown != old[:start] + typed + old[start + chosen:]:
                    problems.append(f"{name} shows {shown!r} after typing {typed!r} into "
                                    f"{old!r}")
        if was in ENTRY_SCREENS and now == was:
            # Stored when a field loses the focus; the fax screen stores the text boxes, or
            # one drop-down.
            b = self.boxes(after)
            stored = self.item_set(was, b)
            if was == "HANBAI6F":
                if command.startswith("choose Combo1"):
                    want["PaymentMethod"] = stored["PaymentMethod"]
                elif command.startswith("choose Combo2"):
                    want["CardKind"] = stored["CardKind"]
                elif command.startswith("type "):
                    want.update({f: stored[f] for f in BOX_FIELDS})
                else:
                    want = have  # a click into a box and keys: stored when it loses focus
            elif command.startswith(("type ", "choose ")):
                want = stored
            else:
                want = have
        elif was in ENTRY_SCREENS and now != was:
            if now == "ENDing" or now is None:
                want = have  # the run ends
            else:
                want = self.item_set(was, self.boxes(before))
                if was == "HANBAI6F" and command.startswith("key"):
                    want = have
        for field in want:
            w = mask(want[field]) if field == "CardNumber" else want[field]
            if have[field] != w:
                problems.append(f"{field} is {have[field]!r}, typed and kept was {w!r}")
        self.customer = have
        if now in ENTRY_SCREENS and now in loaded:
            # Coming back: the boxes show what is kept.
            b = self.boxes(after)
            s = after["state"]
            self.checked["kept on return"] += 1
            shown = range(8) if now == "HANBAI6F" else range(5)
            for i in shown:
                f = BOX_FIELDS[i]
                w = s[f]
                if b[f"Text1({i})"].get("text", "") != w:
                    problems.append(f"{now} shows {b[f'Text1({i})'].get('text')!r} in "
                                    f"Text1({i}), the kept {f} is {w!r}")
        return problems

    def check_step(self, command, before, events, run):
        problems = []
        for e in events:
            if e.get("ev") == "error":
                problems.append("error event: " + e.get("text", ""))
        # The sound window and the black backdrop behind a started program are no hand-over.
        loads = [e["name"] for e in events if e.get("ev") == "screen" and e.get("op") == "load"
                 and e["name"] not in ("NA", "Dummy")]
        self.checked["hand-over"] += bool(loads)
        if len(loads) > 1:
            problems.append(f"{len(loads)} hand-overs in one step: {loads}")
        last = events[-1] if events else {}
        if last.get("ev") == "exit":
            if last.get("code") != 0 or run.exit_code != 0:
                problems.append(f"the run ended with code {run.exit_code} "
                                f"(exit event {last.get('code')})")
            return problems, None
        dump = last
        if dump.get("ev") != "dump":
            return problems + ["no dump after the step"], None
        problems += self.check_state(dump)
        # A screen handed over to is enabled again within the bound. While a program from the
        # disc runs, the screen it returns to waits for it (in real time) disabled.
        waited = 0
        real_end = time.monotonic() + STEP_WALL_S
        while self.top_disabled(dump) and waited < BOUND_MS:
            more = run.send("wait 250")
            if run.programs > 0 and time.monotonic() < real_end:
                time.sleep(0.05)
            else:
                waited += 250
            problems += ["error event: " + e.get("text", "") for e in more
                         if e.get("ev") == "error"]
            if more[-1].get("ev") != "dump":
                return problems, None
            dump = more[-1]
        if self.top_disabled(dump):
            problems.append(f"{dump['top']} still disabled {BOUND_MS} ms after the step")
        if before is not None and before.get("ev") == "dump":
            problems += self.check_typing(command, before, dump, events)
        return problems, dump

    def top_disabled(self, dump):
        top = dump.get("top")
        for s in dump.get("screens", []):
            if s["name"] == top and s.get("visible"):
                return not s.get("enabled")
        return False

    # ---- the run -----------------------------------------------------------------------

    def report(self, run, step, problems):
        v = {"seed": self.args.seed, "run": self.args.runs, "step": step,
             "problems": problems, "script": list(run.script)}
        self.violations.append(v)
        print(f"VIOLATION seed {self.args.seed} run {self.args.runs} step {step}:")
        for p in problems:
            print("  " + p)
        if self.args.out:
            os.makedirs(self.args.out, exist_ok=True)
            path = os.path.join(self.args.out,
                                f"seed{self.args.seed}-run{self.args.runs}-step{step}.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# " + "\n# ".join(problems) + "\n")
                f.write("\n".join(run.script) + "\n")
            print(f"  replay: {path}")
        else:
            print("  script:\n    " + "\n    ".join(run.script[-40:]))
        sys.stdout.flush()

    def go(self):
        self.args.runs = 0
        started = time.monotonic()
        with tempfile.TemporaryDirectory() as work:
            while self.events < self.args.events:
                self.args.runs += 1
                self.customer = None
                run = Run(self.args, work)
                self.run_steps = 0
                try:
                    dump = run.send(None)[-1]
                    while self.events < self.args.events and not run.ended:
                        command = self.choose_step(dump, run.programs)
                        self.events += 1
                        self.run_steps += 1
                        events = run.send(command)
                        problems, after = self.check_step(command, dump, events, run)
                        err = run.stderr_text() if run.ended else ""
                        if "runtime error:" in err or "Sanitizer" in err:
                            problems.append("sanitizer report: " + err[-1500:])
                        if problems:
                            self.report(run, self.events, problems)
                            break
                        self.learn(dump["top"], command, after["top"] if after else "exit")
                        dump = after
                except Violation as e:
                    self.report(run, self.events, [str(e)])
                finally:
                    run.stop()
                    if run.exit_code not in (None, 0) and run.exit_code < 0:
                        self.report(run, self.events, [f"signal {-run.exit_code}"])
        seconds = time.monotonic() - started
        rate = self.events / seconds if seconds else 0
        print(f"seed {self.args.seed}: {self.events} events in {self.args.runs} runs, "
              f"{seconds:.0f} s, {rate:.1f} events/s, {len(self.violations)} violations")
        screens = self.checked.pop("screens")
        print("checked: " + ", ".join(f"{k} {v}" for k, v in self.checked.items()) +
              f"; {len(screens)} different tops: " + " ".join(sorted(str(t) for t in screens)))
        return 1 if self.violations else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--program", default=os.path.join(root, "build", "ombrix"))
    ap.add_argument("--disc", default=os.path.join(root, "build", "sample-disc"))
    ap.add_argument("--events", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", default="", help="write each violation's script into this folder")
    args = ap.parse_args()
    args.program, args.disc = os.path.abspath(args.program), os.path.abspath(args.disc)
    return Monkey(args).go()


if __name__ == "__main__":
    sys.exit(main())
