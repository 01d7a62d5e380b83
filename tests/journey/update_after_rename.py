#!/usr/bin/python3
"""An entry posted to a blog, its account renamed in Tools > Accounts, the entry changed and its
copy updated: Blog > Update Posted Copies lists the copy under the account's new name, Update
reaches the blog, and the blog then holds the changed text."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

USERS = {"kim": {"password": "kim secret", "blogs": [{"blogid": 4, "blogName": "Notes", "url": "http://127.0.0.1/n/"}]}}
FIRST = "Written before the rename"
CHANGED = "Changed after the rename"


def rename_account(d, p, old, new, password):
    """Tools > Accounts: the account's name changed (its password typed again), saved."""
    d.menu(p, "Tools", "Accounts")
    dialog = steps.options_dialog(d, p)
    d.click(d.find(d.find(dialog, "list", "Accounts"), "list item", old))
    details = d.find(dialog, "panel", "Account Details")
    wait_for(lambda: d.is_enabled(details) and d.text(d.find(details, "text", "Name")) == old, d.timeout,
             f"{old}'s details")
    d.type_into(p, d.find(details, "text", "Name"), new)
    d.type_into(p, d.find(details, "password text", "Password"), password, masked=True)
    d.click(d.find(details, "push button", "Save"))
    d.find(d.find(dialog, "list", "Accounts"), "list item", new)
    steps.close_options(d, p, dialog)


def update_after_rename(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch + "/blog", USERS)
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        {"name": "WordPress", "host": "127.0.0.1", "port": server.port, "path": server.path, "username": "kim"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"WordPress": USERS["kim"]["password"]})
    steps.write_entry(d, p, window, body=FIRST)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == FIRST, d.timeout, "the body to be typed")

    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, steps.POST_DIALOG, timeout=60, what="the post dialog")
    d.check(p, d.find(dialog, "table cell", "Notes"), True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, "Blogs Posted\n\nNotes in WordPress: posted as a draft", "OK", timeout=60)
    posts = wait_for(lambda: server.held_posts(), d.timeout, "the post to be stored")
    check(len(posts) == 1 and FIRST in posts[0]["content"], f"the server holds {posts!r}")

    rename_account(d, p, "WordPress", "My WordPress", USERS["kim"]["password"])

    d.click(editor)
    d.key(p, "ctrl+a")
    d.type(p, CHANGED)
    wait_for(lambda: d.text(editor) == CHANGED, d.timeout, "the changed body")
    d.menu(p, "Blog", "Update Posted Copies...")
    dialog = d.window(p, "Update Posted Copies", timeout=30, what="the copies dialog")
    d.find(dialog, "table cell", "Notes")
    d.find(dialog, "table cell", "My WordPress")
    d.click(d.find(dialog, "push button", "Update"))
    d.wait_gone(dialog, what="the copies dialog to close")
    steps.answer_box(d, p, "Copies Updated\n\nNotes in My WordPress: updated", "OK", caption="Copies Updated",
                     timeout=60)

    edits = server.wait_for_calls("blogger.editPost", 1)
    check(len(edits) == 1 and edits[0][1][1] == posts[0]["postid"], f"the update went to {edits!r}")
    stored = wait_for(lambda: [post for post in server.held_posts() if post["edits"] == 1], d.timeout,
                      "the edit to be stored")
    check(len(stored) == 1 and CHANGED in stored[0]["content"] and FIRST not in stored[0]["content"],
          f"the server holds {stored!r}")
    check(stored[0]["publish"] is False, "the draft was published by the update")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, update_after_rename))
