#!/usr/bin/env python3
"""Checks the source tree's two house rules and fails, naming file and line, when code breaks one.

1. Only src/platform/ reaches the machine. Everywhere else, no header that opens the doors to
   files and directories, processes, timers and clocks, printers or standard streams is
   included, none of their classes or calls is used (whatever header brought it in), and the
   current date or time is never asked for: all of it goes through the seams in src/platform
   (Clock, DiscFiles, LocalFiles, Processes, Printer, RealTime, TextOutput, ...).
2. A folder includes only its own layer and the layers below it:
   platform <- catalog <- app <- screens, order, print <- export, main. The catalogue stands on
   QtCore and ICU alone, so it includes only itself.

usage: check-layers.py SRC_DIR   (exit 0: clean, 1: problems, printed as FILE:LINE: error: ...)
"""

import os
import re
import sys

PLATFORM = "platform"

# Headers whose only purpose is to reach the machine, by what they reach.
QT_MACHINE_CLASSES = {
    "files and directories": [
        "QFile", "QDir", "QFileInfo", "QSaveFile", "QTemporaryFile", "QTemporaryDir",
        "QStandardPaths", "QLockFile", "QDirIterator", "QFileSystemWatcher", "QFileDevice",
        "QSettings", "QStorageInfo", "QFileSystemModel", "QFileDialog", "QFileSelector",
    ],
    "processes": [
        "QProcess", "QProcessEnvironment", "QSharedMemory", "QSystemSemaphore", "QLibrary",
    ],
    "timers and clocks": [
        "QTimer", "QElapsedTimer", "QBasicTimer", "QDeadlineTimer", "QChronoTimer", "QThread",
        "QTimerEvent",
    ],
    "printers": [
        "QPrinter", "QPrinterInfo", "QPrintDialog", "QAbstractPrintDialog",
        "QPrintPreviewDialog", "QPrintPreviewWidget", "QPageSetupDialog", "QPrintEngine",
    ],
}
STD_MACHINE_HEADERS = {
    "files and directories": [
        "fstream", "cstdio", "stdio.h", "filesystem", "iostream", "dirent.h", "fcntl.h",
        "sys/stat.h", "sys/mman.h",
    ],
    "processes": [
        "unistd.h", "spawn.h", "sys/wait.h", "csignal", "signal.h", "cstdlib", "stdlib.h",
        "dlfcn.h",
    ],
    "timers and clocks": ["chrono", "ctime", "time.h", "sys/time.h", "thread"],
}
# Whole Qt modules whose umbrella headers bring every door above in.
QT_MACHINE_MODULES = {
    "QtCore": "files, processes and timers",
    "QtPrintSupport": "printers",
    "QtNetwork": "the network",
}

# Calls that reach the machine without a header of their own.
MACHINE_CALLS = [
    (re.compile(r"\bQDate\s*::\s*currentDate\b"), "QDate::currentDate", "the current date"),
    (re.compile(r"\bQDateTime\s*::\s*(current\w*)"), "QDateTime::{0}", "the current date and time"),
    (re.compile(r"\bQTime\s*::\s*currentTime\b"), "QTime::currentTime", "the current time"),
    (re.compile(r"\b(startTimer|killTimer)\s*\("), "{0}", "timers and clocks"),
    (re.compile(r"\b(stdout|stderr|stdin)\b"), "{0}", "the standard streams"),
    (re.compile(r"\bstd\s*::\s*(cout|cerr|clog|cin)\b"), "std::{0}", "the standard streams"),
    (re.compile(r"\b(printf|fprintf|fopen|fputs|puts|fwrite)\s*\("), "{0}", "files and the standard streams"),
]

LAYER_OF = {"platform": 0, "catalog": 1, "app": 2, "screens": 3, "order": 3, "print": 3,
            "export": 4, "main": 4}
ALLOWED_INCLUDES = {
    # The catalogue builds with QtCore and ICU alone: it includes nothing of the program's but itself.
    "catalog": {"catalog"},
}

