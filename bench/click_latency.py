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
  - the recording: parec's raw samples are read as they come and each read is stamped; a
    sample's time is the arrival of the read that brought it. Nothing arrives before the
    sink mixed it, so a sound is never stamped early; it is stamped late by the way from the
    sink to this script, and by up to one read where its start falls at a read's end. The
    sample count itself cannot serve as the clock: the null sink mixes ahead in blocks and
    rewinds when a stream starts, so the count steps against real time by several ms.
  - a probe checks this: short tones written to pacat at known moments, after a warm-up,
    before and after the run. The time from writing a burst to its arrival here holds the
    whole error in the late direction; a negative one would mean the clock is wrong.

A sound's onset is where its tone's amplitude (a 20 ms Hann-windowed sliding DFT) first
crosses half its steady level, plus half the window: the first sample of the file as it
reached the null sink's monitor. A null sink hands each sample to its monitor when it mixes
it; a real device would play it up to the sink's latency later (printed: this script's
recorder keeps it near 10 ms; the program's streams alone would have it set to 130 ms).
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
WINDOW_MS = 20  # the onset detector's window (Hann): tones 120 Hz apart leak ~3 % into each other
GAP_WINDOW_MS = 5  # the break detector's window
# A tone that takes over from its neighbour 120 Hz away (the click after the menu's
# narration) is placed within about 1.5 ms; see onset_time.
ONSET_SNAP_MS = 2.0
TONE_AMP = 0.5 * 32767  # the tone disc's level
OWN_TLENGTH_MS = "10.00"  # what this bench's recorder and probe ask for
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
        self.read_n = [n for _, n in self.reads]

    def sample_at(self, t):
        """The first sample that had not arrived by t."""
        i = bisect.bisect_right(self.read_t, t)
        return self.reads[i - 1][1] if i else 0

    def time_of(self, n):
        """When sample n arrived: the moment of the read that brought it."""
        i = bisect.bisect_right(self.read_n, n)
        return self.read_t[min(i, len(self.read_t) - 1)]

    def onset_time(self, n):
        """When a sound whose first sample is estimated at n was heard. Samples come in
        reads as the sink mixes them, and a new stream's first sample is the first of a read;
        an estimate within ONSET_SNAP_MS of reads' starts is taken to be the nearest of them,
        so that an estimate a little early does not take the arrival of the read before. The
        stamp may thus be a read late, never early."""
        snap = int(RATE * ONSET_SNAP_MS / 1000)
        # read_n[j] is where read j + 1 starts; take the start nearest to n, if near.
        near = None
        j = bisect.bisect_left(self.read_n, n - snap)
        while j + 1 < len(self.read_n) and self.read_n[j] <= n + snap:
            if near is None or abs(self.read_n[j] - n) < abs(self.read_n[near] - n):
                near = j
            j += 1
        return self.read_t[near + 1] if near is not None else self.time_of(n)


