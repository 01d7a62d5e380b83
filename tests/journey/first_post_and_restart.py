#!/usr/bin/python3
"""A first day with Quillstep, driven with the mouse and the keyboard under Xvfb:
first start on an empty folder, an account for a local blog server of one's own, an address
book entry, an entry with text outside ASCII, an address-book tag and a cut, Post, and what the
server received; then a restart, with the settings, the address book and the saved password
still there (the second post goes out without asking for it); and at last Exit with a changed
entry, which asks whether to save it."""

import sys

from blogpeer import BlogPeer
from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

USER = "quill"
PASSWORD = "s3cret pw&<"
BLOG = {"blogid": 7, "blogName": "Morning Notes", "url": "http://127.0.0.1/notes/"}
OTHER_BLOG = {"blogid": "side-2", "blogName": "Side Notes", "url": "http://127.0.0.1/side/"}

TITLE = "Grüße – ☃"
MOOD = "Happy"
TYPED_BODY_START = "Hello <ab-"
TYPED_BODY_REST = ", Grüße – ☃\n<cut text=\"More\">the hidden ☃ part</cut> after"
BODY = "Hello <ab-Ann>, Grüße – ☃\r\n<cut text=\"More\">the hidden ☃ part</cut> after"

# The account: a server of one's own, titles wrapped in <title>, the mood in front of the body.
ACCOUNT = {"name": "Local blog", "username": USER, "password": PASSWORD, "save_password": True,
           "host": "127.0.0.1", "path": "/RPC2", "title": ("<title>", "</title>"),
           "mood": ("In the Body", "<i>mood:", "</i>")}

# What that account makes of the entry: the title line, the mood line, then the body with the
# tag of Ann written as a link to her site (127.0.0.1 is neither LiveJournal nor Modblog) and the
# cut in its lj-cut form.
CONTENT = ("<title>Grüße – ☃</title>\r\n"
           "<i>mood:Happy</i>\r\n"
           "Hello <a href=\"http://ann.example/\">Ann</a>, Grüße – ☃\r\n"
           "<lj-cut text=\"More\">the hidden ☃ part</lj-cut> after")


def xml_text(text):
    """A text as it stands inside an XML-RPC string value."""
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


def check_new_post(server, count):
    """The count-th blogger.newPost that reached the server: its parameters and its raw bytes."""
    posts = server.wait_for_calls("blogger.newPost", count)
    _, params, body = posts[count - 1]
    key, blogid, user, password, content, publish = params
    check(len(key) == 12, f"application key {key!r}")
    check((blogid, user, password, publish) == (str(BLOG["blogid"]), USER, PASSWORD, False),
          f"newPost parameters {params!r}")
    # Byte for byte: a request that declares no encoding, UTF-8 on the wire, CR LF kept, the
    # markup escaped once.
    check(body.startswith(b'<?xml version="1.0"?>\r\n'), f"the request begins {body[:60]!r}")
    check(xml_text(CONTENT).encode("utf-8") in body,
          f"the content sent was\n{body.decode('utf-8', 'replace')}")
    # The XML reader turns CR LF into LF.
    check(content == CONTENT.replace("\r\n", "\n"), f"the content read back is {content!r}")


def post_to_first_blog(d, p, window):
    """Post on the tool bar, the first blog checked in the post dialog, Post; no password is
    asked for on the way."""
    d.click(d.find(window, "push button", "Post"))
    dialog = d.window(p, pred=lambda w: w.name == steps.POST_DIALOG or "Enter Password" in d.labels(w),
                      timeout=60, what="the post dialog")
    check(dialog.name == steps.POST_DIALOG, "the saved password was asked for")
    cell = d.find(dialog, "table cell", BLOG["blogName"])
    d.find(dialog, "table cell", OTHER_BLOG["blogName"])
    d.check(p, cell, True)
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    # Below its first line the box names the blog that got the entry.
    box = d.message_box(p, f"Blogs Posted\n\n{BLOG['blogName']} in {ACCOUNT['name']}: posted as a draft",
                        timeout=60)
    check(box.name == "Blogs Posted", f"the closing box has the caption {box.name!r}")
    # Read while the box is up: clearing the entry afterwards puts "Editing Blog" there.
    steps.wait_status(d, window, "Blogs Posted")
    d.click(d.find(box, "push button", "OK"))
    d.wait_gone(box, what="the closing box to close")


