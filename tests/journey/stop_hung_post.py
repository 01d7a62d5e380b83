#!/usr/bin/python3
"""A post run that hangs on a server that never answers, stopped by the person. Two accounts, the
first on a server that lists its blog and then never answers a post, the second on the local blog
server; both passwords are given beforehand. The run makes one call at a time (calls per server 1),
so the second blog waits for the first. The entry goes to both blogs; while the run waits on
the silent server the window still answers clicks (the tabs, a menu) and shows a Stop button.
Stopping (Esc, or the Stop button) ends the run: a "Stopped" box lists what became of each blog,
the log says which blogs did not get the entry, the entry is still there and can be edited, and
the Stop button is gone. Closing the window during the run instead asks whether to stop it and
quit; Yes ends the run, and the program ends after the question about the changed entry. A
termination signal during the run ends the program at once, and the post history then holds the
copy on the wire as stopped before its server answered and the other blog as not reached, so that
Post Again can warn of a second post.

Cases: esc (the Esc key), button (the Stop button), close (the window's close request), signal
(SIGTERM)."""

import os
import signal
import sqlite3
import sys

from blogpeer import BlogPeer
from desktop import wait_for
from faultpeer import FaultPeer
from programfolder import ProgramFolder
import steps
from steps import check

CASES = ("esc", "button", "close", "signal")
SILENT_PASSWORD = "never heard"
ALICE = {"password": "through the glass",
         "blogs": [{"blogid": 17, "blogName": "Alice & Friends", "url": "http://127.0.0.1/alice/"}]}
SILENT_BLOG = "Faulty"  # what the fault server calls its one blog
ALICE_BLOG = ALICE["blogs"][0]["blogName"]
TITLE = "Kept ☃"
BODY = "Words that must survive a stopped post"
ADDED = " and more"

STOP_QUESTION = "A post is under way. Stop it and quit?"
STOPPED_TEXT = ("Posting was stopped.\n\n"
                f"{SILENT_BLOG} in Silent: stopped before its server answered\n"
                f"{ALICE_BLOG} in Alice: not posted, the run was stopped")
STOPPED_LOG = [f"Stopped while posting to {SILENT_BLOG} in Silent; its server had not answered",
               f"Stopped: not posted to {ALICE_BLOG} in Alice"]


def open_tab(d, window, name, content):
    """Clicks a tab of the main window and waits until its page shows (`content` is a text widget of it)."""
    steps.open_tab(d, window, name)
    d.find(window, "text", content)


def log_text(d, window):
    return d.text(d.find(window, "text", "Log Window", showing=False))


