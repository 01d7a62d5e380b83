"""A private desktop for journey tests: Xvfb, a session D-Bus, the accessibility bus and,
when asked, an unlocked gnome-keyring. Programs started in it are driven as a person would:
widgets are found and read through AT-SPI, and clicked and typed at with real X input (XTest,
through xdotool). There is no window manager, so the desktop gives focus back to the
program's top window itself before keys are sent.

Every process the desktop starts carries a marker in its environment, so that stop() can
end each one by its PID, also those that double-forked away (at-spi2-registryd). Every
process writes its log into the evidence folder; a failure inside `with Desktop(...)` adds a
screenshot and the accessibility tree there.

Needs Debian's /usr/bin/python3 with python3-pyatspi and python3-xlib (the window system's
close request and the keys for characters outside ASCII); xvfb, xdotool, dbus-daemon,
at-spi2-core, gnome-keyring and imagemagick (for the screenshot).
One Desktop per process: libatspi keeps its first bus connection for the life of the process.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

POLL_SECONDS = 0.05
ATSPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
MARKER = "JOURNEY_DESKTOP"
KEYRING_PASSWORD = "journey-keyring"

pyatspi = None  # imported once the buses of the desktop exist


class DriveError(AssertionError):
    """A widget, window or state did not turn up in time, or a process misbehaved."""


def _become_subreaper():
    # Orphans of the processes we start (the registry daemon, forked helpers) are re-parented
    # to this process, which can then reap them.
    try:
        ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except (OSError, AttributeError):
        pass


def _environ_of(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def _is_gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (OSError, IndexError):
        return True


def stop_pid(pid, grace=3.0):
    """SIGTERM, then SIGKILL after `grace` seconds; reaps the process when it is ours."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    end = time.monotonic() + grace
    while time.monotonic() < end:
        try:
            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                return
        except ChildProcessError:
            if _is_gone(pid):
                return
        time.sleep(POLL_SECONDS)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    try:
        os.waitpid(pid, 0)
    except ChildProcessError:
        pass


def wait_for(condition, timeout, what):
    """Polls condition() until it returns something true and returns that; DriveError after
    `timeout` seconds. Errors of stale accessibility objects count as "not yet"."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except DriveError:
            raise
        except Exception as error:  # a widget that went away while it was read
            last_error = error
        if time.monotonic() > end:
            message = f"timed out after {timeout:g} s waiting for {what}"
            if last_error is not None:
                message += f" (last error: {last_error})"
            raise DriveError(message)
        time.sleep(POLL_SECONDS)


def _children(node):
    out = []
    try:
        count = node.childCount
    except Exception:
        return out
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            out.append(child)
    return out


def _matches(value, wanted):
    if wanted is None:
        return True
    if callable(wanted):
        return bool(wanted(value))
    if isinstance(wanted, re.Pattern):
        return wanted.fullmatch(value or "") is not None
    return value == wanted


class Program:
    """One run of a program on the desktop."""

    def __init__(self, desktop, name, process):
        self.desktop = desktop
        self.name = name
        self.process = process
        self.app = None  # its application node on the accessibility bus

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        """Waits for the program to end by itself; returns its exit code (negative: the signal)."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DriveError(f"{self.name} did not end within {timeout:g} s") from None

    def assert_running(self, waiting_for=None):
        code = self.process.poll()
        if code is not None:
            how = f"signal {-code}" if code < 0 else f"exit code {code}"
            during = f" while waiting for {waiting_for}" if waiting_for else ""
            raise DriveError(f"{self.name} ended unexpectedly with {how}{during}")


