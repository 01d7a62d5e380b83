#!/usr/bin/env python3
"""Start-up of the real program against a minimal Qt Widgets window, side by side.

Usage: measure.py BUILD_DIR [rounds]   (run on a private X server: bench/startup/run does that)

The program is copied, with its dictionary folder and its web view, network and keyring modules, into a scratch folder that
also holds 50 accounts (quillstep.xml) and a 1,000-entry address book; that folder is its program
folder, so it reads them at start. Both programs are started the same way by startup_launch,
which reports from outside when the window was mapped and when its first frame was drawn.

Two settings: no keyring (the session bus address leads nowhere), and a working keyring (a private
session bus with an unlocked gnome-keyring holding the 50 passwords, saved beforehand under the
program's own keys by startup_keyring_fill). Each setting has its own minimal window measured
under the same environment, in the same alternating rounds.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 25
launcher = os.path.join(build, "bench/startup/startup_launch")
minimal = os.path.join(build, "bench/startup/startup_minimal")
# A window like the main window (tabs and the editor) without the program's own work: where the
# widgets and the editor library alone take start-up.
editor_window = os.path.join(build, "bench/preview-startup/startup_plain")
# The main window's first-frame widgets alone (menu titles, bands, fields, editor, tabs, status
# line), built from plain Qt parts with none of the program's own work.
floor_window = os.path.join(build, "bench/startup/startup_floor")
shell = os.path.join(build, "src/app")

scratch = tempfile.mkdtemp(prefix="qs-bench-startup-")
folder = os.path.join(scratch, "program")
home = os.path.join(scratch, "home")
runtime = os.path.join(home, "run")
os.makedirs(folder)
os.makedirs(runtime, mode=0o700)
os.chmod(home, 0o700)
shutil.copy2(os.path.join(shell, "quillstep"), folder)
shutil.copy2(os.path.join(shell, "libquillstep_webview.so"), folder)
# The network and keyring modules, loaded at their first use, lie beside the program as the build
# puts them.
for module in ("libquillstep_http.so", "libquillstep_keychain.so"):
    if os.path.exists(os.path.join(shell, module)):
        shutil.copy2(os.path.join(shell, module), folder)
shutil.copytree(os.path.join(shell, "dict"), os.path.join(folder, "dict"))
program = os.path.join(folder, "quillstep")


def account(i):
    # Every password is saved, so each account asks the keyring for its password at start.
    return (
        "<account>\r\n"
        f"\t<name>Blog {i}</name>\r\n"
        f'\t<host port="80">blog{i}.example.org</host>\r\n'
        "\t<uri>/xmlrpc.php</uri>\r\n"
        f"\t<username>writer{i}</username>\r\n"
        '\t<password save="-1"></password>\r\n'
        '\t<mood support="1">\r\n\t\t<prefix>Mood: </prefix>\r\n\t\t<sufix>&lt;br&gt;</sufix>\r\n\t</mood>\r\n'
        '\t<music support="1">\r\n\t\t<prefix>Music: </prefix>\r\n\t\t<sufix>&lt;br&gt;</sufix>\r\n\t</music>\r\n'
        '<title support="1">\r\n<prefix>&lt;title&gt;</prefix>\r\n\t\t<sufix>&lt;/title&gt;</sufix>\r\n\t</title>\r\n'
        f"<type>{i % 4}</type>\r\n"
        "</account>\r\n")


config = (
    '<?xml version="1.0"?>\r\n<Quillstep>\r\n'
    '<Options logLevel="7" loadOnStart="0" newOnPost="0">\r\n'
    '<GUI left="40" top="30" height="409" width="600">\r\n'
    '<buttonsbar index="0" width="273" break="-1"/>\r\n'
    '<titlebar index="1" width="305" break="0"/>\r\n'
    '<stuffbar index="2" width="580" break="-1"/>\r\n'
    '</GUI>\r\n<Proxy use="0">\r\n<basicAuth use="0"/>\r\n</Proxy>\r\n'
    '<dictionary auto="true" ignoresingle="true" ignorenumbers="true">english</dictionary>\r\n</Options>\r\n'
    "<Accounts>\r\n" + "".join(account(i) for i in range(1, 51)) + "</Accounts>\r\n"
    "<AddressBook>\r\n</AddressBook>\r\n</Quillstep>\r\n")
with open(os.path.join(folder, "quillstep.xml"), "w", newline="") as f:
    f.write(config)
with open(os.path.join(folder, "addressbook"), "w", newline="") as f:
    for i in range(1000):
        f.write(f"friend{(i * 7919) % 1000:04d}::-::lj_friend{i}::-::mb_friend{i}::-::http://friend{i}.example.org/::-::\r\n")

# No keyring: the session bus address leads nowhere, so the first keyring call fails at once and
# the reader stops asking for the other accounts' passwords. Both programs get the same setting.
env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QTWEBENGINE_DISABLE_SANDBOX="1",
           DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(scratch, "no-bus"))
env.pop("QT_QPA_PLATFORM", None)


def start_keyring():
    """A private session bus with an unlocked keyring holding the accounts' passwords."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                            "--address=unix:path=" + os.path.join(scratch, "bus")],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        bus.kill()
        raise SystemExit("dbus-daemon did not start")
    keyring_env = dict(env, DBUS_SESSION_BUS_ADDRESS=address)
    # Without --foreground the daemon answers only once it is ready; it ends with the bus.
    subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input="quillstep-bench",
                   env=keyring_env, capture_output=True, text=True, timeout=60, check=True)
    subprocess.run([os.path.join(build, "bench/startup/startup_keyring_fill"), "50"], env=keyring_env,
                   cwd=scratch, timeout=120, check=True)
    return bus, keyring_env


