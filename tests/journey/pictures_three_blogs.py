#!/usr/bin/python3
"""Three pictures of the disk in one entry, posted in one action to two real WordPress blogs
(tests/peers/wordpress.py, WordPress-interface accounts) and a blog of the local blog server on a
MetaWeblog-interface account. The pictures are put in with Format > Image, their file addresses
typed into the dialog. Each blog receives each picture once before its post, and the post it
stores shows them from that blog's own address (WordPress: files in its uploads folder, each an
attachment). The editor keeps the file addresses. A word is then fixed, and Update Posted Copies
brings the change to all three without uploading anything again."""

import hashlib
import os
import sys
import urllib.parse

from blogpeer import BlogPeer
from clipboard import png_bytes
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check
from wordpresspeer import PASSWORD, WordPressPeer

HARBOUR = "Harbour Days"
MOUNTAIN = "Mountain Log"
NOTES = {"blogid": 12, "blogName": "Pocket Notes", "url": "http://127.0.0.1/pocket/"}
NOTES_LOGIN = ("pocket", "pocket secret")
PICTURES = [("boats at dawn.png", (30, 120, 200)), ("hills.png", (40, 160, 60)), ("sunset.png", (220, 90, 30))]


def file_address(path):
    return "file://" + urllib.parse.quote(path)


def insert_picture(d, p, window, address):
    d.menu(p, "Format", "Image")
    dialog = d.window(p, "Insert Image", role="dialog", timeout=30)
    d.type_into(p, d.find(dialog, "text", "Image URL:"), address)
    d.click(d.find(dialog, "push button", "Insert"))
    d.wait_gone(dialog, what="the Image dialog to close")


def attachments(blog):
    """WordPress's attachments: (guid, mime type), oldest first."""
    return blog.query("SELECT guid, post_mime_type FROM wp_posts WHERE post_type = 'attachment' ORDER BY ID")


def pictures_three_blogs(d, scratch, args):
    harbour = WordPressPeer(d, args.peers, os.path.join(scratch, "harbour"), title=HARBOUR)
    mountain = WordPressPeer(d, args.peers, os.path.join(scratch, "mountain"), title=MOUNTAIN)
    notes = BlogPeer(d, args.peers, os.path.join(scratch, "notes"),
                     {NOTES_LOGIN[0]: {"password": NOTES_LOGIN[1], "blogs": [NOTES]}})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        harbour.account("Harbour"),
        mountain.account("Mountain"),
        {"name": "Notes", "host": "127.0.0.1", "port": notes.port, "path": notes.path,
         "username": NOTES_LOGIN[0], "interface": "metaweblog"}])

    photos = []
    for name, colour in PICTURES:
        path = os.path.join(scratch, name)
        with open(path, "wb") as f:
            f.write(png_bytes(64, 48, colour))
        photos.append(path)
    hashes = []
    for path in photos:
        with open(path, "rb") as f:
            hashes.append(hashlib.sha256(f.read()).hexdigest())

    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"Harbour": PASSWORD, "Mountain": PASSWORD, "Notes": NOTES_LOGIN[1]})
    steps.write_entry(d, p, window, title="Three photos", body="Photos: ")
    editor = d.find(window, "text", "Blog")
    tags = [f'<img src="{file_address(path)}" alt="">' for path in photos]
    for path in photos:
        insert_picture(d, p, window, file_address(path))
    body = "Photos: " + "".join(tags)
    wait_for(lambda: d.text(editor) == body, d.timeout, "the editor to show the three <img>")

    d.click(d.find(window, "push button", "Post and Publish"))
    dialog = d.window(p, steps.POST_DIALOG, timeout=60, what="the post dialog")
    for blog in (HARBOUR, MOUNTAIN, NOTES["blogName"]):
        d.check(p, d.find(dialog, "table cell", blog), True)
    d.screenshot(os.path.join(args.evidence, "post-dialog.png"))
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, f"Blogs Posted\n\n{HARBOUR} in Harbour: published\n{MOUNTAIN} in Mountain: published\n"
                     f"{NOTES['blogName']} in Notes: published", "OK", caption="Blogs Posted", timeout=90)

    # Each WordPress blog: three attachments, their files in its own uploads folder, and the post
    # showing them from its own address, in the entry's order.
    urls = {}
    for blog in (harbour, mountain):
        held = attachments(blog)
        check(len(held) == 3 and all(mime == "image/png" for _, mime in held), f"{blog.endpoint} holds {held!r}")
        base = f"http://127.0.0.1:{blog.port}/wp-content/uploads/"
        for (url, _), path in zip(held, photos):
            check(url.startswith(base), f"{blog.endpoint} serves a picture from {url}")
            stored = os.path.join(blog.folder, "www", "wp-content", "uploads", url[len(base):])
            with open(stored, "rb") as f, open(path, "rb") as g:
                check(f.read() == g.read(), f"{stored} is not the picture {path}")
        urls[blog] = [url for url, _ in held]
        posts = blog.posts()
        check(len(posts) == 1, f"{blog.endpoint} holds posts {posts!r}")
        wanted = "Photos: " + "".join(f'<img src="{url}" alt="">' for url in urls[blog])
        check(posts[0][1] == wanted, f"{blog.endpoint} stores {posts[0][1]!r}")

    # The local blog: one upload of each picture, its post showing them from its own address.
    uploads = notes.calls("metaWeblog.newMediaObject")
    check([params[3]["name"] for _, params, _ in uploads] == [os.path.basename(path) for path in photos],
          f"the local blog received {[params[3]['name'] for _, params, _ in uploads]!r}")
    check([hashlib.sha256(params[3]["bits"].data).hexdigest() for _, params, _ in uploads] == hashes,
          "the local blog received other bytes than the pictures'")
    held = notes.held_posts()
    check(len(held) == 1, f"the local blog holds {held!r}")
    description = held[0]["fields"]["description"]
    check("file:" not in description and description.count(f"http://127.0.0.1:{notes.port}/media/") == 3,
          f"the local blog stores {description!r}")
    # The editor keeps the pictures of the disk.
    check(d.text(editor) == body, f"the editor shows {d.text(editor)!r}")

    # A word fixed; the update reaches all three and uploads nothing.
    d.click(editor)
    d.key(p, "ctrl+Home")
    d.type(p, "My ")
    wait_for(lambda: d.text(editor) == "My " + body, d.timeout, "the fixed body")
    d.menu(p, "Blog", "Update Posted Copies...")
    dialog = d.window(p, "Update Posted Copies", timeout=30, what="the copies dialog")
    d.click(d.find(dialog, "push button", "Update"))
    d.wait_gone(dialog, what="the copies dialog to close")
    steps.answer_box(d, p, f"Copies Updated\n\n{HARBOUR} in Harbour: updated\n{MOUNTAIN} in Mountain: updated\n"
                     f"{NOTES['blogName']} in Notes: updated", "OK", caption="Copies Updated", timeout=90)
    for blog in (harbour, mountain):
        check(len(attachments(blog)) == 3, f"after the update {blog.endpoint} holds {attachments(blog)!r}")
        wanted = "My Photos: " + "".join(f'<img src="{url}" alt="">' for url in urls[blog])
        check(blog.posts()[0][1] == wanted, f"after the update {blog.endpoint} stores {blog.posts()[0][1]!r}")
    check(len(notes.calls("metaWeblog.newMediaObject")) == 3, "the update uploaded to the local blog again")
    notes.wait_for_calls("metaWeblog.editPost", 1)
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, pictures_three_blogs))
