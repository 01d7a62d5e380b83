#!/usr/bin/env python3
"""Start-up cost of Qt WebEngine: runs the startup_* programs many times and prints medians.

Usage: measure.py BUILD_BENCH_DIR [runs]   (set QT_QPA_PLATFORM; wrap in xvfb-run -a for X11)

For each program: time from launch to the window's first expose, resident memory then and
0.5 s later; with --preview also the time and memory when the first preview page has loaded.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
home = tempfile.mkdtemp(prefix="qs-bench-home-")
env = dict(os.environ, HOME=home, QTWEBENGINE_DISABLE_SANDBOX="1", XDG_RUNTIME_DIR=home)
os.chmod(home, 0o700)


def run_once(program, args, values):
    start = time.time_ns()
    out = subprocess.run([os.path.join(build, program)] + args, env=dict(env, QS_LAUNCH_NS=str(start)),
                         capture_output=True, text=True, timeout=120).stdout
    for field in out.split():
        key, _, value = field.partition("=")
        values.setdefault(key, []).append(float(value))


platform = os.environ.get("QT_QPA_PLATFORM", "xcb")
print(f"platform={platform} runs={runs} (medians)")
print(f"{'program':28} {'shown ms':>9} {'RSS MB':>7} {'idle RSS MB':>12} {'preview ms':>11} {'preview RSS MB':>15}")
variants = [("startup_plain", []), ("startup_linked", []), ("startup_plugin", []),
            ("startup_linked", ["--preview"]), ("startup_plugin", ["--preview"])]
results = [{} for _ in variants]
# One warm-up run each, so that every variant starts with warm file caches; then the variants
# take turns, so that load from other processes spreads evenly over them.
for (program, args) in variants:
    run_once(program, args, {})
for _ in range(runs):
    for (program, args), values in zip(variants, results):
        run_once(program, args, values)
for (program, args), values in zip(variants, results):
    m = {key: statistics.median(v) for key, v in values.items()}
    name = program + (" --preview" if args else "")
    preview = f"{m['preview_ms']:11.0f} {m['preview_rss_kb'] / 1024:15.0f}" if "preview_ms" in m else ""
    print(f"{name:28} {m['shown_ms']:9.1f} {m['rss_kb'] / 1024:7.1f} {m['idle_rss_kb'] / 1024:12.1f} {preview}")
