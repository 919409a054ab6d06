#!/usr/bin/env python3
"""The program ends cleanly while the threads it has just ended are still leaving.

The walk draws a window with a scroll bar (Qt draws such fills on its pool's threads), and the
program ends at once after. Under the preloaded THREAD_EXIT_DELAY library every thread lingers
on its way out for a while (each run a different while, to cover the moment in which the exit's
destructors run), and says so. The program must exit with code 0 and the leak check must report
nothing: threads leaving during the exit must not lose their data. At least one thread must
have lingered, or the walk did not reach what the check is about.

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
down Image5(0) right
waitfor list1
key Alt+F4
"""
DELAYS_US = [500, 1000, 2000, 3000, 5000, 8000, 13000]
RUNS_EACH = 2


def main():
    program, disc, delay_library = sys.argv[1:4]
    lingered = 0
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o700)
        script = os.path.join(work, "walk.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        for delay in DELAYS_US:
            for run in range(RUNS_EACH):
                env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work,
                           LD_PRELOAD=delay_library,
                           OMBRIX_THREAD_EXIT_DELAY_US=str(delay))
                # The library comes before the sanitizer's runtime on purpose.
                env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"
                p = subprocess.run([program, "--disc", disc, "--virtual-time", "--script", script,
                                    "--trace", os.devnull], cwd=work, env=env,
                                   capture_output=True, text=True, timeout=120)
                lingered += p.stderr.count("thread-exit-delayed")
                if p.returncode != 0 or "LeakSanitizer" in p.stderr:
                    failures.append(f"delay {delay} us run {run}: code {p.returncode}\n"
                                    + p.stderr[-1500:])
    runs = len(DELAYS_US) * RUNS_EACH
    print(f"{runs} runs, {lingered} threads lingered on their way out, {len(failures)} failed")
    for f in failures:
        print(f)
    if lingered == 0:
        print("no thread lingered: the walk no longer reaches the pool's threads")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
