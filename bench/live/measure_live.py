#!/usr/bin/env python3
"""The live desk beside its render limit, and the long session.

Starts a virtual display (Xvfb, 1280x800) and the sandbox (which pushes a
quote for every subscribed ticker every 50 ms), then, the two programs
taking turns run by run:
- the app (bench/live/live_desk: the host with a driver) signed in on the
  Market section's crypto board of 45 live tickers,
- the bare Qt Quick program (bench/live/bare_live_list), a list of as many
  rows whose price texts and colours C++ changes at the same rate,
and measures over the same window (30 s by default) each process's CPU time
per second (every thread, from /proc/PID/stat) and its frame times, read
from the scene graph's render-loop timing log (qt.scenegraph.time.renderloop:
"frame rendered in N ms"). The best run of each counts; the ratios are the
app's figure over the bare program's (targets: CPU at most 1.5, the 99th
percentile frame time at most 2).

    bench/live/measure_live.py <build folder> [--runs N] [--seconds S] [--cpus LIST]
    bench/live/measure_live.py <build folder> --soak MINUTES [--cpus LIST]

--soak runs the app alone for MINUTES cycles of a minute each (every home
section, instrument pages, order sheets, the wallet desk, live quotes
throughout) and prints its resident memory after each cycle and the last
cycle's over the first's (target: at most 1.05). --cpus pins the measured
programs to those cores (taskset), the sandbox to the others.
"""
import argparse
import math
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from quickdisplay import profile_env, quick_env, virtual_display  # noqa: E402

READY_TIMEOUT_S = 300.0  # sign-in and the board's three pages, on a loaded machine
BARE_SETTLE_S = 3.0
FRAME = re.compile(r"rendered in (\d+)ms")
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for row in status:
            if row.startswith("VmRSS:"):
                return int(row.split()[1])
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return None
    # The nearest rank: the smallest value with at least p % of them at or below it.
    return ordered[max(0, math.ceil(p / 100.0 * len(ordered)) - 1)]


