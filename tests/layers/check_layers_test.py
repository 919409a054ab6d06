#!/usr/bin/env python3
"""The source-tree check on a small tree of its own: what it must find (file and line) and what
it must let through (platform code, comments, strings, plain values, downward includes)."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layers.py")

# file -> (text, lines the check must name)
BROKEN = {
    "app/Files.cpp": ("#include <QFile>\n#include <QtCore/QSaveFile>\n", [1, 2]),
    "app/Std.cpp": ("#include <vector>\n#include <fstream>\n#include <filesystem>\n", [2, 3]),
    "app/Timers.h": ("#pragma once\n#include <chrono>\n#include <QElapsedTimer>\n", [2, 3]),
    "app/Process.cpp": ("#include <QProcess>\n#include <unistd.h>\n", [1, 2]),
    "print/Printer.cpp": ("#include <QPrinter>\n#include <QtPrintSupport/QPrinterInfo>\n", [1, 2]),
    "screens/Today.cpp": ("void f()\n{\n    const QDate d = QDate::currentDate();\n}\n", [3]),
    "screens/Now.cpp": ("auto t = QDateTime::currentMSecsSinceEpoch();\n"
                        "auto u = QTime::currentTime();\n", [1, 2]),
    # A class that came in through another header is still the machine.
    "app/Indirect.cpp": ('#include "app/Shell.h"\nvoid g() { QTimer::singleShot(0, [] {}); }\n',
                         [2]),
    "app/Print.cpp": ('void h() { std::fprintf(stderr, "x"); }\n', [1, 1]),
    "app/ObjectTimer.cpp": ("void Window::go() { id_ = startTimer(10); }\n", [1]),
    # A digit separator opens no character literal that would hide the rest of the line.
    "app/Digits.cpp": ("int n = 1'000; QFile f;\n", [1]),
    "catalog/Up.cpp": ('#include "platform/DiscFiles.h"\n#include "catalog/Records.h"\n', [1]),
    "app/Up.cpp": ('#include "catalog/Loaders.h"\n#include "screens/browse/Menu.h"\n', [2]),
    "platform/Up.cpp": ('#include "app/Shell.h"\n', [1]),
    "print/Up.cpp": ('#include "main/ScreenTable.h"\n', [1]),
}

CLEAN = {
    # The platform may reach the machine.
    "platform/Seam.cpp": ("#include <QFile>\n#include <cstdio>\n#include <chrono>\n"
                          "QDate today() { return QDate::currentDate(); }\n"),
    # Words in comments and strings are not code; a date is a plain value.
    "app/Words.cpp": ("// QFile, QTimer and QDate::currentDate() in a comment\n"
                      "/* #include <QFile>\n   stderr */\n"
                      'const char* s = "QTimer stderr \\" QDir";\n'
                      "const char c = '\"';\n"
                      "int n = 1'000; // not a character: QFile\n"
                      'const char* r = R"x(QProcess ")" printf()x";\n'
                      "#include <QDate>\n#include <QDateTime>\n"
                      "QDate d(2000, 1, 1);\nQDateTime e = QDateTime::fromString(s);\n"
                      "QString f = QString::asprintf(\"%d\", n);\n"),
    "screens/Down.cpp": ('#include "app/Shell.h"\n#include "catalog/Loaders.h"\n'
                         '#include "platform/Clock.h"\n#include "print/PrnForm.h"\n'),
    "main/main.cpp": ('#include "screens/browse/Menu.h"\n#include "print/PrnForm.h"\n'),
    "catalog/Own.cpp": ('#include "catalog/Records.h"\n#include <unicode/ucnv.h>\n'),
}


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(root):
    p = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    named = []
    for line in p.stderr.splitlines():
        m = re.match(r"src/(\S+):(\d+): error: ", line)
        if m:
            named.append((m.group(1), int(m.group(2))))
    return p.returncode, named, p.stderr


class CheckLayers(unittest.TestCase):
    def test_names_every_broken_line_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "src")
            write_tree(root, {**{k: v[0] for k, v in BROKEN.items()}, **CLEAN})
            code, named, output = run(root)
        self.assertEqual(code, 1, output)
        expected = sorted((rel, line) for rel, (_, lines) in BROKEN.items() for line in lines)
        self.assertEqual(sorted(named), expected, output)
        self.assertIn("src/screens/Today.cpp:3: error: QDate::currentDate reaches the machine "
                      "(the current date) outside src/platform", output)
        self.assertIn('src/catalog/Up.cpp:1: error: "platform/DiscFiles.h": catalog/ includes '
                      "only catalog", output)

    def test_a_clean_tree_passes_quietly(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "src")
            write_tree(root, CLEAN)
            code, named, output = run(root)
        self.assertEqual((code, named, output), (0, [], ""))


if __name__ == "__main__":
    unittest.main()
