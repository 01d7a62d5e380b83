#!/usr/bin/python3
"""The entry is written from the keyboard alone: Tab goes from the title through the mood and the
music to the editor, Tab and Shift+Tab leave the editor again without typing into it, Ctrl+Tab
indents there, and Ctrl+Q ends the program, asking first about the changed entry."""

import sys

from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

TITLE = "Typed only"
MOOD = "Calm"
MUSIC = "Rain"
BODY = "no mouse"


def focused(d, node):
    return "focused" in d.states(node)


def keyboard_only(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    # An account, so that the first start goes straight to the entry; it is never called.
    folder.write_configuration([{"name": "Somewhere", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "nobody"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    title = d.find(window, "text", "Title")
    mood = d.find(d.find(window, "combo box", "Mood"), "text")
    music = d.find(window, "text", "Music")
    editor = d.find(window, "text", "Blog")

    d.click(title)
    d.type(p, TITLE)
    d.key(p, "Tab")
    wait_for(lambda: focused(d, mood), d.timeout, "Tab to go from the title to the mood")
    d.type(p, MOOD)
    d.key(p, "Tab")
    wait_for(lambda: focused(d, music), d.timeout, "Tab to go from the mood to the music")
    d.type(p, MUSIC)
    # The now-playing button stands between the music and the editor.
    d.key(p, "Tab", "Tab")
    wait_for(lambda: focused(d, editor), d.timeout, "Tab to reach the editor")
    d.type(p, BODY)

    d.key(p, "Tab")
    wait_for(lambda: not focused(d, editor), d.timeout, "Tab to leave the editor")
    d.key(p, "shift+Tab")
    wait_for(lambda: focused(d, editor), d.timeout, "Shift+Tab to come back to the editor")
    d.key(p, "shift+Tab")
    wait_for(lambda: not focused(d, editor), d.timeout, "Shift+Tab to leave the editor")
    check(d.text(editor) == BODY, f"Tab typed into the editor: {d.text(editor)!r}")

    d.key(p, "Tab")
    wait_for(lambda: focused(d, editor), d.timeout, "Tab to come back to the editor")
    d.key(p, "Home", "ctrl+Tab")
    wait_for(lambda: d.text(editor) == " " * 8 + BODY, d.timeout, "Ctrl+Tab to indent the line")
    check(d.text(title) == TITLE and d.text(mood) == MOOD and d.text(music) == MUSIC,
          "the fields lost what was typed")

    d.key(p, "ctrl+q")
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "No", timeout=30)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, keyboard_only))
