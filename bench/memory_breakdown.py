#!/usr/bin/env python3
"""Where the catalogue's resident memory goes, after a walk through its screens.

Runs the program offscreen in real time on the sample disc with a script (by default the
screens benchmark's walk for CYCLES cycles), holds it at the end of the walk, and reads
/proc/PID/smaps: every mapping's resident size, grouped by what it belongs to:

  Qt          the Qt libraries and what they link (X11, fonts' libraries, glib, ...)
  FFmpeg      the FFmpeg libraries and what only they bring (codec libraries, TLS, ...), and
              the program's codec library (loaded on first use) that links them
  printing    what only Qt's print support brings (CUPS and its network libraries)
  sound       what only Qt Multimedia brings (PulseAudio's client libraries)
  other libs  every other shared library (the C and C++ runtimes, libcdio, ...)
  ICU         ICU's libraries and data (which Qt links)
  fonts       font files
  program     the program's own file
  heap        the main heap ([heap]: the main thread's malloc)
  anonymous   other anonymous memory: the other threads' malloc arenas and stacks, and
              whatever Qt or the libraries map themselves (pictures above malloc's mmap
              threshold, the raster backing store)

With --heaptrack the walk runs under heaptrack, and the heap's largest holders at the end (by
allocation site) are printed from heaptrack_print: what the heap and anonymous rows hold.

Usage: bench/memory_breakdown.py [BUILD] [--cycles N] [--heaptrack]
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
import screens_bench  # noqa: E402  (the walk)


def closure(lib):
    """The real paths of the libraries lib links, itself included."""
    out = subprocess.run(["ldd", lib], capture_output=True, text=True).stdout
    paths = {os.path.realpath(lib)}
    for line in out.splitlines():
        m = re.search(r"=> (/\S+)", line)
        if m:
            paths.add(os.path.realpath(m.group(1)))
    return paths


def linked(binary, name):
    out = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.search(r"(%s\S*) => (/\S+)" % re.escape(name), line)
        if m:
            return m.group(2)
    return None


def groups_for(binary):
    qt = set()
    for name in ("libQt6Widgets", "libQt6Gui", "libQt6Core"):
        lib = linked(binary, name)
        if lib:
            qt |= closure(lib)
    # The platform plugin and what it loads count as Qt's too: they are mapped at run time.
    ffmpeg, printing, sound = set(), set(), set()
    for name in ("libavformat", "libavcodec", "libswscale", "libswresample", "libavutil"):
        lib = linked(binary, name)
        if lib:
            ffmpeg |= closure(lib)
    # The codec library beside the program, loaded when a file needs more than swresample.
    codecs = os.path.join(os.path.dirname(os.path.abspath(binary)), "libombrix_codecs.so")
    if os.path.exists(codecs):
        ffmpeg |= closure(codecs)
    lib = linked(binary, "libQt6PrintSupport")
    if lib:
        printing = closure(lib)
    lib = linked(binary, "libQt6Multimedia")
    if lib:
        sound = closure(lib)
    return qt, ffmpeg - qt, printing - qt - ffmpeg, sound - qt - ffmpeg - printing


def classify(path, binary, qt, ffmpeg, printing, sound):
    if path in ("[heap]",):
        return "heap"
    if not path.startswith("/"):
        return "anonymous"
    real = os.path.realpath(path)
    if real == os.path.realpath(binary):
        return "program"
    if "/fonts/" in real or real.endswith((".ttf", ".otf", ".ttc", ".pfb")):
        return "fonts"
    if re.search(r"icudt\d+l?\.dat$", real) or "/icu/" in real or "libicu" in real:
        return "ICU"
    if real in ffmpeg:
        return "FFmpeg"
    if real in printing:
        return "printing"
    if real in sound:
        return "sound"
    if real in qt or "/qt6/plugins/" in real or "libQt6" in real:
        return "Qt"
    if ".so" in real:
        return "other libs"
    return "other files"


def smaps_rss(pid):
    """Resident kB by mapping path."""
    rss = collections.Counter()
    current = "[anon]"
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                current = parts[5] if len(parts) > 5 else "[anon]"
            elif parts and parts[0] == "Rss:":
                rss[current] += int(parts[1])
    return rss


def status(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(("VmHWM:", "VmRSS:", "RssAnon:", "RssFile:")):
                k, v = line.split(":")
                out[k] = int(v.split()[0])
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    ap.add_argument("--cycles", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--heaptrack", action="store_true")
    args = ap.parse_args()
    binary = os.path.abspath(os.path.join(args.build, "ombrix"))
    disc = os.path.abspath(os.path.join(args.build, "sample-disc"))
    qt, ffmpeg, printing, sound = groups_for(binary)

    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "walk.txt")
        with open(script, "w") as f:
            f.write("\n".join(screens_bench.walk(args.cycles, args.seed, 200)) + "\n")
            f.write("wait 600000\n")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work,
                   XDG_CONFIG_HOME=work)
        cmd = [binary, "--disc", disc, "--kiosk", "--script", script, "--trace", "-",
               "--print-to", os.path.join(work, "form.pdf")]
        if args.heaptrack:
            cmd = ["heaptrack", "-o", os.path.join(work, "heap")] + cmd
        p = subprocess.Popen(cmd, cwd=work, env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        changes = 0
        launchers = 0
        # Each cycle ends at the launcher; after the last one the script waits there.
        for line in p.stdout:
            if '"op":"enable"' in line:
                changes += 1
            if '"name":"StartMenu","op":"show"' in line:
                changes += 1
                launchers += 1
            if '"ev":"error"' in line:
                print("the walk failed:", line.strip())
                p.kill()
                return 1
            if launchers > args.cycles:
                break
        time.sleep(2)
        pid = _program_pid(p.pid, binary)
        rss = smaps_rss(pid)
        st = status(pid)
        grouped = collections.Counter()
        for path, kb in rss.items():
            grouped[classify(path, binary, qt, ffmpeg, printing, sound)] += kb
        p.terminate()
        p.wait()
        print(f"after a walk of {args.cycles} cycles ({changes} screens enabled or shown):")
        print(f"  resident {st['VmRSS'] / 1024:.1f} MiB (peak {st['VmHWM'] / 1024:.1f}): "
              f"file-backed {st['RssFile'] / 1024:.1f}, anonymous {st['RssAnon'] / 1024:.1f}")
        for name, kb in grouped.most_common():
            print(f"  {name:<12} {kb / 1024:7.1f} MiB")
        if args.heaptrack:
            data = [f for f in os.listdir(work) if f.startswith("heap")]
            if data:
                out = subprocess.run(["heaptrack_print", "-f", os.path.join(work, data[0]),
                                      "-p", "0", "-a", "0", "-T", "0", "-l", "1", "-n", "12",
                                      "-s", "0"],
                                     capture_output=True, text=True).stdout
                print("\nheaptrack: the largest memory leaked/still held at the end:")
                print(out[-6000:])
    return 0


def _program_pid(pid, binary):
    """The program's own process: pid itself, or heaptrack's child running it."""
    try:
        if os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(binary):
            return pid
    except OSError:
        pass
    for _ in range(50):
        out = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True,
                             text=True).stdout.split()
        for child in out:
            try:
                if os.path.realpath(f"/proc/{child}/exe") == os.path.realpath(binary):
                    return int(child)
            except OSError:
                pass
        for child in out:
            found = _program_pid(int(child), binary)
            if found:
                return found
        time.sleep(0.1)
    return pid


if __name__ == "__main__":
    sys.exit(main())
