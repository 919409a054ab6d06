#!/usr/bin/env python3
"""Checks what a real-time run played against what was heard on the sound server.

Usage: sound_check.py --tones TONES.json --timeline TIMELINE --run TRACE[:OFFSET_MS] ...
                      [--report FILE.json]

The disc is a tone disc (make_tone_disc.py): each sound file is a tone of its own, so the
timeline of the recording (ombrix_tone_timeline) says which file sounded when. A run is one
start of the program: its trace, and roughly where its wall clock's zero lies in the recording
(OFFSET_MS; the exact offset, which also holds the output's latency, is found by matching).

Checks, from the catalogue's sound rules:
  - every narration and music reports its end within its length + 1 s, and not before its
    length; one that is stopped later than that without having ended did not end;
  - every sound is heard while it plays, for its length or until it was stopped, and its end
    is not reported before it has been heard to the end;
  - no silent gap longer than 30 ms inside a sound;
  - every click (MM1, played with wait) lasts its length in the trace and is heard;
  - music follows a narration within the music timer's half second where the screen has
    music, and nothing follows where it has none;
  - the sound of a video is heard while the video plays.
"""
import argparse
import bisect
import json
import sys

WINDOW_MS = 10  # hop of the timeline's tone windows (each 20 ms long)
BLOCK_MS = 2  # level blocks for gaps
PRESENT = 3000  # a tone's amplitude (of 32767) from which it counts as heard
END_SLACK_MS = 1000  # a sound reports its end within its length and this
EARLY_END_MS = 30  # ... and not sooner than its length less this
GAP_MS = 30
CLICK_LATE_MS = 60  # a click may end this much after its length (the device's last period)
# The recorder's latency (start_recording): the null sink mixes in blocks of it, so a stream is
# heard from the start of the block after its first write, up to this much later than another.
SINK_BLOCK_MS = 20
MUSIC_TIMER_MS = 500
MUSIC_SLACK_MS = 200
FIT_REACH_MS = 6000  # how far the recording's clock may stand from the run's start guess
FIT_PIECE_MS = 60000  # a run's sounds are matched to the recording a minute at a time

# The music that follows a screen's narration; None where the screen falls silent.
SCREEN_MUSIC = {
    "Menu": "bgm1", "Junle1": "bgm3", "list1": None, "Key1": "bgm3", "list2": None,
    "DEMO": "bgm3", "User": "bgm3", "User1": "bgm3", "Quiz0": None, "Quiz1": None,
    "Quiz2": None, "Quiz3": None, "View1": "bgm4b", "JO": None, "HANBAI": "bgm2",
    "HANBAI2": "bgm2", "HANBAI3": "bgm2", "HANBAI4": "bgm2", "HANBAI5": "bgm2",
    "HANBAI6P": "bgm2", "HANBAI6F": "bgm2", "HANBAI6T": "bgm2",
}


def wav_of(name):
    return "parts/WAV/%s.wav" % name


