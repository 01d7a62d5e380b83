#!/usr/bin/python3
"""Ending the program with a changed entry asks first, whichever way the person ends it:
Blog > Exit, the window's close button (a close request from the window system, as a window
manager sends it) or Alt+F4 under a window manager. Cancel keeps the program running with the
entry as it was; No ends it.

Cases: menu, close-button, alt-f4."""

import sys

from programfolder import ProgramFolder
import steps
from steps import check

CASES = ("menu", "close-button", "alt-f4")
TITLE = "Half a thought"
BODY = "Not saved anywhere yet: Grüße"


def ask_to_end(d, p, case):
    if case == "menu":
        steps.menu_exit(d, p)
    elif case == "close-button":
        d.ask_to_close(p, steps.MAIN_WINDOW)
    else:
        d.click(d.find(steps.main_window(d, p), "text", "Title"))
        d.key(p, "alt+F4")


def exit_with_changed_entry(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    # An account, so that the first start goes straight to the entry; it is never called.
    folder.write_configuration([{"name": "Somewhere", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "nobody"}])
    if args.case == "alt-f4":
        # Alt+F4 belongs to the window manager, which turns it into a close request.
        window_manager = d.spawn("openbox", ["openbox", "--sm-disable"])
        d.wait_for_window_manager(window_manager)
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.write_entry(d, p, window, title=TITLE, body=BODY)

    ask_to_end(d, p, args.case)
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "Cancel", timeout=30)
    p.assert_running("the program to go on after Cancel")
    check(d.text(d.find(window, "text", "Title")) == TITLE, "Cancel lost the title")
    check(d.text(d.find(window, "text", "Blog")) == BODY, "Cancel lost the body")

    ask_to_end(d, p, args.case)
    box = d.message_box(p, steps.CHANGED_QUESTION, timeout=30)
    buttons = sorted(b.name for b in d.find_all(box, "push button"))
    check(buttons == ["Cancel", "No", "Yes"], f"the question offers {buttons}")
    d.click(d.find(box, "push button", "No"))
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, exit_with_changed_entry, CASES))
