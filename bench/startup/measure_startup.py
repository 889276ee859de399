#!/usr/bin/env python3
"""The app's start-up beside a minimal Qt Quick window built with the same Qt.

Starts each program several times on a virtual display (Xvfb), the two
taking turns, each run in a fresh profile (signed out: the app opens on its
login page), and measures
- the time from the program's start to its first rendered frame, read from
  the scene graph's render-loop timing log (qt.scenegraph.time.renderloop),
- its resident memory (VmRSS) two seconds after that frame, and again four
  seconds after it. The app's start page decides after two seconds of its
  own (from before the first frame) and then builds the login page, so the
  first sample falls on the start page or on the login page being built
  (it depends on the load); the second is the login page, shown.
The best run of each counts; the ratios are the app's figure over the bare
window's (the targets: 1.3 for the first frame, 1.25 for the memory).

    bench/startup/measure_startup.py <build folder> [runs]
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from quickdisplay import profile_env, quick_env, virtual_display  # noqa: E402

SETTLE_S = 2.0
LOGIN_PAGE_S = 4.0
TIMEOUT_S = 30.0


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for row in status:
            if row.startswith("VmRSS:"):
                return int(row.split()[1])
    return None


def first_frame(cmd, env):
    """(seconds to the first frame, resident kB after settling, resident kB
    on the login page) of one run."""
    with tempfile.TemporaryDirectory(prefix="quorvi-startup-") as profile:
        run_env = profile_env(env, profile)
        start = time.monotonic()
        proc = subprocess.Popen(cmd, env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                text=True, errors="replace")
        frame = None
        try:
            deadline = start + TIMEOUT_S
            for line in proc.stderr:
                if "qt.scenegraph.time.renderloop" in line and "rendered" in line.lower():
                    frame = time.monotonic() - start
                    break
                if time.monotonic() > deadline:
                    break
            if frame is None:
                return None
            # Keep reading the log, so that the program never blocks on it.
            threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()
            time.sleep(SETTLE_S)
            rss = resident_kb(proc.pid)
            time.sleep(LOGIN_PAGE_S - SETTLE_S)
            login = resident_kb(proc.pid)
            if rss is None or login is None:
                return frame, None, None
            return frame, rss, login
        finally:
            proc.kill()
            proc.wait()


def best_of(cmds, env, runs):
    """The best figures of each program. The programs take turns, run by run,
    so that both meet the same load of a shared machine."""
    results = [[] for _ in cmds]
    for _ in range(runs):
        for i, cmd in enumerate(cmds):
            r = first_frame(cmd, env)
            if r and r[1] is None:
                print(f"startup: {cmd[0]} ended within {SETTLE_S} s of its first frame", file=sys.stderr)
            elif r:
                results[i].append(r)
    return [tuple(min(r[k] for r in rs) for k in range(3)) if rs else None for rs in results]


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    app = os.path.join(build, "bin", "quorvi_desk")
    bare = os.path.join(build, "bench", "startup", "bare_quick_window")
    for program in (app, bare):
        if not os.access(program, os.X_OK):
            print(f"startup: {program} is missing (build the bench build first)", file=sys.stderr)
            return 1
    with virtual_display() as display:
        if not display:
            print("startup: Xvfb is missing (scripts/setup installs it)", file=sys.stderr)
            return 1
        app_figures, bare_figures = best_of([[app], [bare]], quick_env(display), runs)

    if not app_figures or not bare_figures:
        print("startup: no first frame was logged", file=sys.stderr)
        return 1
    (app_s, app_kb, app_login_kb), (bare_s, bare_kb, bare_login_kb) = app_figures, bare_figures
    print(f"startup (best of {runs} runs, Xvfb 1280x800)")
    print(f"  first frame   app {app_s * 1000:7.0f} ms   bare window {bare_s * 1000:7.0f} ms   ratio {app_s / bare_s:5.2f}")
    print(f"  resident      app {app_kb / 1024:7.1f} MB   bare window {bare_kb / 1024:7.1f} MB   ratio {app_kb / bare_kb:5.2f}")
    print(f"  login page    app {app_login_kb / 1024:7.1f} MB   bare window {bare_login_kb / 1024:7.1f} MB   "
          f"ratio {app_login_kb / bare_login_kb:5.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