def first_day(d, scratch, args):
    server = BlogPeer(d, args.peers, scratch, {USER: {"password": PASSWORD, "blogs": [BLOG, OTHER_BLOG]}})
    folder = ProgramFolder(args.program, scratch)
    account = dict(ACCOUNT, port=server.port)

    # First start: no accounts yet, so the options dialog opens on its Accounts page.
    p = folder.launch(d, name="program-1")
    dialog = steps.options_dialog(d, p)
    steps.create_custom_account(d, p, dialog, account)
    steps.add_address(d, p, dialog, "Ann", live_journal="annlj", url="http://ann.example/")
    steps.open_tab(d, dialog, "Options")
    d.check(p, d.find(dialog, "check box", "New Blog on Post"), True)
    steps.close_options(d, p, dialog)

    # The entry: the tag is completed from the address book as it is typed.
    window = steps.main_window(d, p)
    steps.write_entry(d, p, window, title=TITLE, mood=MOOD)
    editor = d.find(window, "text", "Blog")
    d.click(editor)
    d.type(p, TYPED_BODY_START)
    completion = d.window(p, role="list", pred=lambda w: bool(d.find_all(w, "list item", "Ann")))
    d.key(p, "Return")
    d.wait_gone(completion, what="the completion list to close")
    d.type(p, TYPED_BODY_REST)
    wait_for(lambda: d.text(editor) == BODY, d.timeout, "the body to be typed")

    post_to_first_blog(d, p, window)
    check_new_post(server, 1)
    discovery = server.calls("blogger.getUsersBlogs")
    check([c[1][1:] for c in discovery] == [(USER, PASSWORD)],
          f"the blogs were asked for with {[c[1] for c in discovery]!r}")
    # "New Blog on Post" cleared the entry after the post.
    wait_for(lambda: d.text(editor) == "" and d.text(d.find(window, "text", "Title")) == "", d.timeout,
             "the entry to be cleared")

    # Blog > Exit: nothing changed since the post, so nothing is asked.
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")
    config = folder.read("quillstep.xml")
    check(PASSWORD.encode() not in config and xml_text(PASSWORD).encode() not in config,
          "the password was written into the configuration file")
    check(folder.read("addressbook") == b"Ann::-::annlj::-::::-::http://ann.example/::-::\r\n",
          f"the address book file holds {folder.read('addressbook')!r}")

    # Second start: the account, its saved password (from the keyring), the address book and
    # the options are all back.
    p = folder.launch(d, name="program-2")
    window = steps.main_window(d, p)
    d.menu(p, "Tools", "Accounts")
    dialog = steps.options_dialog(d, p)
    accounts = d.find(dialog, "list", "Accounts")
    d.click(d.find(accounts, "list item", ACCOUNT["name"]))
    details = d.find(dialog, "panel", "Account Details")
    for field, value in (("Username", USER), ("Host", "127.0.0.1"), ("Path", "/RPC2"),
                         ("Title Prefix", "<title>"), ("Title Suffix", "</title>"),
                         ("Mood Prefix", "<i>mood:"), ("Mood Suffix", "</i>")):
        wait_for(lambda: d.text(d.find(details, "text", field)) == value, d.timeout, f"{field} = {value!r}")
    check(d.text(d.find(details, "spin button", "Port")) == str(server.port), "the port was lost")
    check(d.is_checked(d.find(details, "check box", "Save Password")), "Save Password was lost")
    steps.open_tab(d, dialog, "Address Book")
    d.find(d.find(dialog, "list", "Address Book"), "list item", "Ann")
    steps.open_tab(d, dialog, "Options")
    check(d.is_checked(d.find(dialog, "check box", "New Blog on Post")), "New Blog on Post was lost")
    steps.close_options(d, p, dialog, "Cancel")

    # The same entry again: no password is asked, and the server gets the saved one.
    steps.write_entry(d, p, window, title=TITLE, mood=MOOD)
    editor = d.find(window, "text", "Blog")
    d.click(editor)
    d.type(p, BODY.replace("\r\n", "\n"))
    wait_for(lambda: d.text(editor) == BODY, d.timeout, "the body to be typed")
    post_to_first_blog(d, p, window)
    check_new_post(server, 2)
    discovery = server.calls("blogger.getUsersBlogs")
    check(len(discovery) == 2 and discovery[1][1][1:] == (USER, PASSWORD),
          f"the second start asked for the blogs with {[c[1] for c in discovery]!r}")

    # A changed entry, then Blog > Exit: the program asks before it throws the entry away.
    steps.write_entry(d, p, window, title="Unsaved thoughts")
    steps.menu_exit(d, p)
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "Cancel", timeout=30)
    p.assert_running("the program to go on after Cancel")
    check(d.text(d.find(window, "text", "Title")) == "Unsaved thoughts", "Cancel lost the entry")
    steps.menu_exit(d, p)
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "No", timeout=30)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, first_day))