class Timeline:
    def __init__(self, path, count):
        self.win_t, self.win = [], []
        self.block_t, self.block = [], []
        with open(path) as f:
            for line in f:
                parts = line.split()
                if parts[0] == "w":
                    tones = {}
                    for p in parts[3:]:
                        i, a = p.split(":")
                        tones[int(i)] = float(a)
                    self.win_t.append(int(parts[1]))
                    self.win.append(tones)
                elif parts[0] == "b":
                    self.block_t.append(int(parts[1]))
                    self.block.append(float(parts[2]))
        self.count = count

    def windows(self, a, b):
        """Indexes of the tone windows whose centre lies in [a, b]."""
        return range(bisect.bisect_left(self.win_t, a), bisect.bisect_right(self.win_t, b))

    def present(self, i, tone):
        return self.win[i].get(tone, 0) >= PRESENT

    def coverage(self, tone, a, b):
        """How many windows inside [a, b] hear the tone, of how many."""
        idx = self.windows(a, b)
        return sum(1 for i in idx if self.present(i, tone)), len(idx)

    def last_heard(self, tone, a, b):
        last = None
        for i in self.windows(a, b):
            if self.present(i, tone):
                last = self.win_t[i]
        return last

    def gaps(self, a, b):
        """Runs of near silence inside [a, b], as (start, length) in ms."""
        lo = bisect.bisect_left(self.block_t, a)
        hi = bisect.bisect_right(self.block_t, b)
        levels = sorted(self.block[lo:hi])
        if not levels:
            return []
        quiet = 0.15 * levels[len(levels) // 2]
        runs, start = [], None
        for i in range(lo, hi):
            if self.block[i] < quiet:
                if start is None:
                    start = self.block_t[i]
            elif start is not None:
                runs.append((start, self.block_t[i] - start))
                start = None
        if start is not None:
            runs.append((start, self.block_t[hi - 1] + BLOCK_MS - start))
        return runs


class Sound:
    def __init__(self, player, file, start):
        self.player, self.file, self.start = player, file, start
        self.finish, self.how = None, None
        self.after_end = False  # started by the music timer right after a narration's end
        self.top = None  # the top screen when it ended


def read_run(path):
    """The sounds a run played and the events around them, in wall milliseconds."""
    events = [json.loads(line) for line in open(path, encoding="utf-8") if line.strip()]
    sounds, playing, opened = [], {}, {}
    stack = []
    last_mm2_end = None
    for n, e in enumerate(events):
        e["n"] = n
        if e.get("ev") == "screen" and e.get("name") != "NA":
            name, op = e["name"], e["op"]
            if op == "show":
                if name in stack:
                    stack.remove(name)
                stack.append(name)
            elif op in ("hide", "unload") and name in stack:
                stack.remove(name)
        e["top"] = stack[-1] if stack else None
        if e.get("ev") != "media":
            continue
        player, op, wall = e["player"], e["op"], e["wall"]
        if op == "open":
            opened[player] = e["file"]
        elif op == "play" and player not in playing:
            s = Sound(player, e["file"], wall)
            s.wait = e.get("wait", False)
            s.event = n
            if player == "MM2" and last_mm2_end is not None:
                between = events[last_mm2_end + 1:n]
                s.after_end = all(x.get("ev") == "media" and x["player"] == "MM2"
                                  and x["op"] in ("stop", "close", "open") for x in between)
            playing[player] = s
            sounds.append(s)
        elif op in ("end", "stop", "close") and player in playing:
            s = playing.pop(player)
            s.finish, s.how, s.top = wall, "end" if op == "end" else "stop", e["top"]
            s.end_event = n
            if player == "MM2" and op == "end":
                last_mm2_end = n
    last_wall = events[-1]["wall"] if events else 0
    for s in playing.values():
        s.finish, s.how, s.end_event = last_wall, "run end", len(events) - 1
    return events, sounds


def fit_offset(timeline, tones, sounds, guess, reach=FIT_REACH_MS):
    """The offset (recording ms less wall ms) at which the played sounds best match what was
    heard, within reach of the guess: coarse, then fine."""
    spans = []
    for s in sounds:
        if s.file in tones and s.finish - s.start >= 40:
            spans.append((tones[s.file]["index"], s.start + 20, s.finish - 10))

    def score(offset):
        return sum(timeline.coverage(t, a + offset, b + offset)[0] for t, a, b in spans)

    best = max(range(guess - reach, guess + reach + 1, 50), key=score)
    return max(range(best - 60, best + 61, 5), key=score)


def fit_pieces(timeline, tones, sounds, guess):
    """Offsets for the run's sounds, fitted a minute of the run at a time: a recorder that
    falls behind under load loses samples, and the recording's clock then steps against the
    program's. Within a minute, every sound is held to the same offset, so a sound that comes
    late or early still shows. Returns one offset a sound."""
    offsets, piece, start = [], [], None
    fitted = guess
    for s in sounds + [None]:
        if s is None or (start is not None and s.start - start > FIT_PIECE_MS):
            if piece:
                fitted = fit_offset(timeline, tones, piece, fitted)
                offsets += [fitted] * len(piece)
            piece, start = [], None
        if s is not None:
            piece.append(s)
            start = s.start if start is None else start
    return offsets


def check_run(name, timeline, tones, events, sounds, offsets, problems, counts):
    def problem(s, text):
        problems.append("%s: %s %s at %.0f ms: %s" % (name, s.player, s.file, s.start, text))

    for k, s in enumerate(sounds):
        tone = tones.get(s.file)
        if tone is None:
            continue
        offset = offsets[k]
        idx, length = tone["index"], tone["seconds"] * 1000
        # Where the same file starts again, its tone is no longer this play's.
        again = next((t.start for t in sounds[k + 1:] if t.file == s.file), float("inf"))
        played = s.finish - s.start
        heard_span = min(length, played)
        a, b = s.start + offset, s.start + offset + heard_span
        if s.player == "MM1":
            counts["clicks"] += 1
            if s.how == "end" and not (length - 5 <= played <= length + CLICK_LATE_MS):
                problem(s, "the click lasted %.1f ms in the trace (its length is %.0f ms)"
                        % (played, length))
            elif s.how != "end":
                problem(s, "the click did not play to its end (%s after %.1f ms)"
                        % (s.how, played))
            # Heard while the press waited for it: between its play and its end in the trace
            # (a stream that starts a little late ends a little late, as it is heard), give or
            # take the sink's block, which the offset fitted over a minute's sounds averages.
            heard, total = timeline.coverage(idx, a + 10, a + played - 10 + SINK_BLOCK_MS)
            need = max(1, int(round((length - 20) / WINDOW_MS)) - 1)
            if heard < need:
                problem(s, "the click was heard in %d windows of the %.0f ms the press waited "
                        "(%d needed)" % (heard, played, need))
            continue
        if s.player == "MM2":
            counts["music" if s.after_end else "narrations"] += 1
            if s.how == "end":
                if played > length + END_SLACK_MS:
                    problem(s, "reported its end %.0f ms after it began (length %.0f ms)"
                            % (played, length))
                if played < length - EARLY_END_MS:
                    problem(s, "reported its end after %.0f ms, before its length %.0f ms"
                            % (played, length))
            elif played > length + END_SLACK_MS:
                problem(s, "never reported its end (%s after %.0f ms, length %.0f ms)"
                        % (s.how, played, length))
        if s.player == "AVI":
            counts["videos"] += 1
        if heard_span >= 200:
            heard, total = timeline.coverage(idx, a + 20, b - 20)
            need = 0.8 if s.player == "AVI" else 0.9
            if heard < need * total:
                problem(s, "heard in %d of %d windows of its %.0f ms" % (heard, total, heard_span))
            if s.how == "end":
                # Up to just before the same file starts again (music that repeats).
                last = timeline.last_heard(idx, a, min(b + 1500, again + offset - 60))
                if last is not None and s.finish + offset < last - 80:
                    problem(s, "reported its end %.0f ms before it was heard to the end"
                            % (last - s.finish - offset))
            for start, size in timeline.gaps(a + 40, b - 40):
                if size > GAP_MS:
                    counts["gaps"] += 1
                    problem(s, "a silent gap of %d ms at %.0f ms into it"
                            % (size, start - a))
        elif s.player == "simple":
            heard, total = timeline.coverage(idx, a + 10, b - 10)
            if total and heard < max(1, total - 2):
                problem(s, "the start click was heard in %d of %d windows" % (heard, total))

    # Music follows a narration that ended, unless something else happened first.
    by_event = {s.end_event: s for s in sounds if s.player == "MM2" and s.how == "end"}
    for n, s in sorted(by_event.items()):
        if s.top not in SCREEN_MUSIC:
            continue
        music = SCREEN_MUSIC[s.top]
        next_play = None
        interrupted = False
        for e in events[n + 1:]:
            if e.get("ev") == "media" and e["player"] == "MM2":
                if e["op"] == "play":
                    next_play = e
                    break
                continue
            if e.get("ev") in ("media", "screen", "process", "print"):
                interrupted = True
                break
        limit = s.finish + MUSIC_TIMER_MS + MUSIC_SLACK_MS
        if interrupted and (next_play is None or next_play["wall"] > limit):
            continue
        # A run that the walk ended before the music's time came cannot show it.
        if next_play is None and events[-1].get("wall", 0) < limit:
            continue
        if music is None:
            if next_play is not None:
                problem(s, "%s has no music, yet %s followed" % (s.top, next_play["file"]))
            continue
        counts["music follows"] += 1
        if next_play is None or next_play["file"] != wav_of(music):
            if not interrupted:
                problem(s, "no %s followed on %s" % (music, s.top))
        elif next_play["wall"] > limit:
            problem(s, "%s followed %.0f ms after the end on %s"
                    % (music, next_play["wall"] - s.finish, s.top))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tones", required=True)
    ap.add_argument("--timeline", required=True)
    ap.add_argument("--run", action="append", required=True)
    ap.add_argument("--report")
    args = ap.parse_args()
    tones = json.load(open(args.tones))
    for i, name in enumerate(sorted(tones)):
        tones[name]["index"] = i
    timeline = Timeline(args.timeline, len(tones))
    problems = []
    counts = {"runs": 0, "narrations": 0, "music": 0, "clicks": 0, "videos": 0,
              "music follows": 0, "gaps": 0}
    offsets = []
    for run in args.run:
        path, _, guess = run.partition(":")
        events, sounds = read_run(path)
        if not sounds:
            problems.append("%s: nothing played" % path)
            continue
        run_offsets = fit_pieces(timeline, tones, sounds, int(float(guess or 0)))
        offsets.append(sorted(set(run_offsets)))
        counts["runs"] += 1
        check_run(path, timeline, tones, events, sounds, run_offsets, problems, counts)
    print("checked: " + ", ".join("%s %d" % kv for kv in counts.items()))
    print("recording offsets (ms): " + " ".join("/".join(map(str, o)) for o in offsets))
    for p in problems:
        print("PROBLEM " + p)
    if args.report:
        with open(args.report, "w") as f:
            json.dump({"counts": counts, "offsets": offsets, "problems": problems}, f, indent=1)
    if problems:
        print("%d problems" % len(problems))
        return 1
    print("no problems")
    return 0


if __name__ == "__main__":
    sys.exit(main())
