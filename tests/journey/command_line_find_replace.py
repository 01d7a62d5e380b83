#!/usr/bin/python3
"""A draft named on the command line is open when the window comes up, its name in the title.
Ctrl+H, typed from the keyboard, replaces a word everywhere in the entry; the title marks the
entry as changed, the status line says how many were replaced, and the post that follows carries
the new word to the blog server. The editor's zoom, changed with Ctrl++ and Ctrl+-, is kept."""

import os
import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

USER = "walker"
PASSWORD = "long walk"
BLOGS = [{"blogid": 4, "blogName": "Walks", "url": "http://127.0.0.1/walks/"}]
TITLE = "Sunday walk"
BODY = "The cat sat by the gate.\r\nA second cat, and a catalogue."
REPLACED = "The dog sat by the gate.\r\nA second dog, and a catalogue."


def command_line_find_replace(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch, {USER: {"password": PASSWORD, "blogs": BLOGS}})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([{"name": "Walker", "host": "127.0.0.1", "port": server.port, "path": "/RPC2",
                                 "username": USER}])
    with open(os.path.join(folder.work, "notes.blog"), "wb") as f:
        f.write(f"{TITLE}\r\n\r\n\r\n{BODY}".encode())

    # Named relative to the current folder, as a shell would pass it.
    p = d.launch([folder.program, "notes.blog"], cwd=folder.work, env={"QTWEBENGINE_DISABLE_SANDBOX": "1"})
    window = d.window(p, "notes.blog — Quillstep", role="frame", what="the window titled by the draft")
    editor = d.find(window, "text", "Blog")
    check(d.text(editor).replace("\n", "\r\n").replace("\r\r", "\r") == BODY, f"the editor holds {d.text(editor)!r}")
    check(d.text(d.find(window, "text", "Title")) == TITLE, "the draft's title is not shown")

    # Ctrl+H in the editor; the Find field has the focus, Tab goes on to the replacement.
    d.click(editor)
    d.key(p, "ctrl+h")
    dialog = d.window(p, "Find and Replace", role="dialog", what="the Find and Replace window")
    find = d.find(dialog, "text", "Find")
    wait_for(lambda: "focused" in d.states(find), d.timeout, "the Find field to have the focus")
    d.type(p, "cat")
    d.key(p, "Tab")
    d.type(p, "dog")
    d.find(dialog, "check box", "Whole word")
    d.key(p, "alt+o")  # whole word: "catalogue" stays
    wait_for(lambda: d.is_checked(d.find(dialog, "check box", "Whole word")), d.timeout, "Whole word to be on")
    d.key(p, "alt+a")  # Replace All
    steps.wait_status(d, window, 'Replaced 2 matches of "cat"')
    d.key(p, "Escape")
    d.wait_gone(dialog, what="the Find and Replace window to close")
    wait_for(lambda: window.name == "notes.blog* — Quillstep", d.timeout, "the title to mark the change")
    check(d.text(editor).replace("\n", "\r\n").replace("\r\r", "\r") == REPLACED,
          f"the editor holds {d.text(editor)!r}")

    # Ctrl++ twice and Ctrl+- once, back in the main window: the editor one step larger, kept for
    # the next start.
    d.key(p, "ctrl+plus", "ctrl+plus", "ctrl+minus")

    d.click(d.find(window, "push button", "Post"))
    steps.answer_password(d, p, "Walker", PASSWORD)
    dialog = d.window(p, steps.POST_DIALOG, role="dialog", timeout=60)
    d.check(p, d.find(dialog, "table cell", BLOGS[0]["blogName"]), True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, "Blogs Posted\n\nWalks in Walker: posted as a draft", "OK", timeout=60)
    posts = wait_for(lambda: server.held_posts(), d.timeout, "the post at the server")
    check(len(posts) == 1, f"the server holds {posts!r}")
    # The account sends no title; the body follows the line it would take.
    content = posts[0]["content"].replace("\r\n", "\n")
    check(content == "\n" + REPLACED.replace("\r\n", "\n"), f"the server received {content!r}")

    # Every blog has the entry as it is: Exit asks nothing.
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")
    config = folder.read("quillstep.xml")
    draft = os.path.join(folder.work, "notes.blog").encode()
    check(b"<recentdrafts>\r\n<draft>" + draft + b"</draft>\r\n</recentdrafts>" in config,
          "the draft is not among the recent drafts")
    check(b'<editor zoom="1"/>' in config, "the editor's zoom was not kept")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, command_line_find_replace))
