#!/usr/bin/python3
"""A new user against a real WordPress (its own MariaDB and PHP server, tests/peers/wordpress.py).

On the first start the options dialog opens on the Accounts page; the person fills in a Custom
account with a mistyped password and presses OK without Save. Post: WordPress refuses the login,
and the error box (with the error icon) says so in words. Post again: the password box says the
last one was refused; with the right one the entry goes to "Peer Blog" as a draft, and WordPress
holds its title and text. The account is renamed, a word fixed, and Update Posted Copies reaches
the same post. Post and Publish then asks before making a second post; Yes publishes the post
WordPress holds. The entry counts as kept, so Exit asks nothing; after a restart the right
password, kept in the keyring, posts without a box."""

import os
import sys

from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check
from wordpresspeer import WordPressPeer

USER = "writer"
PASSWORD = "s3cret-pass"
BLOG = "Peer Blog"
TITLE = "Tea & toast"
TYPO = "A quick borwn fox"
FIXED = "A quick brown fox"
ERRORS_TEXT = "One or more errors occurred, please check the log window for details"
REFUSED = "the server refused the user name or password"
REFUSED_PROMPT = "The server refused the last password of this account.\nEnter Password"


def box_starting(d, p, start, what, timeout=30):
    return d.window(p, pred=lambda w: w.getRoleName() in ("alert", "dialog") and any(
        label.name.startswith(start) for label in d.find_all(w, "label")), timeout=timeout, what=what)


def press(d, box, button):
    d.click(d.find(box, "push button", button))
    d.wait_gone(box, what=f"{box.name!r} to close")


def post_dialog(d, p):
    return d.window(p, steps.POST_DIALOG, timeout=60, what="the post dialog")


def wordpress_new_user(d, scratch, args):
    wordpress = WordPressPeer(d, args.peers, os.path.join(scratch, "wordpress"))
    check(wordpress.posts() == [], "the fresh blog holds posts")
    folder = ProgramFolder(args.program, scratch)

    p = folder.launch(d, name="program-1")
    dialog = steps.options_dialog(d, p, timeout=30)
    steps.create_custom_account(d, p, dialog, {
        "name": "My Blog", "username": USER, "password": "s3cret-pas", "save_password": True,
        "host": "127.0.0.1", "port": wordpress.port, "path": "/xmlrpc.php", "title": ("<title>", "</title>")},
        save=False)
    steps.close_options(d, p, dialog)

    window = steps.main_window(d, p)
    steps.write_entry(d, p, window, title=TITLE, body=TYPO)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == TYPO, d.timeout, "the body to be typed")

    # The mistyped password: WordPress refuses it, and the box says so in words.
    d.click(d.find(window, "push button", "Post"))
    errors = box_starting(d, p, ERRORS_TEXT, "the error box of the refused login", timeout=60)
    check(errors.name == "An error occurred", f"the error box has the caption {errors.name!r}")
    check(errors.getRoleName() == "alert", f"the error box is a {errors.getRoleName()!r}")
    check(f"{ERRORS_TEXT}\n\nMy Blog: {REFUSED}" in d.labels(errors), f"the error box says {d.labels(errors)!r}")
    d.screenshot(os.path.join(args.evidence, "refused-login.png"))
    press(d, errors, "OK")
    dialog = post_dialog(d, p)
    d.find(dialog, "table cell", f"My Blog: {REFUSED}")
    press(d, dialog, "Cancel")

    # Asked again, saying why; the right password posts the entry as a draft.
    d.click(d.find(window, "push button", "Post"))
    box = d.window(p, "My Blog", pred=lambda w: REFUSED_PROMPT in d.labels(w), timeout=30,
                   what="the password box that says the last one was refused")
    d.screenshot(os.path.join(args.evidence, "asked-again.png"))
    d.type_into(p, d.find(box, "password text"), PASSWORD, masked=True)
    d.click(d.find(box, "push button", "OK"))
    d.wait_gone(box, what="the password box to close")
    dialog = post_dialog(d, p)
    d.check(p, d.find(dialog, "table cell", BLOG), True)
    press(d, dialog, "Post")
    steps.answer_box(d, p, f"Blogs Posted\n\n{BLOG} in My Blog: posted as a draft", "OK", timeout=60)
    check(wordpress.posts() == [(TITLE, TYPO, "draft")], f"WordPress holds {wordpress.posts()!r}")

    # Renamed, then the word fixed: the update reaches the same post.
    d.menu(p, "Tools", "Accounts")
    dialog = steps.options_dialog(d, p)
    d.click(d.find(d.find(dialog, "list", "Accounts"), "list item", "My Blog"))
    details = d.find(dialog, "panel", "Account Details")
    name = d.find(details, "text", "Name")
    wait_for(lambda: d.text(name) == "My Blog", d.timeout, "the account's details")
    d.type_into(p, name, "WordPress")
    d.click(d.find(details, "push button", "Save"))
    d.find(d.find(dialog, "list", "Accounts"), "list item", "WordPress")
    steps.close_options(d, p, dialog)
    d.click(editor)
    d.key(p, "ctrl+a")
    d.type(p, FIXED)
    wait_for(lambda: d.text(editor) == FIXED, d.timeout, "the fixed body")
    d.menu(p, "Blog", "Update Posted Copies...")
    dialog = d.window(p, "Update Posted Copies", timeout=30, what="the copies dialog")
    d.find(dialog, "table cell", "WordPress")
    press(d, dialog, "Update")
    steps.answer_box(d, p, f"Copies Updated\n\n{BLOG} in WordPress: updated", "OK", timeout=60)
    check(wordpress.posts() == [(TITLE, FIXED, "draft")], f"after the update WordPress holds {wordpress.posts()!r}")

    # Post and Publish of the same entry asks first; Yes publishes the post it holds.
    # Saving the account emptied the post dialog's tree, so the blog is ticked again.
    d.click(d.find(window, "push button", "Post and Publish"))
    dialog = post_dialog(d, p)
    d.check(p, d.find(dialog, "table cell", BLOG), True)
    press(d, dialog, "Post")
    question = box_starting(d, p, f"{BLOG} in WordPress holds this entry already", "the question about the copy")
    d.screenshot(os.path.join(args.evidence, "posted-already.png"))
    press(d, question, "Yes")
    done = box_starting(d, p, "Blogs Posted", "the closing box", timeout=60)
    press(d, done, "OK")
    check(wordpress.posts() == [(TITLE, FIXED, "publish")], f"after publishing WordPress holds {wordpress.posts()!r}")

    # Nothing unsaved: Exit asks nothing. The right password was kept.
    steps.menu_exit(d, p)
    p.wait_exit(30)
    p = folder.launch(d, name="program-2")
    window = steps.main_window(d, p)
    steps.write_entry(d, p, window, title="Second", body="Another entry")
    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, pred=lambda w: w.name == steps.POST_DIALOG or "Enter Password" in d.labels(w),
                      timeout=60, what="the post dialog")
    check(dialog.name == steps.POST_DIALOG, f"a password was asked for after the restart: {d.labels(dialog)!r}")
    d.check(p, d.find(dialog, "table cell", BLOG), True)
    press(d, dialog, "Post")
    steps.answer_box(d, p, f"Blogs Posted\n\n{BLOG} in WordPress: posted as a draft", "OK", timeout=60)
    check(wordpress.posts()[-1] == ("Second", "Another entry", "draft"), f"WordPress holds {wordpress.posts()!r}")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, wordpress_new_user))
