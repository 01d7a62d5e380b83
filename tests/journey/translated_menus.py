#!/usr/bin/python3
"""The program started under a German locale shows its menus in German, Qt's own texts too; under
an English (C) locale the same menus show the English source texts."""

import sys

from desktop import _children
from programfolder import ProgramFolder
import steps
from steps import check

LOCALES = {
    "de": {"LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"},
    "en": {"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"},
}
# The menu bar's captions (in any order) and two commands of the Blog menu, as shown.
MENUS = {
    "de": {"Blog", "Bearbeiten", "Format", "Extras", "Hilfe"},
    "en": {"Blog", "Edit", "Format", "Tools", "Help"},
}
BLOG_COMMANDS = {
    "de": ["Öffnen …", "Speichern unter …", "Senden", "Verlauf …", "Beenden"],
    "en": ["Open...", "Save As...", "Post", "History...", "Exit"],
}


def translated_menus(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    # One account, so that the options dialog does not open at the start; nothing is posted.
    folder.write_configuration([{"name": "Alice", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "alice"}])
    p = folder.launch(d, env=LOCALES[args.case])
    window = steps.main_window(d, p)
    bar = d.find(window, "menu bar")
    shown = {item.name for item in _children(bar)}
    check(shown == MENUS[args.case], f"the menu bar shows {sorted(shown)}")

    blog = d.menu(p, "Blog")
    for caption in BLOG_COMMANDS[args.case]:
        d.find(blog, pred=lambda n: n.getRoleName() in ("menu item", "menu"), name=caption)
    d.key(p, "Escape")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, translated_menus, cases=list(LOCALES)))
