#!/usr/bin/python3
"""Post pressed in the "Post Blog" dialog with no blog checked: nothing goes to the server, a box
says that no blog was chosen, the status line says the same, and the entry stays, even with
"New Blog on Post" on."""

import sys

from blogpeer import BlogPeer
from programfolder import ProgramFolder
import steps
from steps import check

USER = "alice"
PASSWORD = "wonder land"
BLOGS = [{"blogid": 17, "blogName": "Alice & Friends", "url": "http://127.0.0.1/alice/"}]
TITLE = "Kept ☃"
BODY = "Still here after Post"


def post_nothing(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch, {USER: {"password": PASSWORD, "blogs": BLOGS}})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([{"name": "Alice", "host": "127.0.0.1", "port": server.port, "path": "/RPC2",
                                 "username": USER}], new_on_post=True)
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.write_entry(d, p, window, title=TITLE, body=BODY)

    d.click(d.find(window, "push button", "Post"))
    steps.answer_password(d, p, "Alice", PASSWORD)  # the password is not saved
    dialog = d.window(p, steps.POST_DIALOG, role="dialog", timeout=60)
    cells = [d.find(dialog, "table cell", "Alice"), d.find(dialog, "table cell", BLOGS[0]["blogName"])]
    check(not any(d.is_checked(c) for c in cells), "a blog was checked from the start")
    # The account has Title Support off: beside its blog the dialog says that the title stays behind.
    d.find(dialog, "table cell", "the title is not sent")
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")

    steps.answer_box(d, p, "No blog was chosen, so nothing was posted.", "OK", caption="Nothing posted",
                     timeout=30)
    steps.wait_status(d, window, "No blog chosen: nothing was posted")
    check(d.text(d.find(window, "text", "Title")) == TITLE, "the title was cleared")
    check(d.text(d.find(window, "text", "Blog")) == BODY, "the body was cleared")
    methods = [r[0] for r in server.requests()]
    check(methods == ["blogger.getUsersBlogs"], f"the server received {methods}")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, post_nothing))
