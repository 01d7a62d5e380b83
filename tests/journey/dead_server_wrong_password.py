#!/usr/bin/python3
"""Three accounts: the first on a server that never answers, the second on the local blog server
with a blog whose name the server sends HTML-escaped, the third on the same server with a saved
password the server refuses. The person presses Post.

The blogs are asked for at the same time, so while the dead server still waits, the progress says
two of the three accounts have answered; Stop then ends only the dead server's call. The Blog
menu's "Post" submenu lists the blog of the answered account, its name decoded.

The dead server is then gone for good. Post again asks for the refused password, saying it was
refused; with the right one typed, one error box with the error icon names the dead server's
account and why ("could not connect to ..."), and the post dialog shows that account with the same
reason and no check box, beside the blogs of the other two. Both blogs get the entry."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from faultpeer import FaultPeer
from programfolder import ProgramFolder
import steps
from steps import check

ALICE = {"password": "through the glass",
         "blogs": [{"blogid": 17, "blogName": "Caf&eacute; &amp; Friends", "url": "http://127.0.0.1/alice/"}]}
BOB = {"password": "builder", "blogs": [{"blogid": 5, "blogName": "Bob's Log", "url": "http://127.0.0.1/bob/"}]}
ALICE_BLOG = "Café & Friends"  # as the program shows it
BOB_BLOG = "Bob's Log"
REFUSED_PROMPT = "The server refused the last password of this account.\nEnter Password"
ERRORS_TEXT = "One or more errors occurred, please check the log window for details"
STOPPED_TEXT = "Getting the blogs was stopped; nothing was posted."
BODY = "Words for the blogs that answer"


def box_with_text(d, p, start, what, timeout=None):
    """The box whose text begins with `start`."""
    return d.window(p, pred=lambda w: w.getRoleName() in ("alert", "dialog") and any(
        label.name.startswith(start) for label in d.find_all(w, "label")), timeout=timeout, what=what)


def post_submenu_names(d, p):
    post = d.menu(p, "Blog", "Post")
    submenu = d.find(post, "popup menu")
    names = sorted(item.name for item in wait_for(lambda: d.find_all(submenu, "menu item"), d.timeout,
                                                   "the blog items of Blog > Post"))
    while d.find_all(p.app, "popup menu"):
        before = len(d.find_all(p.app, "popup menu"))
        d.xdotool("key", "Escape")
        wait_for(lambda: len(d.find_all(p.app, "popup menu")) < before, d.timeout, "a menu to close")
    return names


def dead_server_wrong_password(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch, {"alice": ALICE, "bob": BOB})
    dead = FaultPeer(d, args.peers, "silent")
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        {"name": "Dead", "host": "127.0.0.1", "port": dead.port, "path": dead.path, "username": "gone"},
        {"name": "Alice", "host": "127.0.0.1", "port": server.port, "path": server.path, "username": "alice"},
        {"name": "Bob", "host": "127.0.0.1", "port": server.port, "path": server.path, "username": "bob"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"Dead": "anything", "Alice": ALICE["password"], "Bob": "not the one"})
    steps.write_entry(d, p, window, body=BODY)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == BODY, d.timeout, "the body to be typed")

    # The two working accounts answer while the dead server still waits; Stop ends only its call.
    d.click(d.find(window, "push button", "Post"))
    d.find(window, "label", "Getting blogs: 2 of 3 accounts answered", timeout=30)
    d.click(d.find(window, "push button", "Stop"))
    stopped = f"{STOPPED_TEXT}\n\nDead: getting the blogs was stopped\nBob: the server refused the user name or password"
    steps.answer_box(d, p, stopped, "OK", caption="Stopped", timeout=30)
    p.assert_running("the Stop during discovery")
    check(post_submenu_names(d, p) == [ALICE_BLOG], "Blog > Post does not list only Alice's blog")

    # The dead server goes for good; the next Post asks again for the refused password.
    dead.process.kill()
    dead.process.wait(10)
    d.click(d.find(window, "push button", "Post"))
    password_box = d.window(p, "Bob", pred=lambda w: REFUSED_PROMPT in d.labels(w), timeout=30,
                            what="the password box that says the last one was refused")
    d.type_into(p, d.find(password_box, "password text"), BOB["password"], masked=True)
    d.click(d.find(password_box, "push button", "OK"))
    d.wait_gone(password_box, what="the password box to close")

    reason = f"could not connect to 127.0.0.1:{dead.port}"
    errors = box_with_text(d, p, ERRORS_TEXT, "the error box of the discovery", timeout=60)
    check(errors.name == "An error occurred", f"the error box has the caption {errors.name!r}")
    check(errors.getRoleName() == "alert", f"the error box is a {errors.getRoleName()!r}")
    text = next(label.name for label in d.find_all(errors, "label") if label.name.startswith(ERRORS_TEXT))
    check(text == f"{ERRORS_TEXT}\n\nDead: {reason}", f"the error box says {text!r}")
    d.click(d.find(errors, "push button", "OK"))
    d.wait_gone(errors, what="the error box to close")

    dialog = d.window(p, steps.POST_DIALOG, timeout=30, what="the post dialog")
    dead_node = d.find(dialog, "table cell", f"Dead: {reason}")
    check("checkable" not in d.states(dead_node), f"the failed account can be checked: {d.states(dead_node)}")
    d.check(p, d.find(dialog, "table cell", ALICE_BLOG), True)
    d.check(p, d.find(dialog, "table cell", BOB_BLOG), True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, f"Blogs Posted\n\n{ALICE_BLOG} in Alice: posted as a draft\n"
                     f"{BOB_BLOG} in Bob: posted as a draft", "OK", caption="Blogs Posted", timeout=30)
    posts = server.wait_for_calls("blogger.newPost", 2)
    check(sorted(params[2] for _, params, _ in posts) == ["alice", "bob"], "the blogs did not both get the entry")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, dead_server_wrong_password))
