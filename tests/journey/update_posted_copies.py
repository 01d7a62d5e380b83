#!/usr/bin/python3
"""One entry posted to two blogs on two servers, a word fixed, and both copies updated at once:
Blog > Update Posted Copies lists both copies ticked, Update sends blogger.editPost to each server
with the post id it returned and the corrected text, and the closing box names both blogs."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

ONE = {"password": "first secret", "blogs": [{"blogid": 3, "blogName": "Morning", "url": "http://127.0.0.1/m/"}]}
TWO = {"password": "second secret", "blogs": [{"blogid": "b-9", "blogName": "Evening", "url": "http://127.0.0.1/e/"}]}
TYPO = "A quick borwn fox"
FIXED = "A quick brown fox"
UPDATED_TEXT = "Copies Updated\n\nMorning in One: updated\nEvening in Two: updated"


def post_to_both(d, p, window):
    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, steps.POST_DIALOG, timeout=60, what="the post dialog")
    for blog in ("Morning", "Evening"):
        d.check(p, d.find(dialog, "table cell", blog), True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, "Blogs Posted\n\nMorning in One: posted as a draft\nEvening in Two: posted as a draft",
                     "OK", timeout=60)


def update_posted_copies(d, scratch, args):
    one = BlogPeer(d, args.peers, scratch + "/one", {"one": ONE})
    two = BlogPeer(d, args.peers, scratch + "/two", {"two": TWO})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        {"name": "One", "host": "127.0.0.1", "port": one.port, "path": one.path, "username": "one"},
        {"name": "Two", "host": "127.0.0.1", "port": two.port, "path": two.path, "username": "two"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"One": ONE["password"], "Two": TWO["password"]})
    steps.write_entry(d, p, window, body=TYPO)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == TYPO, d.timeout, "the body to be typed")
    post_to_both(d, p, window)
    first_one = one.wait_for_calls("blogger.newPost", 1)[0]
    first_two = two.wait_for_calls("blogger.newPost", 1)[0]
    check(TYPO in first_one[1][4] and TYPO in first_two[1][4], "the first post did not carry the entry")

    # The word is fixed in place: the editor still holds the posted entry.
    d.click(editor)
    d.key(p, "ctrl+a")
    d.type(p, FIXED)
    wait_for(lambda: d.text(editor) == FIXED, d.timeout, "the fixed body")
    d.menu(p, "Blog", "Update Posted Copies...")
    dialog = d.window(p, "Update Posted Copies", timeout=30, what="the copies dialog")
    d.find(dialog, "table cell", "Morning")
    d.find(dialog, "table cell", "Evening")
    d.click(d.find(dialog, "push button", "Update"))
    d.wait_gone(dialog, what="the copies dialog to close")
    steps.answer_box(d, p, UPDATED_TEXT, "OK", caption="Copies Updated", timeout=60)

    for server in (one, two):
        edits = server.wait_for_calls("blogger.editPost", 1)
        check(len(edits) == 1, f"{len(edits)} editPost calls reached one server")
        params = edits[0][1]
        posted_id = params[1]
        check(posted_id.startswith("post-"), f"the update names the post {posted_id!r}")
        check(FIXED in params[4] and TYPO not in params[4], f"the update sends {params[4]!r}")
        check(params[5] is False, "the draft was published by the update")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, update_posted_copies))
