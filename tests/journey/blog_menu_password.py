#!/usr/bin/python3
"""The Blog menu's "Post" submenu fetches the blogs when it first opens. With two accounts, one
of them without a saved password, opening it after a restart asks for that password in the
middle of opening the menu. Whatever the person answers, the program stays alive, and the
submenu then lists the blogs of the accounts that answered.

Cases: ok (the right password), cancel (Cancel: that account is skipped, nothing is sent for it)."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

CASES = ("ok", "cancel")
ALICE = {"password": "through the glass", "blogs": [
    {"blogid": 17, "blogName": "Alice & Friends", "url": "http://127.0.0.1/alice/"},
    {"blogid": "notes-2", "blogName": "Notes ☃", "url": "http://127.0.0.1/notes/"}]}
BOB = {"password": "builder",
       "blogs": [{"blogid": 5, "blogName": "Bob's Log", "url": "http://127.0.0.1/bob/"}]}


def save_alices_password(d, p):
    """Tools > Accounts: Alice's password, kept with "Save Password"; Bob's stays unsaved."""
    window = steps.main_window(d, p)
    d.menu(p, "Tools", "Accounts")
    dialog = steps.options_dialog(d, p)
    d.click(d.find(d.find(dialog, "list", "Accounts"), "list item", "Alice"))
    details = d.find(dialog, "panel", "Account Details")
    wait_for(lambda: d.is_enabled(details) and d.text(d.find(details, "text", "Name")) == "Alice", d.timeout,
             "Alice's details")
    d.type_into(p, d.find(details, "password text", "Password"), ALICE["password"], masked=True)
    d.check(p, d.find(details, "check box", "Save Password"), True)
    d.click(d.find(details, "push button", "Save"))
    steps.close_options(d, p, dialog)
    return window


def open_post_submenu(d, p):
    """Opens Blog > Post with the mouse; returns the submenu."""
    post = d.menu(p, "Blog", "Post")
    return d.find(post, "popup menu")


def close_popups(d, p):
    """Escape until no popup menu of the program shows."""
    def open_menus():
        return len(d.find_all(p.app, "popup menu"))
    while open_menus():
        before = open_menus()
        d.xdotool("key", "Escape")
        wait_for(lambda: open_menus() < before, d.timeout, "a menu to close")


def blog_menu_asks_password(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch, {"alice": ALICE, "bob": BOB})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        {"name": "Alice", "host": "127.0.0.1", "port": server.port, "path": "/RPC2", "username": "alice"},
        {"name": "Bob", "host": "127.0.0.1", "port": server.port, "path": "/RPC2", "username": "bob"}])

    p = folder.launch(d, name="program-1")
    save_alices_password(d, p)
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the first run ended with {code}")
    check(not server.requests(), "the first run called the server")

    p = folder.launch(d, name="program-2")
    steps.main_window(d, p)
    d.menu(p, "Blog", "Post")
    if args.case == "ok":
        steps.answer_password(d, p, "Bob", BOB["password"])
    else:
        steps.answer_password(d, p, "Bob", None)
    expected_logins = [("alice", ALICE["password"])]
    if args.case == "ok":
        expected_logins.append(("bob", BOB["password"]))
    calls = server.wait_for_calls("blogger.getUsersBlogs", len(expected_logins))
    # The accounts are asked at the same time, so their calls may arrive in either order.
    logins = sorted(params[1:3] for _, params, _ in calls)
    check(logins == sorted(expected_logins), f"the server was asked with {logins}")
    p.assert_running("the program to go on after the password box")

    expected = [b["blogName"] for b in ALICE["blogs"]]
    if args.case == "ok":
        expected += [b["blogName"] for b in BOB["blogs"]]

    # The submenu the person was opening comes back, now listing the blogs.
    def reopened():
        for menu in d.find_all(p.app, "popup menu"):
            names = sorted(item.name for item in d.find_all(menu, "menu item"))
            if names == sorted(expected):
                return names
        return None
    wait_for(reopened, d.timeout, "the Post submenu to open again with the blogs")
    close_popups(d, p)
    p.assert_running("the menus to close")

    submenu = open_post_submenu(d, p)
    items = wait_for(lambda: d.find_all(submenu, "menu item"), d.timeout, "the blog items of Blog > Post")
    shown = sorted(item.name for item in items)
    check(shown == sorted(expected), f"Blog > Post lists {shown}, not {sorted(expected)}")
    close_popups(d, p)
    check(len(server.calls("blogger.getUsersBlogs")) == len(expected_logins),
          "opening the filled submenu asked the servers again")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, blog_menu_asks_password, CASES))
