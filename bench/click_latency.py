#!/usr/bin/env python3
"""How soon a click and a narration are heard: presses in real time, the sound server's output
recorded, both on one clock.

Usage: click_latency.py [OMBRIX] [SAMPLE_DISC] [--rounds N] [--keep DIR]

A private PulseAudio daemon (debug log) with a null sink; a tone copy of the disc
(tests/realtime/make_tone_disc.py), so each sound file is a tone of its own; the program runs
in real time with `--script - --trace -` and this script presses, one command at a time:
START, then the genre screen and back, the keyword and user-type screens and back, with
pauses of 0.2 to 3 s so that narrations are cut early, midway and late.

One clock, time.monotonic() (CLOCK_MONOTONIC, as the program's own Stopwatch):
  - a press is the moment its command is written to the program's standard input (the
    program waits in a blocking read for it, so it acts on it at once);
  - trace events: each line is stamped when it arrives (the program flushes every line);
    the trace's `wall` zero is placed at the smallest (arrival - wall) over all events;
  - the recording: parec's raw samples are read as they come, each read stamped; sample n
    lies at n / rate + the smallest (arrival - samples so far / rate) of the reads within
    3 s of it. Both zeros can only come out late, never early (nothing arrives before it
    was made), so latencies are overstated by the delivery delay of the fastest read, if
    anything. A probe, short tones played with pacat (10 ms buffer) before and after the run
    at known moments, checks this: its measured latency must be >= 0, and it bounds how late
    the recording's zero can be.

A sound's onset is where its tone's amplitude (a 10 ms sliding single-bin DFT) first
crosses half its steady level, less half the window: the first sample of the file as it
reached the null sink's monitor. A null sink hands each sample to its monitor when it mixes
it, which is the sink's latency before a real device would play it; that latency is printed.
"""
import argparse
import bisect
import cmath
import json
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import wave
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
RATE = 44100
PROBE_HZ = 12000  # above every tone of the tone disc
PROBE_MS = 40
PROBE_AMP = 0.3
WINDOW_MS = 10  # the onset detector's window
SEARCH_MS = 1500  # a sound is looked for this long after its press or play
OFFSET_REACH_S = 3.0  # reads of the recorder that place a sample on the clock
GOAL_P50_MS, GOAL_P95_MS = 30, 50


# ---------------------------------------------------------------------------------------
# The sound server


class Pulse:
    def __init__(self, work):
        self.work = work
        env = dict(os.environ)
        env.update(HOME=work + "/home", XDG_RUNTIME_DIR=work + "/run",
                   XDG_CONFIG_HOME=work + "/home/.config",
                   PULSE_RUNTIME_PATH=work + "/run/pulse", PULSE_STATE_PATH=work + "/state")
        for d in ("home", "run", "run/pulse", "state"):
            os.makedirs(os.path.join(work, d), exist_ok=True)
        os.chmod(work + "/run", 0o700)
        socket = work + "/run/native"
        self.log = work + "/pulse.log"
        self.proc = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--system=false", "-n",
             "--use-pid-file=no", "-vvvv", "--log-time=1", "--log-target=file:" + self.log,
             "--load=module-null-sink sink_name=ombrix_null rate=44100 channels=2",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % socket],
            env=env)
        env["PULSE_SERVER"] = "unix:" + socket
        self.env = env
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        else:
            self.stop()
            sys.exit("pulseaudio did not start")
        subprocess.run(["pactl", "set-default-sink", "ombrix_null"], env=env, check=True)

    def pactl(self, *args):
        return subprocess.run(["pactl"] + list(args), env=self.env, capture_output=True,
                              text=True).stdout

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()


