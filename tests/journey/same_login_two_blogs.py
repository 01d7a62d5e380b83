#!/usr/bin/python3
"""Two blogs on one host (two local blog servers on two ports) with the same user name and two
passwords, each saved: the first account is saved with Save, the second only typed in when OK
closes the options dialog. One entry is posted to both; after a restart a second entry goes to
both without a password being asked for, and each server holds both entries, sent with its own
password."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

USER = "writer"
ONE = {"password": "first secret", "blogs": [{"blogid": 3, "blogName": "Morning", "url": "http://127.0.0.1/m/"}]}
TWO = {"password": "second secret", "blogs": [{"blogid": "b-9", "blogName": "Evening", "url": "http://127.0.0.1/e/"}]}
FIRST_ENTRY = "The first entry for both"
SECOND_ENTRY = "The second entry after a restart"
POSTED = "Blogs Posted\n\nMorning in One: posted as a draft\nEvening in Two: posted as a draft"


def post_to_both(d, p, window, body):
    """The entry `body`, Post, both blogs checked, Post; no password box on the way."""
    steps.write_entry(d, p, window, body=body)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == body, d.timeout, "the body to be typed")
    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, pred=lambda w: w.name == steps.POST_DIALOG or "Enter Password" in d.labels(w),
                      timeout=60, what="the post dialog")
    check(dialog.name == steps.POST_DIALOG, f"a password was asked for: {d.labels(dialog)!r}")
    for blog in ("Morning", "Evening"):
        d.check(p, d.find(dialog, "table cell", blog), True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, POSTED, "OK", timeout=60)
    # "New Blog on Post" clears the entry, so Exit has nothing to ask.
    wait_for(lambda: d.text(editor) == "", d.timeout, "the entry to be cleared")


def same_login_two_blogs(d, scratch, args):
    one = BlogPeer(d, args.peers, scratch + "/one", {USER: ONE})
    two = BlogPeer(d, args.peers, scratch + "/two", {USER: TWO})
    folder = ProgramFolder(args.program, scratch)
    account = {"username": USER, "save_password": True, "host": "127.0.0.1", "path": "/RPC2"}

    # First start: the options dialog opens on the Accounts page. The second account is not
    # saved with Save: OK (pressed on another page) keeps what was typed.
    p = folder.launch(d, name="program-1")
    dialog = steps.options_dialog(d, p)
    steps.create_custom_account(d, p, dialog, dict(account, name="One", password=ONE["password"], port=one.port))
    steps.create_custom_account(d, p, dialog, dict(account, name="Two", password=TWO["password"], port=two.port),
                                save=False)
    steps.open_tab(d, dialog, "Options")
    d.check(p, d.find(dialog, "check box", "New Blog on Post"), True)
    steps.close_options(d, p, dialog)

    window = steps.main_window(d, p)
    post_to_both(d, p, window, FIRST_ENTRY)
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")
    config = folder.read("quillstep.xml")
    check(b"<name>Two</name>" in config, "the account typed before OK was not kept")
    check(ONE["password"].encode() not in config and TWO["password"].encode() not in config,
          "a password was written into the configuration file")

    # Second start: both passwords come from the keyring, each account its own.
    p = folder.launch(d, name="program-2")
    window = steps.main_window(d, p)
    post_to_both(d, p, window, SECOND_ENTRY)
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the second run ended with {code}")

    for server, login, blogid in ((one, ONE, "3"), (two, TWO, "b-9")):
        posts = wait_for(lambda: len(server.held_posts()) >= 2 and server.held_posts(), d.timeout,
                         "both entries at each server")
        check([(post["blogid"], post["user"]) for post in posts] == [(blogid, USER)] * 2,
              f"the server holds {posts!r}")
        check(FIRST_ENTRY in posts[0]["content"] and SECOND_ENTRY in posts[1]["content"],
              f"the server holds {[post['content'] for post in posts]!r}")
        passwords = [call[1][3] for call in server.calls("blogger.newPost")]
        check(passwords == [login["password"]] * 2, f"the posts were sent with the passwords {passwords!r}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, same_login_two_blogs))
