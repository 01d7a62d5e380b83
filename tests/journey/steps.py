"""What a person does in Quillstep, one step at a time, on a Desktop (desktop.py). Every step
waits for what it expects to see and fails with what was showing instead."""

import argparse
import faulthandler
import os
import shutil
import signal
import sys
import tempfile

from desktop import Desktop, DriveError, wait_for

MAIN_WINDOW = "Quillstep"
OPTIONS_DIALOG = "Configure Quillstep"
POST_DIALOG = "Post Blog"
CHANGED_QUESTION = "Blog has changed, do you want to save changes?"


def journey_arguments(description, cases=None):
    """The command line every journey test takes from CTest; with `cases`, one of them comes last."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True, help="the built quillstep binary")
    parser.add_argument("--peers", required=True, help="folder of the test servers")
    parser.add_argument("--evidence", required=True, help="where logs, screenshot and tree go")
    if cases:
        parser.add_argument("case", choices=cases, help="which case of the test to run")
    else:
        parser.add_argument("case", nargs="?", help="which case of the test to run")
    return parser.parse_args()


def _end_on_signal(number, frame):
    # A time-out of the test runner or Ctrl+C: unwind, so that everything started is stopped.
    raise SystemExit(f"journey: ended by signal {number}")


def run_journey(args, body):
    """Runs body(desktop, scratch folder) on a fresh desktop with an unlocked keyring (without
    one, a password lookup could wait for ever on a prompt nobody sees); everything started is
    stopped afterwards, and on failure the evidence is kept in args.evidence."""
    faulthandler.enable()
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, _end_on_signal)
    if os.path.isdir(args.evidence):
        shutil.rmtree(args.evidence)
    scratch = tempfile.mkdtemp(prefix="journey-files-")
    try:
        with Desktop(args.evidence, keyring=True) as desktop:
            body(desktop, scratch)
    except AssertionError as error:  # DriveError is one
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS")
    return 0


def main(description, journey, cases=None):
    """A journey script's whole run: its command line (see journey_arguments), then
    journey(desktop, scratch folder, arguments) through run_journey; returns the exit code."""
    args = journey_arguments(description, cases)
    return run_journey(args, lambda d, scratch: journey(d, scratch, args))


# ------------------------------------------------------------------------------ message boxes
def check(condition, message):
    """Fails the journey with `message` unless `condition` holds."""
    if not condition:
        raise DriveError(message)


def answer_box(d, p, text, button, caption=None, timeout=None):
    """Waits for the box that says `text`, checks its caption when given, presses `button`."""
    box = d.message_box(p, text, timeout=timeout)
    if caption is not None and box.name != caption:
        raise DriveError(f"the box {text!r} has the caption {box.name!r}, not {caption!r}")
    d.click(d.find(box, "push button", button))
    d.wait_gone(box, what=f"the box {text!r} to close")
    return box


def answer_password(d, p, account_name, password):
    """The "Enter Password" box of an account: types the password and presses OK, or presses
    Cancel when password is None."""
    box = d.window(p, account_name, pred=lambda w: "Enter Password" in d.labels(w), timeout=60,
                   what=f"the password box of {account_name!r}")
    if password is None:
        d.click(d.find(box, "push button", "Cancel"))
    else:
        field = d.find(box, "password text")
        d.type_into(p, field, password, masked=True)
        d.click(d.find(box, "push button", "OK"))
    d.wait_gone(box, what="the password box to close")


# ------------------------------------------------------------------------------ options dialog
def options_dialog(d, p, timeout=None):
    return d.window(p, OPTIONS_DIALOG, role="dialog", timeout=timeout)


def open_tab(d, dialog, name):
    tab = d.find(dialog, "page tab", name)
    d.click(tab)
    wait_for(lambda: "selected" in d.states(tab) or "focused" in d.states(tab), d.timeout,
             f"the tab {name!r}")


def choose_in_list(d, p, combo, item_name):
    """Opens a drop-down list with the mouse and clicks one of its items."""
    d.click(combo)
    item = d.find(p.app, "list item", item_name)
    d.click(item)
    wait_for(lambda: combo.name == item_name, d.timeout, f"{item_name!r} chosen")


def combo_beside(d, dialog, label):
    """A drop-down list found by the label in front of it (its own name is its current item)."""
    for filler in d.find_all(dialog, "filler", "Account Details"):
        if label in d.labels(filler):
            return d.find(filler, "combo box")
    raise DriveError(f"no drop-down list beside {label!r}")


def create_custom_account(d, p, dialog, account, save=True):
    """On the Accounts page: the "Custom" service, filled in from `account` (name, username,
    password, save_password, host, port, path, and optionally title/mood affixes), then Save
    (unless `save` is false: the details are left typed in, not saved)."""
    open_tab(d, dialog, "Accounts")
    choose_in_list(d, p, d.find(dialog, "combo box", "Create New Account:"), "Custom")
    details = d.find(dialog, "panel", "Account Details")
    wait_for(lambda: d.is_enabled(details), d.timeout, "the account details to be enabled")
    d.type_into(p, d.find(details, "text", "Name"), account["name"])
    d.type_into(p, d.find(details, "text", "Username"), account["username"])
    d.type_into(p, d.find(details, "password text", "Password"), account["password"], masked=True)
    d.check(p, d.find(details, "check box", "Save Password"), account.get("save_password", True))
    d.type_into(p, d.find(details, "text", "Host"), account["host"])
    d.type_into(p, d.find(details, "spin button", "Port"), str(account["port"]))
    d.type_into(p, d.find(details, "text", "Path"), account["path"])
    if "title" in account:
        d.check(p, d.find(details, "check box", "Title Support"), True)
        d.type_into(p, d.find(details, "text", "Title Prefix"), account["title"][0])
        d.type_into(p, d.find(details, "text", "Title Suffix"), account["title"][1])
    if "mood" in account:
        level, prefix, suffix = account["mood"]
        choose_in_list(d, p, combo_beside(d, details, "Mood"), level)
        d.type_into(p, d.find(details, "text", "Mood Prefix"), prefix)
        d.type_into(p, d.find(details, "text", "Mood Suffix"), suffix)
    if not save:
        return
    d.click(d.find(details, "push button", "Save"))
    accounts = d.find(dialog, "list", "Accounts")
    d.find(accounts, "list item", account["name"])


def add_address(d, p, dialog, name, live_journal="", modblog="", url=""):
    """On the Address Book page: New, the four fields, Save."""
    open_tab(d, dialog, "Address Book")
    d.click(d.find(dialog, "push button", "New"))
    name_field = d.find(dialog, "text", "Name")
    wait_for(lambda: d.text(name_field) == "New User", d.timeout, "the new entry")
    d.type_into(p, name_field, name)
    for label, value in (("LiveJournal", live_journal), ("Modblog", modblog), ("URL", url)):
        if value:
            d.type_into(p, d.find(dialog, "text", label), value)
    d.click(d.find(dialog, "push button", "Save"))
    d.find(d.find(dialog, "list", "Address Book"), "list item", name)


def close_options(d, p, dialog, button="OK"):
    d.click(d.find(dialog, "push button", button))
    d.wait_gone(dialog, what="the options dialog to close")


# ------------------------------------------------------------------------------ main window
def main_window(d, p, timeout=None):
    return d.window(p, MAIN_WINDOW, role="frame", timeout=timeout)


def status_line(d, window):
    """What the status line says: its panel is named "Status" and says it in its description."""
    return d.find(d.find(window, "status bar"), "label", "Status").description


def wait_status(d, window, text, timeout=None):
    return wait_for(lambda: status_line(d, window) == text, timeout or d.timeout,
                    f"the status line to say {text!r}")


def write_entry(d, p, window, title=None, mood=None, body=None):
    if title is not None:
        d.type_into(p, d.find(window, "text", "Title"), title)
    if mood is not None:
        d.type_into(p, d.find(d.find(window, "combo box", "Mood"), "text"), mood)
    if body is not None:
        editor = d.find(window, "text", "Blog")
        d.click(editor)
        d.type(p, body)


def type_date_time(d, p, field, when):
    """Types `when` (a datetime) into a "yyyy-MM-dd HH:mm" date field: the year selected, then
    the digits only, since the field moves on to the next part by itself once one is full (a
    separator typed then would skip a part)."""
    d.click(field)
    d.key(p, "Home", *["shift+Right"] * 4)
    d.type(p, when.strftime("%Y%m%d%H%M"))
    shown = when.strftime("%Y-%m-%d %H:%M")
    wait_for(lambda: d.text(field) == shown, d.timeout, f"{shown!r} typed into {field.name!r}")


def menu_exit(d, p):
    d.menu(p, "Blog", "Exit")


def give_passwords(d, p, passwords):
    """Tools > Accounts: each account's password typed in and kept, so that no box asks for it."""
    d.menu(p, "Tools", "Accounts")
    dialog = options_dialog(d, p)
    for name, password in passwords.items():
        d.click(d.find(d.find(dialog, "list", "Accounts"), "list item", name))
        details = d.find(dialog, "panel", "Account Details")
        wait_for(lambda: d.is_enabled(details) and d.text(d.find(details, "text", "Name")) == name, d.timeout,
                 f"{name}'s details")
        d.type_into(p, d.find(details, "password text", "Password"), password, masked=True)
        d.check(p, d.find(details, "check box", "Save Password"), True)
        d.click(d.find(details, "push button", "Save"))
    close_options(d, p, dialog)
