#!/usr/bin/python3
"""An entry written in Markdown: Format > Markdown, then a paragraph, a table and a cut typed into
the editor. The Preview tab shows it as HTML; Post sends it to a MetaWeblog blog and a WordPress
blog, and both hold the same HTML, split at the cut each in its own way. The draft saved after it
keeps the Markdown as typed and its format."""

import os
import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

PASSWORD = "pw"
LEE = {"password": PASSWORD, "blogs": [{"blogid": 5, "blogName": "Words", "url": "http://127.0.0.1/w/"}]}
MAX = {"password": PASSWORD, "blogs": [{"blogid": 6, "blogName": "Pictures", "url": "http://127.0.0.1/p/"}]}
TITLE = "Harbour day"
BODY = "Boats & **sea**\n\n| boat | crew |\n|---|---|\n| Ada | 3 |\n\n<cut text=\"More\">\nThe *rest*\n</cut>"
BEFORE = ("<p>Boats &amp; <strong>sea</strong></p>\n<table>\n<thead>\n<tr>\n<th>boat</th>\n<th>crew</th>\n"
          "</tr>\n</thead>\n<tbody>\n<tr>\n<td>Ada</td>\n<td>3</td>\n</tr>\n</tbody>\n</table>\n")
MORE = "\n<p>The <em>rest</em></p>\n\n"
POSTED = "Blogs Posted\n\nWords in Lee: posted as a draft\nPictures in Max: posted as a draft"


def markdown_two_blogs(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch + "/server", {"lee": LEE, "max": MAX})
    folder = ProgramFolder(args.program, scratch)
    account = {"host": "127.0.0.1", "port": server.port, "path": server.path}
    folder.write_configuration([dict(account, name="Lee", username="lee", interface="metaweblog"),
                                dict(account, name="Max", username="max", interface="wordpress")])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"Lee": PASSWORD, "Max": PASSWORD})

    d.menu(p, "Format", "Markdown")
    steps.write_entry(d, p, window, title=TITLE, body=BODY)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor).replace("\r\n", "\n") == BODY, d.timeout, "the body to be typed")

    # The preview page is the HTML the Markdown stands for.
    d.click(d.find(window, "page tab", "Preview"))
    page_file = folder.path("preview.html")
    wait_for(lambda: os.path.exists(page_file), d.timeout, "the preview page to be written")
    with open(page_file, encoding="utf-8") as f:
        page = f.read()
    check(BEFORE in page and "<p>The <em>rest</em></p>" in page, f"the preview page is {page!r}")
    d.click(d.find(window, "page tab", "Blog Entry"))

    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, steps.POST_DIALOG, timeout=60, what="the post dialog")
    for blog in ("Words", "Pictures"):
        d.check(p, d.find(dialog, "table cell", blog), True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, POSTED, "OK", timeout=60)

    posts = wait_for(lambda: len(server.held_posts()) >= 2 and server.held_posts(), d.timeout,
                     "both copies at the server")
    by_blog = {post["blogid"]: post["fields"] for post in posts}
    check(by_blog["5"].get("description") == BEFORE and by_blog["5"].get("mt_text_more") == MORE,
          f"the MetaWeblog blog holds {by_blog['5']!r}")
    check(by_blog["6"].get("post_content") == BEFORE + "<!--more More-->" + MORE,
          f"the WordPress blog holds {by_blog['6']!r}")

    # Save As: the draft keeps the Markdown as typed, with its format after it.
    d.menu(p, "Blog", "Save As...")
    save = d.window(p, role="dialog", timeout=30, what="the save dialog")
    d.key(p, "Return")
    d.wait_gone(save, what="the save dialog to close")
    draft = os.path.join(folder.work, "draft.blog")
    wait_for(lambda: os.path.exists(draft), d.timeout, "the draft to be written")
    with open(draft, "rb") as f:
        written = f.read()
    expected = (f"{TITLE}\r\n\r\n\r\n" + BODY.replace("\n", "\r\n") +
                "\r\n<!-- quillstep entry fields\r\nformat: markdown\r\n-->\r\n").encode()
    check(written == expected, f"the draft holds {written!r}")

    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, markdown_two_blogs))