bus, keyring_env = start_keyring()


def launch(path, values, run_env):
    out = subprocess.run([launcher, path], env=run_env, cwd=scratch, capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        raise SystemExit(f"{path}: {out.stderr.strip()}")
    for field in out.stdout.split():
        key, _, value = field.partition("=")
        values.setdefault(key, []).append(float(value))


programs = [("minimal", minimal, env), ("quillstep", program, env), ("editor window", editor_window, env),
            ("first-frame floor", floor_window, env),
            ("minimal, keyring", minimal, keyring_env), ("quillstep, keyring", program, keyring_env)]
results = [{} for _ in programs]
try:
    # Two warm-up runs each (file caches, font cache in the throw-away HOME); then the programs take
    # turns, so load from other processes falls on all alike.
    for _ in range(2):
        for _, path, run_env in programs:
            launch(path, {}, run_env)
    for _ in range(rounds):
        for (_, path, run_env), values in zip(programs, results):
            launch(path, values, run_env)
finally:
    bus.terminate()
    bus.wait()
    shutil.rmtree(scratch, ignore_errors=True)


def median(values, key):
    return statistics.median(values[key])


ref, ours, editor, floor, keyring_ref, keyring_ours = results
print(f"Start-up to the main window shown, X server (Xvfb); medians of {rounds} alternating runs")
print(f"  quillstep: 50 accounts with saved passwords, 1,000-entry address book, english dictionary")
print(f"{'':34} {'quillstep':>10} {'minimal':>10} {'ratio':>7} {'aim':>7}")
print("  no keyring (the session bus leads nowhere):")
for key, label in (("painted_ms", "first frame drawn (ms)"), ("mapped_ms", "window mapped (ms)")):
    o, r = median(ours, key), median(ref, key)
    aim = "<= 1.5x" if key == "painted_ms" else ""
    print(f"  {label:32} {o:10.1f} {r:10.1f} {o / r:6.2f}x {aim:>7}")
o90 = statistics.quantiles(ours["painted_ms"], n=10)[-1]
r90 = statistics.quantiles(ref["painted_ms"], n=10)[-1]
print(f"  {'first frame, 90th percentile':32} {o90:10.1f} {r90:10.1f} {o90 / r90:6.2f}x")
print("  working keyring holding the 50 passwords (both programs on its session bus):")
for key, label in (("painted_ms", "first frame drawn (ms)"), ("mapped_ms", "window mapped (ms)")):
    o, r = median(keyring_ours, key), median(keyring_ref, key)
    aim = "<= 1.5x" if key == "painted_ms" else ""
    print(f"  {label:32} {o:10.1f} {r:10.1f} {o / r:6.2f}x {aim:>7}")
e = median(editor, "painted_ms")
print(f"  for scale: a window with tabs and the editor alone (no files, no keyring) draws its first frame")
print(f"  at {e:.1f} ms ({e / median(ref, 'painted_ms'):.2f}x the minimal window; quillstep is "
      f"{median(ours, 'painted_ms') / e:.2f}x that)")
f = median(floor, "painted_ms")
print(f"  the first-frame floor (the main window's visible widgets from plain Qt parts, no program work)")
print(f"  draws at {f:.1f} ms ({f / median(ref, 'painted_ms'):.2f}x the minimal window; quillstep is "
      f"{median(ours, 'painted_ms') / f:.2f}x that)")