class Recorder:
    """parec on the null sink's monitor, raw, each read stamped on arrival."""

    def __init__(self, pulse):
        self.proc = subprocess.Popen(
            ["parec", "-d", "ombrix_null.monitor", "--raw", "--latency-msec=10",
             "--rate=%d" % RATE, "--channels=1", "--format=s16le"],
            env=pulse.env, stdout=subprocess.PIPE)
        self.data = bytearray()
        self.reads = []  # (arrival, samples so far)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        while True:
            chunk = os.read(fd, 4096)
            now = time.monotonic()
            if not chunk:
                return
            self.data += chunk
            self.reads.append((now, len(self.data) // 2))

    def stop(self):
        self.proc.send_signal(signal.SIGINT)
        self.proc.wait()
        self.thread.join()
        self.samples = array("h")
        self.samples.frombytes(bytes(self.data[:len(self.data) // 2 * 2]))
        if sys.byteorder != "little":
            self.samples.byteswap()
        self.read_t = [t for t, _ in self.reads]
        self.read_d = [t - n / RATE for t, n in self.reads]

    def offset_at(self, t):
        """Monotonic time of sample 0, from the reads within reach of t."""
        lo = bisect.bisect_left(self.read_t, t - OFFSET_REACH_S)
        hi = bisect.bisect_right(self.read_t, t + OFFSET_REACH_S)
        if lo >= hi:
            lo, hi = max(0, lo - 1), min(len(self.read_d), lo + 1)
        return min(self.read_d[lo:hi])

    def sample_at(self, t):
        return int(round((t - self.offset_at(t)) * RATE))

    def time_of(self, n):
        # The offset is fitted near the sample's own time; one pass is enough at ms scale.
        guess = n / RATE + self.read_d[0]
        return n / RATE + self.offset_at(guess)


def probe(pulse, count, gap_s=0.5):
    """Short tones through pacat at known moments; returns the moments the bursts were
    written. Silence is written in 5 ms pieces, paced by the clock, so nothing piles up."""
    proc = subprocess.Popen(["pacat", "--raw", "--latency-msec=10", "--rate=%d" % RATE,
                             "--channels=1", "--format=s16le", "-d", "ombrix_null"],
                            env=pulse.env, stdin=subprocess.PIPE)
    piece = RATE * 5 // 1000
    silence = bytes(2 * piece)
    burst = array("h", (int(PROBE_AMP * 32767 * math.sin(2 * math.pi * PROBE_HZ * i / RATE))
                        for i in range(RATE * PROBE_MS // 1000))).tobytes()
    fd = proc.stdin.fileno()
    start = time.monotonic()
    written, k = [], 0
    due = [0.4 + gap_s * i for i in range(count)]
    end = due[-1] + 0.4
    while True:
        at = start + k * 0.005
        now = time.monotonic()
        if at > now:
            time.sleep(at - now)
        if at - start > end:
            break
        if due and at - start >= due[0]:
            due.pop(0)
            written.append(time.monotonic())
            os.write(fd, burst)
            k += len(burst) // 2 // piece
        else:
            os.write(fd, silence)
            k += 1
    proc.stdin.close()
    proc.wait()
    return written


# ---------------------------------------------------------------------------------------
# The program


class Program:
    def __init__(self, binary, disc, env):
        env = dict(env, QT_QPA_PLATFORM="offscreen", OMBRIX_SAMPLE_PROGRAM_MS="2000")
        self.proc = subprocess.Popen([binary, "--disc", disc, "--script", "-", "--trace", "-"],
                                     env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL)
        self.events = []  # (arrival, event)
        self.cond = threading.Condition()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.proc.stdout:
            now = time.monotonic()
            try:
                e = json.loads(line)
            except ValueError:
                continue
            with self.cond:
                self.events.append((now, e))
                self.cond.notify_all()
        with self.cond:
            self.events.append((time.monotonic(), None))
            self.cond.notify_all()

    def send(self, lines):
        """Writes commands and returns the moment they were written."""
        t = time.monotonic()
        self.proc.stdin.write(("\n".join(lines) + "\n").encode())
        self.proc.stdin.flush()
        return t

    def wait_dump(self, since, timeout=30):
        deadline = time.monotonic() + timeout
        with self.cond:
            while True:
                for _, e in self.events[since:]:
                    if e is None or e.get("ev") in ("dump", "error", "exit"):
                        return e
                if not self.cond.wait(deadline - time.monotonic()):
                    return None


def walk(rounds):
    """(press command, the screen it leads to, pause in ms) for the run."""
    pauses = [200, 1500, 600, 3000, 350, 2200, 900, 2600, 450, 1200]
    steps = [("click Command3", "Menu", 1500)]
    p = 0
    for r in range(rounds):
        if r % 5 == 3:
            there, back = ("click Image3(1)", "Key1"), ("click Image4", "Menu")
        elif r % 5 == 4:
            there, back = ("click Image4(4)", "User"), ("click Image4", "Menu")
        else:
            there, back = ("down Image3(0)", "Junle1"), ("click Image3", "Menu")
        for cmd, screen in (there, back):
            steps.append((cmd, screen, pauses[p % len(pauses)]))
            p += 1
    return steps


# ---------------------------------------------------------------------------------------
# Onsets


def amplitude_track(samples, hz, lo, hi, window):
    """Amplitude of the tone hz over [i, i + window) for i in lo..hi (full scale 32767)."""
    lo, hi = max(0, lo), min(len(samples) - window, hi)
    if hi <= lo:
        return lo, []
    step = cmath.exp(-2j * math.pi * hz / RATE)
    ph = cmath.exp(-2j * math.pi * hz * lo / RATE)
    acc = [0j]
    s = 0j
    for n in range(lo, hi + window):
        s += samples[n] * ph
        ph *= step
        acc.append(s)
    scale = 2.0 / window
    return lo, [abs(acc[i + window] - acc[i]) * scale for i in range(hi - lo)]


def onset(rec, hz, t_from, t_to):
    """The first sample of tone hz after t_from (monotonic), as a monotonic time; None when
    it is not heard by t_to, or already sounds at t_from."""
    window = RATE * WINDOW_MS // 1000
    lo, amp = amplitude_track(rec.samples, hz, rec.sample_at(t_from), rec.sample_at(t_to),
                              window)
    if not amp:
        return None, "not recorded"
    present = 0.15 * 32767 * 0.5
    first = next((i for i, a in enumerate(amp) if a >= present), None)
    if first is None:
        return None, "not heard"
    if first == 0:
        return None, "already sounding"
    steady = max(amp[first:first + window * 3])
    half = next(i for i in range(first + 1) if amp[i] >= steady / 2)
    return rec.time_of(lo + half + window // 2), None


def gaps(rec, hz, t_from, t_to):
    """Drops of the tone below a third of its level for 4 ms or more inside [t_from, t_to]:
    what an underrun sounds like."""
    if t_to - t_from < 0.03:
        return []
    window = RATE * WINDOW_MS // 1000
    lo, amp = amplitude_track(rec.samples, hz, rec.sample_at(t_from), rec.sample_at(t_to),
                              window)
    if not amp:
        return []
    level = statistics.median(amp)
    found, start = [], None
    for i, a in enumerate(amp + [level]):
        if a < level / 3:
            start = i if start is None else start
        elif start is not None:
            if i - start >= RATE * 4 // 1000:
                found.append((rec.time_of(lo + start), (i - start) * 1000 / RATE))
            start = None
    return found


def pct(values, p):
    v = sorted(values)
    if not v:
        return float("nan")
    k = (len(v) - 1) * p / 100
    f = math.floor(k)
    return v[f] + (v[min(f + 1, len(v) - 1)] - v[f]) * (k - f)


def summary(name, values):
    if not values:
        return "%-44s none measured" % name
    return "%-44s p50 %6.1f  p95 %6.1f  max %6.1f  min %6.1f ms  (n=%d)" % (
        name, pct(values, 50), pct(values, 95), max(values), min(values), len(values))


# ---------------------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary", nargs="?", default=os.path.join(REPO, "build", "ombrix"))
    ap.add_argument("disc", nargs="?", default=os.path.join(REPO, "build", "sample-disc"))
    ap.add_argument("--rounds", type=int, default=22, help="round trips from the menu")
    ap.add_argument("--keep", help="keep the trace, recording and report here")
    args = ap.parse_args()
    binary, disc = os.path.abspath(args.binary), os.path.abspath(args.disc)

    work = tempfile.mkdtemp(prefix="ombrix-latency.")
    pulse = None
    try:
        subprocess.run([sys.executable, os.path.join(REPO, "tests", "realtime",
                                                     "make_tone_disc.py"), disc, work + "/disc"],
                       check=True, stdout=subprocess.DEVNULL)
        tones = json.load(open(work + "/disc/tones.json"))
        pulse = Pulse(work)
        rec = Recorder(pulse)
        time.sleep(0.5)
        probes = probe(pulse, 6)

        prog = Program(binary, work + "/disc", pulse.env)
        presses = []  # (moment, command, screen it leads to, index of the next event)
        sinks = []
        prog.send(["waitfor StartMenu", "wait 800", "dump"])
        prog.wait_dump(0)
        failed = None
        for cmd, screen, pause in walk(args.rounds):
            with prog.cond:
                mark = len(prog.events)
            t = prog.send([cmd, "waitfor %s 10000" % screen, "wait %d" % pause, "dump"])
            presses.append((t, cmd, screen, mark))
            e = prog.wait_dump(mark)
            if e is None or e.get("ev") != "dump":
                failed = "the walk stopped after %r: %s" % (cmd, json.dumps(e))
                break
            if len(presses) % 10 == 5:
                sinks.append((pulse.pactl("list", "sinks"), pulse.pactl("list", "sink-inputs")))
        prog.proc.stdin.close()
        code = prog.proc.wait(timeout=30)
        prog.thread.join()
        time.sleep(0.3)
        probes += probe(pulse, 6)
        time.sleep(0.3)
        rec.stop()
        pulse.stop()

        # ---- the trace's clock
        events = [(t, e) for t, e in prog.events if e is not None]
        lags = [t - e["wall"] / 1000 for t, e in events]
        wall0 = min(lags)
        pipe_lag = sorted(l - wall0 for l in lags)

        def mono(e):
            return wall0 + e["wall"] / 1000

        # ---- the recording's clock
        probe_lat = []
        for t in probes:
            at, why = onset(rec, PROBE_HZ, t - 0.02, t + 0.5)
            if at is not None:
                probe_lat.append((at - t) * 1000)
        local = [rec.offset_at(t) for t, _ in rec.reads[::50]]
        offset_spread = (max(local) - min(local)) * 1000 if local else float("nan")
        read_delay = [(d - rec.offset_at(t)) * 1000 for (t, _), d in
                      zip(rec.reads[::20], rec.read_d[::20])]

        # ---- the sounds
        click_hz = tones["parts/WAV/pi.wav"]["hz"]
        rows = []
        click_press, click_play, click_handle = [], [], []
        narr_press, narr_play = [], []
        heard_gaps = []
        for k, (t_press, cmd, screen, mark) in enumerate(presses):
            nxt = presses[k + 1][3] if k + 1 < len(presses) else len(prog.events)
            t_next = presses[k + 1][0] if k + 1 < len(presses) else t_press + 30
            evs = [e for _, e in prog.events[mark:nxt] if e is not None]
            row = {"press": cmd, "to": screen}
            click = next((e for e in evs if e.get("ev") == "media" and e["op"] == "play"
                          and e.get("file") == "parts/WAV/pi.wav"), None)
            if click:
                row["click_play_after_press_ms"] = (mono(click) - t_press) * 1000
                at, why = onset(rec, click_hz, t_press - 0.005, t_press + SEARCH_MS / 1000)
                if at is not None:
                    row["click_heard_after_press_ms"] = (at - t_press) * 1000
                    row["click_heard_after_play_ms"] = (at - mono(click)) * 1000
                    click_press.append(row["click_heard_after_press_ms"])
                    click_play.append(row["click_heard_after_play_ms"])
                    click_handle.append(row["click_play_after_press_ms"])
                    heard_gaps += [("click", g) for g in
                                   gaps(rec, click_hz, at + 0.006, at + 0.060)]
                else:
                    row["click_problem"] = why
            shown = next((i for i, e in enumerate(evs) if e.get("ev") == "screen"
                          and e["name"] == screen and e["op"] == "show"), None)
            narr = None
            if shown is not None:
                narr = next((e for e in evs[shown:] if e.get("ev") == "media"
                             and e["op"] == "play" and e["player"] == "MM2"
                             and not os.path.basename(e["file"]).startswith("bgm")), None)
            if narr and narr["file"] in tones:
                hz = tones[narr["file"]]["hz"]
                t_play = mono(narr)
                row["narration"] = narr["file"]
                at, why = onset(rec, hz, t_play - 0.005, t_play + SEARCH_MS / 1000)
                if at is not None:
                    row["narration_heard_after_play_ms"] = (at - t_play) * 1000
                    row["narration_heard_after_press_ms"] = (at - t_press) * 1000
                    narr_play.append(row["narration_heard_after_play_ms"])
                    narr_press.append(row["narration_heard_after_press_ms"])
                    # Heard without a break until it ended or the next press stopped it.
                    stop = next((mono(e) for e in evs if e.get("ev") == "media"
                                 and e["player"] == "MM2" and e["op"] in ("stop", "end")
                                 and e["wall"] > narr["wall"]), t_next)
                    until = min(stop, at + tones[narr["file"]]["seconds"], t_next)
                    heard_gaps += [(narr["file"], g) for g in
                                   gaps(rec, hz, at + 0.006, until - 0.03)]
                else:
                    row["narration_problem"] = why
            rows.append(row)

        # ---- the server's side: buffers and underruns
        log = open(pulse.log, errors="replace").read()
        streams = re.findall(r"Requested tlength=([\d.]+) ms, minreq=([\d.]+) ms", log)
        finals = re.findall(r"Final latency ([\d.]+) ms = ([\d.]+) ms \+ 2\*([\d.]+) ms \+ "
                            r"([\d.]+) ms", log)
        prebufs = re.findall(r"memblockq requested: maxlength=(\d+), tlength=(\d+), base=(\d+),"
                             r" prebuf=(\d+), minreq=(\d+)", log)
        underruns = re.findall(r"Implicit underrun of '([^']*)'", log)
        other_underruns = [l for l in log.splitlines()
                           if re.search(r"underrun", l, re.I) and "Implicit underrun" not in l
                           and "end of underrun" not in l]
        qt_underruns = [u for u in underruns if u.startswith("QtmPulseStream")]
        natural_ends = sum(1 for _, e in events if e.get("ev") == "media" and e["op"] == "end")
        sink_lat = []
        input_lat = []
        for sinks_text, inputs_text in sinks:
            sink_lat += [(int(a), int(b)) for a, b in re.findall(
                r"Latency: (\d+) usec, configured (\d+) usec", sinks_text)]
            input_lat += [(int(a), int(b)) for a, b in re.findall(
                r"Buffer Latency: (\d+) usec\s+Sink Latency: (\d+) usec", inputs_text)]

        # ---- print
        load = open("/proc/loadavg").read().split()[:3]
        print("Ombrix click and narration latency, %d presses, load average %s" % (
            len(presses), " ".join(load)))
        if failed:
            print("NOTE: " + failed)
        print("program exit code %d" % code)
        print()
        print("Audio buffers (program's streams, from the sound server's log, %d streams):" %
              len(streams))
        for (tl, mr), (fin, sink, mr2, buf) in sorted(set(zip(streams, finals))):
            print("  asked tlength %s ms, minreq %s ms -> total latency %s ms = sink %s ms + "
                  "2 x minreq %s ms + buffer %s ms" % (tl, mr, fin, sink, mr2, buf))
        big = sorted({(int(t), int(p), int(m)) for _, t, _, p, m in prebufs if int(t) < 1 << 24})
        for t, p, m in big:
            print("  stream queue: tlength %d bytes, prebuf %d bytes, minreq %d bytes" % (t, p, m))
        if sink_lat:
            print("  null sink latency while running: %s" % ", ".join(
                "%.1f ms (configured %.1f)" % (a / 1000, b / 1000) for a, b in sink_lat))
        if input_lat:
            print("  program streams' buffer latency while running: %s" % ", ".join(
                "%.1f ms" % (a / 1000) for a, b in input_lat))
        print()
        print("Clock:")
        print("  trace: wall zero from %d events; arrival lag after the fastest: p50 %.2f ms, "
              "p95 %.2f ms" % (len(events), pct(pipe_lag, 50) * 1000, pct(pipe_lag, 95) * 1000))
        print("  recording: %.1f s, %d reads; read delay over the fastest nearby read: p50 %.1f "
              "ms, p95 %.1f ms; zero moved by %.1f ms over the run" % (
                  len(rec.samples) / RATE, len(rec.reads), pct(read_delay, 50),
                  pct(read_delay, 95), offset_spread))
        print("  probe (pacat, 10 ms buffer) written -> heard: %s ms" %
              " ".join("%.1f" % v for v in probe_lat))
        if probe_lat:
            print("  => latencies below are late by at most %.1f ms (the fastest probe), never "
                  "early%s" % (max(0.0, min(probe_lat)),
                               "" if min(probe_lat) >= -1 else
                               "  [PROBE HEARD BEFORE WRITTEN: clock broken]"))
        print()
        print("Latency to the first sample at the null sink's monitor:")
        print("  " + summary("click, press -> heard", click_press))
        print("  " + summary("click, its play event -> heard", click_play))
        print("  " + summary("click, press -> play event (in the program)", click_handle))
        print("  " + summary("narration, its play event -> heard", narr_play))
        print("  " + summary("narration, press -> heard", narr_press))
        missing = [r for r in rows if "click_problem" in r or "narration_problem" in r]
        for r in missing:
            print("  not measured: %s -> %s: %s" % (r["press"], r["to"], r.get(
                "click_problem") or r.get("narration_problem")))
        print()
        print("Goal p50 <= %d ms, p95 <= %d ms:" % (GOAL_P50_MS, GOAL_P95_MS))
        for name, v in (("click from press", click_press),
                        ("narration from play", narr_play),
                        ("narration from press", narr_press)):
            if v:
                ok = pct(v, 50) <= GOAL_P50_MS and pct(v, 95) <= GOAL_P95_MS
                print("  %-22s %s" % (name, "met" if ok else "NOT met"))
        print()
        print("Underruns:")
        print("  server log: %d implicit underruns of the program's streams (%d sounds reached "
              "their end; a stream that plays out its last data underruns once), %d other "
              "underrun lines" % (len(qt_underruns), natural_ends, len(other_underruns)))
        print("  heard: %d breaks of >= 4 ms inside the measured clicks and narrations%s" % (
            len(heard_gaps), "".join("\n    %s at %.3f s: %.1f ms" % (f, t - rec.read_d[0], ms)
                                     for f, (t, ms) in heard_gaps)))
        report = {"rows": rows, "probe_ms": probe_lat, "click_press_ms": click_press,
                  "click_play_ms": click_play, "narration_play_ms": narr_play,
                  "narration_press_ms": narr_press, "underruns_log": len(qt_underruns),
                  "gaps": heard_gaps}
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            with open(os.path.join(args.keep, "report.json"), "w") as f:
                json.dump(report, f, indent=1)
            with open(os.path.join(args.keep, "trace.jsonl"), "w") as f:
                for t, e in events:
                    f.write(json.dumps(dict(e, arrived=t)) + "\n")
            with wave.open(os.path.join(args.keep, "rec.wav"), "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(rec.samples.tobytes())
            shutil.copy(pulse.log, args.keep)
            print("kept in " + args.keep)
        return 0 if not failed and code == 0 else 1
    finally:
        if pulse:
            pulse.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
