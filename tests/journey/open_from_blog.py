#!/usr/bin/python3
"""A post written elsewhere, fixed from the program: Blog > Open from Blog... fetches the blogs of a
MetaWeblog account and lists the blog's recent posts, newest first; the person picks the older one
with the mouse and presses Open. The editor holds its title and text, the entry fields band shows
its categories and tags, and Update Posted Copies sends the fixed title to that same post with
metaWeblog.editPost."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

PASSWORD = "kept secret"
OLDER = {"blogid": 4, "title": "Harbour dya", "content": "Boats and sea", "categories": ["Travel"],
         "tags": ["boats", "summer"], "date": "20260301T10:00:00"}
NEWER = {"blogid": 4, "title": "Market morning", "content": "Bread", "publish": False}
KIM = {"password": PASSWORD, "blogs": [{"blogid": 4, "blogName": "Harbour", "url": "http://127.0.0.1/h/"}],
       "posts": [OLDER, NEWER]}
FIXED = "Harbour day"


def open_from_blog(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch + "/server", {"kim": KIM})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([{"name": "Kim", "host": "127.0.0.1", "port": server.port, "path": server.path,
                                 "username": "kim", "interface": "metaweblog"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"Kim": PASSWORD})

    d.menu(p, "Blog", "Open from Blog...")
    dialog = d.window(p, "Open from Blog", timeout=60, what="the Open from Blog dialog")
    d.find(dialog, "combo box", "Harbour in Kim")
    d.find(dialog, "table cell", "Market morning")
    d.find(dialog, "table cell", "draft")
    d.click(d.find(dialog, "table cell", OLDER["title"]))
    d.click(d.find(dialog, "push button", "Open"))
    d.wait_gone(dialog, what="the Open from Blog dialog to close")
    check(server.calls("metaWeblog.getRecentPosts"), "the blog's posts were not asked for")

    title = d.find(window, "text", "Title")
    wait_for(lambda: d.text(title) == OLDER["title"], d.timeout, "the post's title in the editor")
    check(d.text(d.find(window, "text", "Blog")) == OLDER["content"], "the editor lacks the post's text")
    check(d.text(d.find(window, "text", "Categories")) == "Travel", "the band lacks the post's categories")
    check(d.text(d.find(window, "text", "Tags")) == "boats, summer", "the band lacks the post's tags")

    # The title's typo is fixed and sent to the post the blog holds.
    d.type_into(p, title, FIXED)
    wait_for(lambda: d.text(title) == FIXED, d.timeout, "the fixed title")
    d.menu(p, "Blog", "Update Posted Copies...")
    copies = d.window(p, "Update Posted Copies", timeout=30, what="the copies dialog")
    d.find(copies, "table cell", "Harbour")
    d.click(d.find(copies, "push button", "Update"))
    d.wait_gone(copies, what="the copies dialog to close")
    steps.answer_box(d, p, "Copies Updated\n\nHarbour in Kim: updated", "OK", caption="Copies Updated", timeout=60)
    edits = server.wait_for_calls("metaWeblog.editPost", 1)
    params = edits[0][1]
    check(params[0] == "post-1", f"the update names the post {params[0]!r}")
    check(params[3].get("title") == FIXED, f"the update sends the title {params[3].get('title')!r}")
    held = [post for post in server.held_posts() if post["postid"] == "post-1"]
    check(held and held[0]["edits"] == 1 and held[0]["fields"]["title"] == FIXED,
          f"the blog holds {held!r}")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, open_from_blog))
