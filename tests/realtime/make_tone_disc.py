#!/usr/bin/env python3
"""Makes a copy of a catalogue disc whose every sound is a pure tone of its own.

Usage: make_tone_disc.py SOURCE_DISC TARGET_DISC

Each wave file under parts/WAV becomes a sine of one frequency, with the length, rate and
channel count of the file it replaces; the sound track of each video becomes a tone as well,
its pictures untouched. TARGET_DISC/tones.json names each file's frequency and length, so that
a recording of what the program played can say which file sounded when.
"""
import json
import os
import shutil
import subprocess
import sys
import wave

# Wave files run at 11 kHz on the sample disc, so their tones stay under 5.5 kHz; video sound
# runs at 44.1 kHz and takes the tones above. 120 Hz apart: a 20 ms window tells them apart.
WAVE_BASE_HZ = 300
WAVE_STEP_HZ = 120
VIDEO_TONES_HZ = [5600, 6200, 6800, 7400, 8000, 8600, 9200, 9800]
# Video sound at 11 kHz takes the few tones left between the wave files' and its Nyquist rate.
LOW_VIDEO_TONES_HZ = [4980, 5100, 5220]
AMPLITUDE = 0.5


def wave_shape(path):
    with wave.open(path) as w:
        return w.getframerate(), w.getnchannels(), w.getnframes() / w.getframerate()


def link_or_copy(src, dst):
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_wave_tone(path, hz, rate, channels, seconds):
    os.unlink(path)  # the copy may share the source's file
    run(["sox", "-n", "-r", str(rate), "-c", str(channels), "-b", "16", "-e", "signed-integer",
         path, "synth", "%.6f" % seconds, "sine", str(hz), "vol", str(AMPLITUDE)])


def video_audio(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                          "stream=codec_name,sample_rate,channels:format=duration", "-of",
                          "json", path], check=True, capture_output=True, text=True).stdout
    info = json.loads(out)
    if not info.get("streams"):
        return None
    s = info["streams"][0]
    return s["codec_name"], int(s["sample_rate"]), int(s["channels"]), float(
        info["format"]["duration"])


def make_video_tone(path, hz, codec, rate, channels, seconds):
    tmp = path + ".tone" + os.path.splitext(path)[1]
    fmt = ["-f", "mpeg"] if path.lower().endswith(".mpg") else ["-f", "avi"]
    run(["ffmpeg", "-v", "error", "-y", "-i", path, "-f", "lavfi", "-i",
         "sine=frequency=%d:sample_rate=%d:duration=%.3f" % (hz, rate, seconds),
         "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", codec, "-ac", str(channels),
         "-af", "volume=%.2f" % (AMPLITUDE * 8)] + fmt + [tmp])
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, target = sys.argv[1:]
    if os.path.exists(target):
        shutil.rmtree(target)
    shutil.copytree(source, target, copy_function=link_or_copy)
    tones = {}
    wav_dir = os.path.join(target, "parts", "WAV")
    for i, name in enumerate(sorted(os.listdir(wav_dir))):
        if not name.lower().endswith(".wav"):
            continue
        path = os.path.join(wav_dir, name)
        rate, channels, seconds = wave_shape(path)
        hz = WAVE_BASE_HZ + WAVE_STEP_HZ * i
        if hz >= rate / 2 - 200:
            sys.exit("too many wave files for their rate: %s would be %d Hz" % (name, hz))
        make_wave_tone(path, hz, rate, channels, seconds)
        tones["parts/WAV/" + name] = {"hz": hz, "seconds": round(seconds, 4)}
    videos = []
    for folder in ("mpeg", "demo"):
        for name in sorted(os.listdir(os.path.join(target, folder))):
            if name.lower().endswith((".mpg", ".avi")):
                videos.append(folder + "/" + name)
    high, low = list(VIDEO_TONES_HZ), list(LOW_VIDEO_TONES_HZ)
    for rel in videos:
        path = os.path.join(target, rel)
        audio = video_audio(path)
        if not audio:
            continue
        codec, rate, channels, seconds = audio
        if codec.startswith("pcm_"):
            codec = "pcm_s16le"
        pool = high if high and high[0] < rate / 2 - 200 else low
        if not pool:
            sys.exit("too many videos for the tones left: " + rel)
        hz = pool.pop(0)
        os.unlink(path)
        shutil.copyfile(os.path.join(source, rel), path)
        make_video_tone(path, hz, codec, rate, channels, seconds)
        tones[rel] = {"hz": hz, "seconds": round(seconds, 4)}
    with open(os.path.join(target, "tones.json"), "w") as f:
        json.dump(tones, f, indent=1, sort_keys=True)
    print("tone disc: %d sounds in %s" % (len(tones), target))


if __name__ == "__main__":
    main()
