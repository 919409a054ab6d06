#!/usr/bin/env python3
"""The program ends cleanly while the threads it has just ended are still leaving.

The walk draws a window with a scroll bar (Qt draws such fills on its pool's threads), and the
program ends after. Under the preloaded THREAD_EXIT_DELAY library every thread lingers on its
way out, and the deletion of a per-thread data key among the exit's destructors waits until the
lingering threads have left: a program that goes on with its exit while its pool's threads are
still leaving loses their data every time. The program must exit with code 0 and the leak check
must report nothing. At least one thread must have lingered, or the walk did not reach what the
check is about.

Usage: exit_with_ending_threads_test.py PROGRAM DISC THREAD_EXIT_DELAY_LIBRARY
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = """waitfor StartMenu
click Command3
waitfor Menu
down Image3(0)
waitfor Junle1
down Image5(5) right
waitfor list1
click Picture2
down Picture2 right
wait 500
click Image4
waitfor Menu
"""
DELAY_US = 100000  # far longer than the exit takes to reach its destructors
RUNS = 3


def main():
    program, disc, delay_library = (os.path.abspath(a) for a in sys.argv[1:4])
    lingered = 0
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        script = os.path.join(work, "walk.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work,
                   LD_PRELOAD=delay_library, OMBRIX_THREAD_EXIT_DELAY_US=str(DELAY_US))
        # The library comes before the sanitizer's runtime on purpose.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
        for run in range(RUNS):
            p = subprocess.run([program, "--disc", disc, "--virtual-time", "--script", script,
                                "--trace", os.devnull], cwd=work, env=env,
                               capture_output=True, text=True, timeout=120)
            lingered += p.stderr.count("thread-exit-delayed")
            if p.returncode != 0 or "LeakSanitizer" in p.stderr:
                failures.append(f"run {run}: code {p.returncode}\n" + p.stderr[-1500:])
    print(f"{RUNS} runs, {lingered} threads lingered on their way out, {len(failures)} failed")
    for f in failures:
        print(f)
    if lingered == 0:
        print("no thread lingered: the walk no longer reaches the pool's threads")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