def start_hung_post(d, p, window):
    """Post, both blogs checked (the silent one comes first), Post; returns once the run waits on
    the silent server with the Stop button showing."""
    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, pred=lambda w: w.name == steps.POST_DIALOG or "Enter Password" in d.labels(w),
                      timeout=60, what="the post dialog")
    check(dialog.name == steps.POST_DIALOG, "a password was asked for")
    silent = d.find(dialog, "table cell", SILENT_BLOG)
    alice = d.find(dialog, "table cell", ALICE_BLOG)
    check(d.extents(silent)[1] < d.extents(alice)[1], "the silent server's blog is not listed first")
    d.check(p, silent, True)
    d.check(p, alice, True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    d.find(window, "label", f"Posting 1 of 2: {SILENT_BLOG} in Silent", timeout=30)
    return d.find(window, "push button", "Stop")


def window_answers(d, p, window, stop):
    """Clicks during the hung transfer: the log tab and back, the Blog menu opened and closed."""
    open_tab(d, window, "Log Window", "Log Window")
    wait_for(lambda: f"Posting to: Silent ({SILENT_BLOG})" in log_text(d, window), d.timeout,
             "the log to name the blog being posted to")
    open_tab(d, window, "Blog Entry", "Blog")
    blog_menu = d.find(d.find(p.app, "menu bar"), name="Blog",
                       pred=lambda n: n.getRoleName() in ("menu item", "menu"))
    d.click(blog_menu)
    d.find(blog_menu, "popup menu")
    d.click(blog_menu)
    wait_for(lambda: not d.find_all(p.app, "popup menu"), d.timeout, "the Blog menu to close")
    check(d.showing(stop), "the run ended by itself while it hung")
    p.assert_running("the clicks during the transfer")


def answer_stopped_box(d, p):
    box = d.window(p, "Stopped", pred=lambda w: w.getRoleName() in ("alert", "dialog"),
                   what="the Stopped box")
    labels = d.labels(box)
    check(STOPPED_TEXT in labels, f"the Stopped box says {labels}")
    d.click(d.find(box, "push button", "OK"))
    d.wait_gone(box, what="the Stopped box to close")


def stop_hung_post(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch, {"alice": ALICE})
    silent = FaultPeer(d, args.peers, "silent", ["--only-post"])
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        {"name": "Silent", "host": "127.0.0.1", "port": silent.port, "path": silent.path, "username": "quiet"},
        {"name": "Alice", "host": "127.0.0.1", "port": server.port, "path": server.path, "username": "alice"}],
        calls_per_server=1)
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.give_passwords(d, p, {"Silent": SILENT_PASSWORD, "Alice": ALICE["password"]})
    steps.write_entry(d, p, window, title=TITLE, body=BODY)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == BODY, d.timeout, "the body to be typed")

    stop = start_hung_post(d, p, window)
    window_answers(d, p, window, stop)

    if args.case == "signal":
        os.kill(p.pid, signal.SIGTERM)
        code = p.wait_exit(30)
        check(code == 0, f"the program ended with {code}")
        check(not server.calls("blogger.newPost"), "the blog server got the entry after the signal")
        history = sqlite3.connect(f"file:{folder.path('history.sqlite')}?mode=ro", uri=True)
        try:
            rows = history.execute("SELECT e.title, e.body, c.account_name, c.blog_name, c.status, c.post_id,"
                                   " c.error FROM copies c JOIN entries e ON e.id = c.entry_id"
                                   " ORDER BY c.id").fetchall()
        finally:
            history.close()
        expected = [(TITLE, BODY, "Silent", SILENT_BLOG, "failed", "", "stopped before its server answered"),
                    (TITLE, BODY, "Alice", ALICE_BLOG, "failed", "", "the run was stopped")]
        check(rows == expected, f"the post history holds {rows}")
        return

    if args.case == "close":
        d.ask_to_close(p, steps.MAIN_WINDOW)
        steps.answer_box(d, p, STOP_QUESTION, "Yes", timeout=30)
        answer_stopped_box(d, p)
        steps.answer_box(d, p, steps.CHANGED_QUESTION, "No", timeout=30)
        code = p.wait_exit(30)
        check(code == 0, f"the program ended with {code}")
        check(not server.calls("blogger.newPost"), "the blog server got the entry after Stop")
        return

    if args.case == "esc":
        d.key(p, "Escape")
    else:
        d.click(stop)
    answer_stopped_box(d, p)

    wait_for(lambda: not d.find_all(window, "push button", "Stop"), d.timeout, "the Stop button to go")
    open_tab(d, window, "Log Window", "Log Window")
    log = log_text(d, window)
    for line in STOPPED_LOG:
        check(line in log, f"the log does not say {line!r}:\n{log}")
    open_tab(d, window, "Blog Entry", "Blog")
    check(d.text(d.find(window, "text", "Title")) == TITLE, "the title was lost")
    editor = d.find(window, "text", "Blog")
    check(d.text(editor) == BODY, f"the body is now {d.text(editor)!r}")
    d.click(editor)
    d.key(p, "ctrl+End")
    d.type(p, ADDED)
    wait_for(lambda: d.text(editor) == BODY + ADDED, d.timeout, "the entry to take more text")
    check(not server.calls("blogger.newPost"), "the blog server got the entry after Stop")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, stop_hung_post, CASES))