class Desktop:
    """Xvfb + session bus + accessibility bus (+ keyring) and the programs run in them."""

    def __init__(self, evidence_dir, keyring=False, timeout=20.0, screen="1280x800x24"):
        self.evidence_dir = evidence_dir
        # The QT_SCALE_FACTOR of the programs started here (set by a journey that scales them).
        self.program_scale = 1
        self.keyring = keyring
        self.timeout = timeout
        self.screen = screen
        self.tmp = None
        self.home = None
        self.display = None
        self.env = None
        self._processes = []  # (name, Popen), in start order
        self._logs = []
        self.programs = []
        self._mapped_characters = []
        self._stopped = False

    # ----------------------------------------------------------------------------- life cycle
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, kind, error, trace):
        if kind is not None:
            self.save_evidence(error)
        self.stop()
        return False

    def start(self):
        _become_subreaper()
        self.tmp = tempfile.mkdtemp(prefix="journey-")
        os.chmod(self.tmp, 0o700)
        self.home = os.path.join(self.tmp, "home")
        runtime = os.path.join(self.tmp, "run")
        os.mkdir(self.home, 0o700)
        os.mkdir(runtime, 0o700)
        os.makedirs(self.evidence_dir, exist_ok=True)
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER",
                            "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY", "DISPLAY", "LANGUAGE")}
        env.update({MARKER: self.tmp, "HOME": self.home, "XDG_RUNTIME_DIR": runtime,
                    "XDG_SESSION_TYPE": "x11", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            env.pop(name, None)
        self.env = env
        try:
            self._start_xvfb()
            self._start_session_bus()
            self._start_accessibility_bus()
            if self.keyring:
                self._start_keyring()
        except BaseException:
            self.stop()
            raise
        return self

    def _log(self, name):
        f = open(os.path.join(self.evidence_dir, name + ".log"), "wb")
        self._logs.append(f)
        return f

    def spawn(self, name, argv, cwd=None, env=None, stdin=subprocess.DEVNULL, stdout=None, pass_fds=()):
        """Starts a helper process on this desktop; stop() ends it."""
        full_env = dict(self.env)
        full_env.update(env or {})
        log = self._log(name)
        process = subprocess.Popen(argv, cwd=cwd, env=full_env, stdin=stdin,
                                   stdout=stdout if stdout is not None else log,
                                   stderr=log, pass_fds=pass_fds)
        self._processes.append((name, process))
        return process

    def _start_xvfb(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        xvfb = self.spawn("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                   "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        end = time.monotonic() + 20
        try:
            while not number.endswith(b"\n"):
                if time.monotonic() > end or xvfb.poll() is not None:
                    raise DriveError("Xvfb did not start (see xvfb.log)")
                if select.select([read_end], [], [], 0.2)[0]:
                    chunk = os.read(read_end, 32)
                    if not chunk:
                        raise DriveError("Xvfb closed its display pipe (see xvfb.log)")
                    number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display

    def _start_session_bus(self):
        bus = self.spawn("session-bus", ["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                         "--address=unix:path=" + os.path.join(self.tmp, "bus")],
                         stdout=subprocess.PIPE)
        ready = select.select([bus.stdout], [], [], 20)[0]
        address = bus.stdout.readline().decode().strip() if ready else ""
        if not address:
            raise DriveError("the session bus gave no address (see session-bus.log)")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _session_connection(self):
        return Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)

    def _start_accessibility_bus(self):
        launcher = self.spawn("atspi", [ATSPI_LAUNCHER, "--launch-immediately"])
        session = self._session_connection()

        def address():
            if launcher.poll() is not None:
                raise DriveError("at-spi-bus-launcher ended (see atspi.log)")
            try:
                return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                         None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NO_AUTO_START,
                                         2000, None).unpack()[0]
            except GLib.Error:
                return None

        a11y_address = wait_for(address, 20, "the accessibility bus")
        session.close_sync(None)
        # This process reads the programs through that bus. The programs themselves must not get
        # AT_SPI_BUS_ADDRESS: Qt then never registers with the accessibility registry.
        os.environ.update({"DISPLAY": self.display,
                           "DBUS_SESSION_BUS_ADDRESS": self.env["DBUS_SESSION_BUS_ADDRESS"],
                           "XDG_RUNTIME_DIR": self.env["XDG_RUNTIME_DIR"],
                           "AT_SPI_BUS_ADDRESS": a11y_address})
        global pyatspi
        if pyatspi is not None:
            raise DriveError("one Desktop per process: libatspi keeps its first bus")
        import pyatspi as module
        pyatspi = module

    def _start_keyring(self):
        # In the foreground it stays our child; it reads the login keyring's password from
        # standard input, creating the keyring on first use and unlocking it.
        daemon = self.spawn("keyring", ["gnome-keyring-daemon", "--foreground", "--unlock",
                                        "--components=secrets"], stdin=subprocess.PIPE)
        daemon.stdin.write(KEYRING_PASSWORD.encode())
        daemon.stdin.close()
        session = self._session_connection()

        def owned():
            if daemon.poll() is not None:
                raise DriveError("gnome-keyring-daemon ended (see keyring.log)")
            return session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "NameHasOwner", GLib.Variant("(s)", ("org.freedesktop.secrets",)),
                                     GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 2000,
                                     None).unpack()[0]

        wait_for(owned, 20, "the keyring on the session bus")
        session.close_sync(None)

    def launch(self, argv, cwd=None, env=None, name="program", timeout=None):
        """Starts a Qt program with accessibility on and waits for its first window."""
        program_env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                       "QT_QPA_PLATFORM": "xcb"}
        program_env.update(env or {})
        program = Program(self, name, self.spawn(name, argv, cwd=cwd, env=program_env))
        self.programs.append(program)

        def registered():
            program.assert_running()
            for app in _children(pyatspi.Registry.getDesktop(0)):
                try:
                    if app.get_process_id() == program.pid and any(self.showing(w) for w in _children(app)):
                        return app
                except Exception:
                    continue
            return None

        program.app = wait_for(registered, timeout or max(self.timeout, 40), f"{name}'s first window")
        return program

    def stop(self):
        """Ends every process of the desktop, newest first, each by its PID."""
        if self._stopped:
            return
        self._stopped = True
        for name, process in reversed(self._processes):
            if process.poll() is None:
                stop_pid(process.pid, grace=10.0 if name.startswith("program") else 3.0)
            for stream in (process.stdin, process.stdout):
                if stream:
                    try:
                        stream.close()
                    except OSError:
                        pass
        if self.tmp:
            marker = f"{MARKER}={self.tmp}".encode()
            for entry in os.listdir("/proc"):
                if entry.isdigit() and int(entry) != os.getpid() and marker in _environ_of(entry):
                    stop_pid(int(entry), grace=2.0)
            # Orphans that were already zombies when they were handed to us.
            while True:
                try:
                    if os.waitpid(-1, os.WNOHANG)[0] == 0:
                        break
                except ChildProcessError:
                    break
        for f in self._logs:
            f.close()
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def save_evidence(self, error=None):
        """Screenshot, accessibility tree and the reason, beside the logs."""
        try:
            if self.display:
                self.screenshot(os.path.join(self.evidence_dir, "failure.png"))
        except Exception as problem:
            print(f"journey: no screenshot: {problem}", file=sys.stderr)
        try:
            with open(os.path.join(self.evidence_dir, "failure-tree.txt"), "w") as f:
                for program in self.programs:
                    f.write(f"== {program.name} (pid {program.pid}, "
                            f"{'running' if program.running() else 'ended'})\n")
                    if program.app is not None and program.running():
                        f.write(self.dump(program.app) + "\n")
                if error is not None:
                    f.write(f"\n== failure\n{error}\n")
        except Exception as problem:
            print(f"journey: no accessibility tree: {problem}", file=sys.stderr)
        print(f"journey: screenshot, accessibility tree and logs are in {self.evidence_dir}", file=sys.stderr)

    # ------------------------------------------------------------------------- finding widgets
    @staticmethod
    def showing(node):
        return node.getState().contains(pyatspi.STATE_SHOWING)

    @staticmethod
    def states(node):
        return {pyatspi.stateToString(s) for s in node.getState().getStates()}

    @staticmethod
    def is_checked(node):
        return node.getState().contains(pyatspi.STATE_CHECKED)

    @staticmethod
    def is_enabled(node):
        return node.getState().contains(pyatspi.STATE_ENABLED)

    def _search(self, node, role, name, pred, showing, found, limit):
        for child in _children(node):
            try:
                if showing and not self.showing(child):
                    continue
                if (role is None or child.getRoleName() == role) and _matches(child.name, name) \
                        and (pred is None or pred(child)):
                    found.append(child)
                    if len(found) >= limit:
                        return
                self._search(child, role, name, pred, showing, found, limit)
                if len(found) >= limit:
                    return
            except Exception:
                continue

    def find_all(self, root, role=None, name=None, pred=None, showing=True):
        """Every match under root now, depth first. role is the AT-SPI role name ('push button',
        'text', 'menu item', 'table cell', 'alert', ...); name an exact text, a compiled
        pattern (full match) or a predicate."""
        found = []
        self._search(root, role, name, pred, showing, found, 1 << 30)
        return found

    def find(self, root, role=None, name=None, pred=None, showing=True, timeout=None, nth=0):
        """Waits for the nth match under root and returns it."""
        def look():
            found = []
            self._search(root, role, name, pred, showing, found, nth + 1)
            return found[nth] if len(found) > nth else None
        try:
            return wait_for(look, timeout or self.timeout, f"a {role!r} named {name!r}")
        except DriveError as error:
            raise DriveError(f"{error}\n--- what is showing ---\n{self.dump(root)}") from None

    def windows(self, program):
        return [w for w in _children(program.app) if self.showing(w)]

    def window(self, program, name=None, role=None, pred=None, timeout=None, what=None):
        """Waits for a showing top-level window (frame, dialog, alert) of the program."""
        what = what or f"a window {name!r} of {program.name}"

        def look():
            program.assert_running(what)
            for w in reversed(_children(program.app)):
                if self.showing(w) and _matches(w.name, name) and (role is None or w.getRoleName() == role) \
                        and (pred is None or pred(w)):
                    return w
            return None
        try:
            return wait_for(look, timeout or self.timeout, what)
        except DriveError as error:
            raise DriveError(f"{error}\n--- windows showing ---\n{self.describe_windows(program)}") from None

    def describe_windows(self, program):
        """The program's showing windows with their labels, for failure messages."""
        lines = []
        try:
            for w in self.windows(program):
                lines.append(f"[{w.getRoleName()}] {w.name!r} labels={self.labels(w)[:8]!r}")
        except Exception as error:
            lines.append(f"<unreadable: {error}>")
        return "\n".join(lines)

    def message_box(self, program, text, timeout=None):
        """Waits for the message box that shows `text` (its caption may be anything)."""
        def shows_text(w):
            return w.getRoleName() in ("alert", "dialog") and any(
                label.name == text for label in self.find_all(w, "label"))
        return self.window(program, pred=shows_text, timeout=timeout, what=f"a box saying {text!r}")

    def wait_gone(self, node, timeout=None, what=None):
        def gone():
            try:
                return not self.showing(node)
            except Exception:
                return True
        wait_for(gone, timeout or self.timeout, what or "a window to close")

    @staticmethod
    def text(node):
        """The text of a text widget, else its accessible name."""
        try:
            t = node.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return node.name

    def labels(self, root):
        return [label.name for label in self.find_all(root, "label")]

    @staticmethod
    def extents(node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def dump(self, root, limit=600):
        lines = []

        def walk(node, depth):
            if len(lines) >= limit:
                return
            try:
                if depth and not self.showing(node):
                    return
                extra = ""
                try:
                    t = node.queryText()
                    extra = " text=" + repr(t.getText(0, min(t.characterCount, 80)))
                except Exception:
                    pass
                interesting = self.states(node) & {"focused", "checked", "selected", "active", "enabled"}
                lines.append("  " * depth
                             + f"[{node.getRoleName()}] {node.name!r} {sorted(interesting)}{extra}")
                for child in _children(node):
                    walk(child, depth + 1)
            except Exception as error:
                lines.append("  " * depth + f"<unreadable: {error}>")
        walk(root, 0)
        return "\n".join(lines)

    # ------------------------------------------------------------------------------- X input
    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=30)
        if result.returncode != 0:
            raise DriveError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout.strip()

    def x_windows(self, program):
        """The program's mapped X windows, oldest first."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                                env=self.env, capture_output=True, text=True, timeout=30)
        return result.stdout.split()

    def click(self, node, button=1):
        """Moves the pointer to the middle of the widget and clicks."""
        def box():
            x, y, w, h = self.extents(node)
            return (x, y, w, h) if w > 0 and h > 0 else None
        x, y, w, h = wait_for(box, self.timeout, f"{node.name!r} to have a place on the screen")
        # The accessibility tree gives places in the program's own pixels; X counts the screen's.
        scale = self.program_scale
        self.xdotool("mousemove", "--sync", int((x + w / 2) * scale), int((y + h / 2) * scale))
        self.xdotool("click", button)

    def focus_top_window(self, program):
        """Without a window manager the X focus falls back to the root window when a dialog
        closes, and keys go nowhere. Gives it to the program's top-most window again."""
        try:
            focused = self.xdotool("getwindowfocus", "-f")
        except DriveError:
            focused = ""
        mine = self.x_windows(program)
        if focused in mine or not mine:
            return
        target = None
        for w in reversed(self.windows(program)):
            if w.name:
                ids = [i for i in self.x_windows_named(program, w.name) if i in mine]
                if ids:
                    target = ids[-1]
                    break
        self.xdotool("windowfocus", "--sync", target or mine[-1])

    def x_windows_named(self, program, title):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid),
                                 "--name", "^" + re.escape(title) + "$"],
                                env=self.env, capture_output=True, text=True, timeout=30)
        return result.stdout.split()

    def key(self, program, *keys):
        """xdotool key names: 'Return', 'Tab', 'space', 'ctrl+a', 'alt+F4'."""
        self.focus_top_window(program)
        self.xdotool("key", "--delay", 40, *keys)

    def type(self, program, text):
        """Types text as key strokes into the focused widget; '\n' is Return."""
        self._map_characters(text)
        self.focus_top_window(program)
        for i, line in enumerate(text.split("\n")):
            if i:
                self.xdotool("key", "Return")  # xdotool types "\n" as Linefeed, which Qt ignores
            if line:
                self.xdotool("type", "--delay", 15, "--", line)

    def _map_characters(self, text):
        """Gives each character outside ASCII a key of its own for the rest of the session.
        Otherwise xdotool binds a spare key to it for a moment and takes the binding back as soon
        as it has sent the key, sometimes before the program has read the key: the character is
        then lost."""
        wanted = sorted({c for c in text if ord(c) > 127} - set(self._mapped_characters))
        if not wanted:
            return
        from Xlib import display as xdisplay
        connection = xdisplay.Display(self.display)
        try:
            first = connection.display.info.min_keycode
            count = connection.display.info.max_keycode - first + 1
            mapping = connection.get_keyboard_mapping(first, count)
            spare = [first + i for i, symbols in enumerate(mapping) if not any(symbols)]
            for code, character in zip(spare, wanted):
                point = ord(character)
                keysym = point if point < 0x100 else 0x1000000 | point  # Latin-1, else Unicode keysyms
                connection.change_keyboard_mapping(code, [(keysym, keysym)])
                self._mapped_characters.append(character)
            connection.sync()
        finally:
            connection.close()

    def type_into(self, program, node, text, masked=False):
        """Clicks a text field, selects what it holds and types `text` over it, then waits until
        the field holds it (a masked field: as many characters)."""
        self.click(node)
        self.key(program, "ctrl+a")
        self.type(program, text)
        if masked:
            # A password field shows no text to assistive tools; its caret tells how much was typed.
            wait_for(lambda: node.queryText().caretOffset == len(text), self.timeout,
                     f"{len(text)} characters typed into {node.name!r}")
        else:
            wait_for(lambda: self.text(node) == text, self.timeout, f"{text!r} typed into {node.name!r}")

    def check(self, program, node, on=True):
        """Sets a check box or a checkable item (a tree cell: a click makes it current, Space
        toggles it) and waits until it shows the state."""
        if self.is_checked(node) == on:
            return
        self.click(node)
        if node.getRoleName() not in ("check box", "radio button"):
            self.key(program, "space")
        wait_for(lambda: self.is_checked(node) == on, self.timeout, f"{node.name!r} checked={on}")

    def menu(self, program, *path):
        """Clicks through a menu path of the program's menu bar, e.g. menu(p, 'Blog', 'Exit')."""
        node = self.find(program.app, "menu bar")
        for name in path:
            # The items of an opened menu are under the item that opened it.
            node = self.find(node, pred=lambda n: n.getRoleName() in ("menu item", "menu"), name=name)
            self.click(node)
        return node

    def ask_to_close(self, program, window_title):
        """What a window manager does for the close button (or Alt+F4): a WM_DELETE_WINDOW
        message to the window."""
        from Xlib import X, display as xdisplay, protocol
        ids = [int(i) for i in self.x_windows_named(program, window_title)]
        if not ids:
            raise DriveError(f"no X window titled {window_title!r}")
        connection = xdisplay.Display(self.display)
        try:
            window = connection.create_resource_object("window", ids[-1])
            protocols = connection.intern_atom("WM_PROTOCOLS")
            delete = connection.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(event, event_mask=X.NoEventMask)
            connection.sync()
        finally:
            connection.close()

    def wait_for_window_manager(self, process):
        """Waits until a window manager started on the desktop has taken over the screen (it
        announces itself on the root window)."""
        from Xlib import display as xdisplay
        connection = xdisplay.Display(self.display)
        try:
            check = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")

            def announced():
                if process.poll() is not None:
                    raise DriveError("the window manager ended (see its log)")
                return connection.screen().root.get_full_property(check, 0) is not None
            wait_for(announced, self.timeout, "the window manager")
        finally:
            connection.close()

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=60,
                       capture_output=True)
        return path