class Program:
    """A program under measurement: its stderr read on a thread, its frame
    times kept from the moment the measuring window opens."""

    def __init__(self, cmd, env, profile):
        self.proc = subprocess.Popen(cmd, env=profile_env(env, profile), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True, errors="replace")
        self.lines = []
        self.tail = []  # the last lines of its log, for a failure's report
        self.frames = None  # a list once measuring
        self.first_frame = threading.Event()
        self.ready = threading.Event()
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            m = FRAME.search(line) if "renderloop" in line else None
            with self.lock:
                if m:
                    self.first_frame.set()
                    if self.frames is not None:
                        self.frames.append(int(m.group(1)))
                elif line.startswith(("live:", "soak:")):
                    self.lines.append(line.strip())
                    if line.startswith("live: ready") or line.startswith("live: failed"):
                        self.ready.set()
                elif "qt.scenegraph" not in line:
                    self.tail = self.tail[-19:] + [line.rstrip()]
        self.ready.set()

    def measure(self, seconds):
        """(CPU seconds a second, frame times in ms) over the next seconds."""
        with self.lock:
            self.frames = []
        c0, t0 = cpu_seconds(self.proc.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(self.proc.pid), time.monotonic()
        with self.lock:
            frames, self.frames = self.frames, None
        return (c1 - c0) / (t1 - t0), frames

    def end(self):
        self.proc.kill()
        self.proc.wait()


def load():
    return os.getloadavg()[0]


def live_runs(args, app, bare, env, pin):
    best = {"app": None, "bare": None}
    for run in range(args.runs):
        for name in ("app", "bare"):
            with tempfile.TemporaryDirectory(prefix="quorvi-live-") as profile:
                if name == "app":
                    prog = Program(pin + [app, "--port", str(args.port), "--live"], env, profile)
                    if not prog.ready.wait(READY_TIMEOUT_S) or not any(l.startswith("live: ready") for l in prog.lines):
                        prog.end()
                        print(f"live: the app did not reach the board: {prog.lines[-3:]}", file=sys.stderr)
                        return None
                else:
                    prog = Program(pin + [bare], env, profile)
                    if not prog.first_frame.wait(READY_TIMEOUT_S):
                        prog.end()
                        print("live: the bare program showed no frame", file=sys.stderr)
                        return None
                    time.sleep(BARE_SETTLE_S)
                try:
                    cpu, frames = prog.measure(args.seconds)
                finally:
                    prog.end()
            p99 = percentile(frames, 99)
            print(f"  run {run + 1} {name:4}  cpu {cpu * 1000:6.0f} ms/s  frames {len(frames):5}  "
                  f"median {percentile(frames, 50)} ms  p99 {p99} ms  (load {load():.1f})", flush=True)
            cur = best[name]
            best[name] = (min(cur[0], cpu) if cur else cpu, min(cur[1], p99) if cur else p99,
                          max(cur[2], len(frames)) if cur else len(frames))
    return best


def soak_run(args, app, env, pin):
    with tempfile.TemporaryDirectory(prefix="quorvi-soak-") as profile:
        prog = Program(pin + [app, "--port", str(args.port), "--soak", str(args.soak)], env, profile)
        try:
            seen = 0
            # A cycle takes a minute, longer on a loaded machine; the run is
            # given up when one takes five.
            deadline = time.monotonic() + READY_TIMEOUT_S + 300
            while prog.proc.poll() is None and time.monotonic() < deadline:
                time.sleep(1)
                with prog.lock:
                    new, seen = prog.lines[seen:], len(prog.lines)
                for line in new:
                    print(f"  {line}  (load {load():.1f})", flush=True)
                    if line.startswith("soak: cycle"):
                        deadline = time.monotonic() + 300
                    if line == "soak: done":
                        prog.proc.wait()
            with prog.lock:
                lines = list(prog.lines)
        finally:
            prog.end()
    rss = [int(l.split()[4]) for l in lines if l.startswith("soak: cycle")]  # "soak: cycle N rss_kb K ..."
    if any(l.startswith("live: failed") for l in lines) or len(rss) < args.soak:
        print(f"soak: the run did not finish its cycles (exit status {prog.proc.returncode}); its log ended:",
              file=sys.stderr)
        for line in prog.tail:
            print(f"    {line}", file=sys.stderr)
        return None
    return rss


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--soak", type=int, default=0)
    parser.add_argument("--cpus", default="")
    args = parser.parse_args()

    app = os.path.join(args.build, "bench", "live", "live_desk")
    bare = os.path.join(args.build, "bench", "live", "bare_live_list")
    sandbox = os.path.join(args.build, "bin", "quorvi_sandbox")
    for program in (app, bare, sandbox):
        if not os.access(program, os.X_OK):
            print(f"live: {program} is missing (build the bench build first)", file=sys.stderr)
            return 1
    pin, sandbox_pin = [], []
    if args.cpus:
        pin = ["taskset", "-c", args.cpus]
        chosen = set()
        for part in args.cpus.split(","):
            lo, _, hi = part.partition("-")
            chosen.update(range(int(lo), int(hi or lo) + 1))
        others = sorted(set(range(os.cpu_count())) - chosen)
        if others:
            sandbox_pin = ["taskset", "-c", ",".join(map(str, others))]

    with virtual_display(140) as display:
        if not display:
            print("live: Xvfb is missing (scripts/setup installs it)", file=sys.stderr)
            return 1
        args.port = free_port()
        sandbox_proc = subprocess.Popen(sandbox_pin + [sandbox, "--port", str(args.port), "--quote-interval", "50"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            return measure(args, app, bare, quick_env(display), pin)
        finally:
            sandbox_proc.kill()
            sandbox_proc.wait()


def measure(args, app, bare, env, pin):
    """The soak's or the live runs' figures, printed; the exit status."""
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", args.port), timeout=0.2).close()
            break
        except OSError:
            time.sleep(0.1)
    if args.soak > 0:
        print(f"soak ({args.soak} cycles of a minute, live quotes, Xvfb 1280x800; load {load():.1f})", flush=True)
        rss = soak_run(args, app, env, pin)
        if not rss:
            return 1
        print(f"  resident    first cycle {rss[0] / 1024:7.1f} MB   last cycle {rss[-1] / 1024:7.1f} MB   "
              f"largest {max(rss) / 1024:7.1f} MB   last over first {rss[-1] / rss[0]:5.3f}")
        return 0
    print(f"live desk (best of {args.runs} runs, Xvfb 1280x800, {args.seconds:.0f} s each; load {load():.1f})",
          flush=True)
    best = live_runs(args, app, bare, env, pin)
    if not best or not best["app"] or not best["bare"]:
        return 1
    (a_cpu, a_p99, a_n), (b_cpu, b_p99, b_n) = best["app"], best["bare"]
    print(f"  cpu time    app {a_cpu * 1000:7.0f} ms/s   bare list {b_cpu * 1000:7.0f} ms/s   ratio {a_cpu / b_cpu:5.2f}")
    print(f"  p99 frame   app {a_p99:7d} ms     bare list {b_p99:7d} ms     ratio {a_p99 / max(b_p99, 1):5.2f}")
    print(f"  frames      app {a_n:7d}        bare list {b_n:7d}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