def probe(pulse, count, gap_s=0.5):
    """Short tones through pacat at known moments; returns the moments the bursts were
    written. Silence is written in 5 ms pieces, paced by the clock, so nothing piles up."""
    proc = subprocess.Popen(["pacat", "--raw", "--latency-msec=10", "--rate=%d" % RATE,
                             "--channels=1", "--format=s16le", "-d", "ombrix_null"],
                            env=pulse.env, stdin=subprocess.PIPE)
    piece = RATE // 100  # 10 ms, exactly
    silence = bytes(2 * piece)
    burst = array("h", (int(PROBE_AMP * 32767 * math.sin(2 * math.pi * PROBE_HZ * i / RATE))
                        for i in range(RATE * PROBE_MS // 1000))).tobytes()
    fd = proc.stdin.fileno()
    # Writing starts once the stream is up, so that nothing waits in the pipe: from then on
    # pacat holds its 10 ms and what is written is played as fast as it comes.
    time.sleep(1.0)
    start = time.monotonic()
    written, k = [], 0
    due = [0.4 + gap_s * i for i in range(count)]
    end = due[-1] + 0.4
    while True:
        at = start + k * 0.010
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


def sliding_dft(samples, hz, lo, hi, window):
    """For i in lo..hi: the sum over the window at i of sample * e^(-j w k), k counted from
    the window's start."""
    step = cmath.exp(-2j * math.pi * hz / RATE)
    ph = cmath.exp(-2j * math.pi * hz * lo / RATE)
    acc = [0j]
    s = 0j
    for n in range(lo, hi + window):
        s += samples[n] * ph
        ph *= step
        acc.append(s)
    # Back from the recording's phase to the window's own: multiply by e^(j w i).
    back = cmath.exp(2j * math.pi * hz * lo / RATE)
    turn = cmath.exp(2j * math.pi * hz / RATE)
    out = []
    for i in range(hi - lo):
        out.append((acc[i + window] - acc[i]) * back)
        back *= turn
    return out


def amplitude_track(samples, hz, lo, hi, window, hann=False):
    """Amplitude of the tone hz over [i, i + window) for i in lo..hi (full scale 32767),
    with a rectangular or a Hann window. The Hann window lets a tone 120 Hz away leak in by
    about 3 % at 20 ms, against 13 % for the rectangle, so the onset of a tone that follows
    its neighbour is found within a fraction of a millisecond."""
    lo, hi = max(0, lo), min(len(samples) - window, hi)
    if hi <= lo:
        return lo, []
    centre = sliding_dft(samples, hz, lo, hi, window)
    if not hann:
        return lo, [abs(c) * 2.0 / window for c in centre]
    bin_hz = RATE / window
    below = sliding_dft(samples, hz - bin_hz, lo, hi, window)
    above = sliding_dft(samples, hz + bin_hz, lo, hi, window)
    # w(k) = 0.5 - 0.25 e^(j 2 pi k / W) - 0.25 e^(-j 2 pi k / W), whose sum is W / 2.
    return lo, [abs(0.5 * c - 0.25 * b - 0.25 * a) * 4.0 / window
                for c, b, a in zip(centre, below, above)]


def onset(rec, hz, t_from, t_to):
    """The first sample of tone hz after t_from (monotonic), as its index in the recording;
    None and why when it is not heard by t_to, or already sounds at t_from."""
    window = RATE * WINDOW_MS // 1000
    # The first window ends at t_from.
    lo, amp = amplitude_track(rec.samples, hz, rec.sample_at(t_from) - window,
                              rec.sample_at(t_to), window, hann=True)
    if not amp:
        return None, "not recorded"
    present = 0.4 * TONE_AMP
    first = next((i for i, a in enumerate(amp) if a >= present), None)
    if first is None:
        return None, "not heard"
    if first == 0:
        return None, "already sounding"
    steady = max(amp[first:first + window * 3])
    half = next(i for i in range(len(amp)) if amp[i] >= steady / 2)
    return lo + half + window // 2, None


def gaps(rec, hz, t_from, t_to):
    """Drops of the tone below a third of its level for 4 ms or more inside [t_from, t_to]:
    what an underrun sounds like. Each as (the first sample whose window is short of the
    tone, ms)."""
    if t_to - t_from < 0.03:
        return []
    window = RATE * GAP_WINDOW_MS // 1000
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
                found.append((lo + start, (i - start) * 1000 / RATE))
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
        # The first stream on a fresh server waits a long while (see the figures printed):
        # a first set warms it up, the second is the one that counts.
        warmup = probe(pulse, 3)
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
        warmup_lat = []
        for t in warmup:
            n, why = onset(rec, PROBE_HZ, t - 0.02, t + 1.0)
            if n is not None:
                warmup_lat.append((rec.onset_time(n) - t) * 1000)
        probe_lat = []
        for t in probes:
            n, why = onset(rec, PROBE_HZ, t - 0.02, t + 0.5)
            if n is not None:
                probe_lat.append((rec.onset_time(n) - t) * 1000)
        # How regularly the samples came: each read's lateness against the fastest reads of
        # the 200 ms around it (the null sink's mixing ahead and rewinds step the count).
        lateness = []
        for i in range(0, len(rec.reads), 10):
            lo = bisect.bisect_left(rec.read_t, rec.read_t[i] - 0.1)
            hi = bisect.bisect_right(rec.read_t, rec.read_t[i] + 0.1)
            fastest = min(t - n / RATE for t, n in rec.reads[lo:hi])
            lateness.append((rec.read_t[i] - rec.read_n[i] / RATE - fastest) * 1000)
        gaps_between = [(b - a) * 1000 for a, b in zip(rec.read_t, rec.read_t[1:])]

        # ---- the sounds
        click_hz = tones["parts/WAV/pi.wav"]["hz"]
        rows = []
        click_press, click_play, click_handle = [], [], []
        narr_press, narr_play, narr_handle = [], [], []
        heard_gaps = []
        click_len = []
        click_ms = tones["parts/WAV/pi.wav"]["seconds"] * 1000
        for k, (t_press, cmd, screen, mark) in enumerate(presses):
            nxt = presses[k + 1][3] if k + 1 < len(presses) else len(prog.events)
            t_next = presses[k + 1][0] if k + 1 < len(presses) else t_press + 30
            evs = [e for _, e in prog.events[mark:nxt] if e is not None]
            row = {"press": cmd, "to": screen}
            click = next((e for e in evs if e.get("ev") == "media" and e["op"] == "play"
                          and e.get("file") == "parts/WAV/pi.wav"), None)
            if click:
                row["click_play_after_press_ms"] = (mono(click) - t_press) * 1000
                n, why = onset(rec, click_hz, t_press - 0.005, t_press + SEARCH_MS / 1000)
                if n is not None:
                    at = rec.onset_time(n)
                    row["click_heard_after_press_ms"] = (at - t_press) * 1000
                    row["click_heard_after_play_ms"] = (at - mono(click)) * 1000
                    click_press.append(row["click_heard_after_press_ms"])
                    click_play.append(row["click_heard_after_play_ms"])
                    click_handle.append(row["click_play_after_press_ms"])
                    # Breaks inside; the end of the click is looked at on its own.
                    heard_gaps += [("click", g) for g in
                                   gaps(rec, click_hz, at + 0.006, at + 0.045)]
                    end = gaps(rec, click_hz, at + 0.006, at + 0.2)
                    if end:
                        # The window falls short of a third once two thirds of it are past.
                        click_len.append((end[0][0] - n) * 1000 / RATE + GAP_WINDOW_MS / 3)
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
                n, why = onset(rec, hz, t_play - 0.005, t_play + SEARCH_MS / 1000)
                if n is not None:
                    at = rec.onset_time(n)
                    row["narration_heard_after_play_ms"] = (at - t_play) * 1000
                    row["narration_heard_after_press_ms"] = (at - t_press) * 1000
                    narr_play.append(row["narration_heard_after_play_ms"])
                    narr_press.append(row["narration_heard_after_press_ms"])
                    narr_handle.append((t_play - t_press) * 1000)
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
        # Each playback stream: what it asked for, its queue, and how the server split it.
        streams, queues, finals = [], [], []
        for line in log.splitlines():
            m = re.search(r"Requested tlength=([\d.]+) ms, minreq=([\d.]+) ms", line)
            if m:
                streams.append(m.groups())
                queues.append(None)
                finals.append(None)
                continue
            m = re.search(r"memblockq sanitized: maxlength=\d+, tlength=(\d+), base=\d+, "
                          r"prebuf=(\d+), minreq=(\d+)", line)
            if m and streams and queues[-1] is None and int(m.group(1)) < 1 << 24:
                queues[-1] = tuple(int(x) for x in m.groups())
            m = re.search(r"Final latency ([\d.]+) ms = ([\d.]+) ms \+ 2\*([\d.]+) ms \+ "
                          r"([\d.]+) ms", line)
            if m and streams and finals[-1] is None:
                finals[-1] = m.groups()
        own = [i for i, st in enumerate(streams) if st[0] != OWN_TLENGTH_MS]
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
        print("Audio buffers (the program's %d playback streams, from the sound server's log):"
              % len(own))
        for (tl, mr), q, f in sorted({(streams[i], queues[i], finals[i]) for i in own},
                                     key=str):
            print("  asked tlength %s ms, minreq %s ms; queue tlength %s bytes, prebuf %s bytes, "
                  "minreq %s bytes" % ((tl, mr) + (q or ("?",) * 3)))
            if f:
                print("    server's split: %s ms = sink latency %s ms + 2 x minreq %s ms + "
                      "stream buffer %s ms" % f)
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
        print("  recording: %.1f s in %d reads, one every %.1f ms (p50; p99 %.1f, max %.1f); "
              "a read's samples behind the fastest reads around it: p50 %.1f ms, p95 %.1f ms" % (
                  len(rec.samples) / RATE, len(rec.reads), pct(gaps_between, 50),
                  pct(gaps_between, 99), max(gaps_between), pct(lateness, 50),
                  pct(lateness, 95)))
        print("  warm-up probe (first stream on the fresh server): %s ms" %
              " ".join("%.1f" % v for v in warmup_lat))
        print("  probe (pacat, 10 ms buffer) written -> heard: %s ms" %
              " ".join("%.1f" % v for v in probe_lat))
        if probe_lat:
            print("  => a sound is stamped when it reaches this recorder, never before it was "
                  "mixed; it may be stamped late by at most %.1f ms (the fastest probe, whose "
                  "figure also holds pacat's own queue)%s" % (
                      min(probe_lat), "" if min(probe_lat) >= 0 else
                      "  [PROBE HEARD BEFORE IT WAS WRITTEN: the clock is wrong]"))
        print()
        print("Latency to the first sample at the null sink's monitor (as it reached the "
              "recorder):")
        print("  " + summary("click, press -> heard", click_press))
        print("  " + summary("click, its play event -> heard", click_play))
        print("  " + summary("click, press -> play event (in the program)", click_handle))
        print("  " + summary("narration, its play event -> heard", narr_play))
        print("  " + summary("narration, press -> heard", narr_press))
        print("  " + summary("narration, press -> play event (in the program)", narr_handle))
        print("  " + summary("click, heard for (file: %.0f ms)" % click_ms, click_len))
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
            len(heard_gaps), "".join("\n    %s at %.3f s of the recording: %.1f ms" % (
                f, n / RATE, ms) for f, (n, ms) in heard_gaps)))
        report = {"rows": rows, "probe_ms": probe_lat, "reads": rec.reads, "probes": probes,
                  "presses": [p[:3] for p in presses], "wall0": wall0,
                  "click_press_ms": click_press,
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
