#!/usr/bin/python3
"""A user with a WordPress blog (tests/peers/wordpress.py) creates a Custom account, which starts on
the Blogger interface, and pastes the endpoint's own address into Find from Address: host, port,
path and the WordPress interface are filled in, and the page says which interface it found. Check
asks the endpoint, and the box names the three interfaces it offers and the one the account uses.
Save keeps the account; OK closes the dialog and the program goes on running."""

import os
import sys

from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check
from wordpresspeer import WordPressPeer

FOUND = "Found the WordPress interface; Save keeps it"


def find_interface(d, scratch, args):
    wordpress = WordPressPeer(d, args.peers, os.path.join(scratch, "wordpress"))
    endpoint = f"http://127.0.0.1:{wordpress.port}/xmlrpc.php"
    folder = ProgramFolder(args.program, scratch)

    p = folder.launch(d, name="program")
    dialog = steps.options_dialog(d, p, timeout=30)
    steps.open_tab(d, dialog, "Accounts")
    steps.choose_in_list(d, p, d.find(dialog, "combo box", "Create New Account:"), "Custom")
    details = d.find(dialog, "panel", "Account Details")
    wait_for(lambda: d.is_enabled(details), d.timeout, "the account details to be enabled")
    # A drop-down list is named by its current item.
    d.find(details, "combo box", "Blogger")

    d.click(d.find(details, "push button", "Find from Address"))
    box = d.window(p, "Find from Address", timeout=30, what="the box asking for the address")
    d.type_into(p, d.find(box, "text"), endpoint)
    d.click(d.find(box, "push button", "OK"))
    d.wait_gone(box, what="the address box to close")
    d.find(details, "label", FOUND, timeout=60)
    d.screenshot(os.path.join(args.evidence, "found.png"))
    host, path = d.find(details, "text", "Host"), d.find(details, "text", "Path")
    check(d.text(host) == "127.0.0.1", f"the host is {d.text(host)!r}")
    check(d.text(path) == "/xmlrpc.php", f"the path is {d.text(path)!r}")
    port = d.text(d.find(details, "spin button", "Port"))
    check(port == str(wordpress.port), f"the port is {port!r}")
    d.find(details, "combo box", "WordPress")

    d.click(d.find(details, "push button", "Check"))
    steps.answer_box(d, p, f"{endpoint} offers the Blogger, MetaWeblog, WordPress interfaces. "
                     "This account uses the WordPress interface.", "OK", caption="Check", timeout=60)

    d.type_into(p, d.find(details, "text", "Name"), "My Blog")
    d.type_into(p, d.find(details, "text", "Username"), "writer")
    d.click(d.find(details, "push button", "Save"))
    d.find(d.find(dialog, "list", "Accounts"), "list item", "My Blog")
    d.find(details, "combo box", "WordPress")
    steps.close_options(d, p, dialog)
    steps.main_window(d, p)
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, find_interface))