SEAMS = "go through a seam in src/platform (Clock, DiscFiles, LocalFiles, Processes, Printer, RealTime, TextOutput, ...)"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def strip(text):
    """Returns (text without comments, text without comments and literal contents), both with
    every newline kept, so that line numbers stay right."""
    no_comments, code = [], []
    i, n = 0, len(text)

    def emit(c, literal=False):
        no_comments.append(c)
        code.append(c if (not literal or c == "\n") else " ")

    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if c == "/" and nxt == "/":
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and nxt == "*":
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for ch in text[i:end]:
                if ch == "\n":
                    emit("\n")
            i = end
            continue
        if c == '"' and i > 0 and text[i - 1] == "R" and is_raw_prefix(text, i - 1):
            open_paren = text.find("(", i)
            delim = text[i + 1:open_paren]
            close = text.find(")" + delim + '"', open_paren)
            end = n if close < 0 else close + len(delim) + 2
            emit('"')
            for ch in text[i + 1:end - 1]:
                emit(ch, literal=True)
            if end - 1 > i:
                emit('"')
            i = end
            continue
        if c == "'" and is_digit_separator(text, i):
            emit(c)
            i += 1
            continue
        if c in "\"'":
            emit(c)
            i += 1
            while i < n and text[i] != c and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n:
                    emit(text[i], literal=True)
                    i += 1
                emit(text[i], literal=True)
                i += 1
            if i < n and text[i] == c:
                emit(c)
                i += 1
            continue
        emit(c)
        i += 1
    return "".join(no_comments), "".join(code)


def word_before(text, i):
    """The identifier or number that ends just before index i."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] == "_"):
        j -= 1
    return text[j:i]


def is_raw_prefix(text, r):
    before = word_before(text, r + 1)  # ends with the R
    return before in ("R", "u8R", "uR", "UR", "LR")


def is_digit_separator(text, i):
    before = word_before(text, i)
    return bool(before) and before[0].isdigit()


def header_problem(header):
    """Why including this header reaches the machine, or None."""
    module, _, name = header.rpartition("/")
    if not module and header in QT_MACHINE_MODULES:
        return QT_MACHINE_MODULES[header]
    if module == "QtPrintSupport":
        return "printers"
    for what, classes in QT_MACHINE_CLASSES.items():
        if name in classes and (not module or module.startswith("Qt")):
            return what
    for what, headers in STD_MACHINE_HEADERS.items():
        if header in headers:
            return what
    return None


CLASS_TOKEN = re.compile(
    r"\b(" + "|".join(c for cs in QT_MACHINE_CLASSES.values() for c in cs) + r")\b")
CLASS_WHAT = {c: what for what, cs in QT_MACHINE_CLASSES.items() for c in cs}


def check_file(path, rel, layer):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    no_comments, code = strip(text)
    problems = []
    for number, (line, code_line) in enumerate(
            zip(no_comments.split("\n"), code.split("\n")), start=1):
        m = INCLUDE.match(line)
        if m:
            bracket, header = m.groups()
            if layer != PLATFORM and bracket == "<":
                what = header_problem(header)
                if what:
                    problems.append((number, f"<{header}> reaches the machine ({what}) outside "
                                             f"src/platform; {SEAMS}"))
            if bracket == '"':
                problems += layer_problems(number, layer, header)
            continue
        if layer == PLATFORM:
            continue
        for m in CLASS_TOKEN.finditer(code_line):
            problems.append((number, f"{m.group(1)} reaches the machine "
                                     f"({CLASS_WHAT[m.group(1)]}) outside src/platform; {SEAMS}"))
        for pattern, name, what in MACHINE_CALLS:
            for m in pattern.finditer(code_line):
                shown = name.format(*m.groups())
                problems.append((number, f"{shown} reaches the machine ({what}) outside "
                                         f"src/platform; {SEAMS}"))
    return [f"{rel}:{number}: error: {message}" for number, message in problems]


def layer_problems(number, layer, header):
    target = header.split("/", 1)[0]
    if "/" not in header or target not in LAYER_OF or layer not in LAYER_OF:
        return []
    allowed = ALLOWED_INCLUDES.get(layer)
    if allowed is None:
        allowed = {name for name, level in LAYER_OF.items() if level <= LAYER_OF[layer]}
    if target in allowed:
        return []
    return [(number, f'"{header}": {layer}/ includes only '
                     f"{', '.join(sorted(allowed, key=lambda x: (LAYER_OF[x], x)))} "
                     f"(layers: platform <- catalog <- app <- screens, order, print <- export, main)")]


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check-layers.py SRC_DIR", file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    shown_from = os.path.dirname(root)
    problems = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, shown_from)
            layer = os.path.relpath(path, root).split(os.sep)[0]
            problems += check_file(path, rel, layer)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} problem(s) in {os.path.relpath(root, shown_from)}/",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
