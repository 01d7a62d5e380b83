#!/usr/bin/python3
"""One entry to three blogs in one action: two real WordPress blogs (tests/peers/wordpress.py, each
with categories of its own spelling, made beforehand) on WordPress-interface accounts, and a blog of
the local blog server on a Blogger-interface account with titles wrapped in <title>. The entry
fields band shows at the start, since accounts speak a richer interface; title, body, categories,
tags, an excerpt and a publish date to come are typed in, Post and Publish goes to all three. Each
WordPress blog stores the title, the text, the "future" status at that date, the categories it
holds of those names (no new ones), the tags and the excerpt; the Blogger server gets the title
and the text in its content and nothing else. The text is then changed, and Update Posted Copies
brings the change to all three, the WordPress posts keeping their fields.

The case names the program's time zone: "utc", or "auckland", twelve hours ahead of UTC on the
date typed, so that the date the blog stores falls on the day before the one typed."""

import datetime
import os
import sys
import zoneinfo

from blogpeer import BlogPeer
from desktop import wait_for
from first_post_and_restart import xml_text
from programfolder import ProgramFolder
import steps
from steps import check
from wordpresspeer import PASSWORD, WordPressPeer

HARBOUR = "Harbour Days"
MOUNTAIN = "Mountain Log"
NOTES = {"blogid": 12, "blogName": "Pocket Notes", "url": "http://127.0.0.1/pocket/"}
NOTES_LOGIN = ("pocket", "pocket secret")

TITLE = "Harbour & hills"
BODY = "Boats at dawn, then the hills"
FIXED = "Boats at dawn, then the high hills"
# Typed in lower case: each blog's own spelling of the name is chosen.
CATEGORIES = "travel, food & drink"
TAGS = "boats, sea"
EXCERPT = "A day by the water"

TIME_ZONES = {"utc": "UTC", "auckland": "Pacific/Auckland"}


def publish_date(zone):
    """Next year's 15 June, 09:30 in the program's time zone: the time typed, and the same
    moment in UTC."""
    local = datetime.datetime(datetime.date.today().year + 1, 6, 15, 9, 30)
    utc = local.replace(tzinfo=zoneinfo.ZoneInfo(zone)).astimezone(datetime.timezone.utc)
    return local, utc.replace(tzinfo=None)


def wordpress_blog(d, args, scratch, name, categories):
    """A WordPress blog named `name` holding these categories; returns it and their term ids."""
    blog = WordPressPeer(d, args.peers, os.path.join(scratch, name.split()[0].lower()), title=name)
    return blog, {category: blog.new_category(category) for category in categories}


def type_entry(d, p, window, when):
    steps.write_entry(d, p, window, title=TITLE, body=BODY)
    editor = d.find(window, "text", "Blog")
    wait_for(lambda: d.text(editor) == BODY, d.timeout, "the body to be typed")
    d.type_into(p, d.find(window, "text", "Categories"), CATEGORIES)
    d.type_into(p, d.find(window, "text", "Tags"), TAGS)
    d.type_into(p, d.find(window, "text", "Excerpt"), EXCERPT)
    d.check(p, d.find(window, "check box", "Publish on a date"), True)
    steps.type_date_time(d, p, d.find(window, "spin button", "Publish date"), when)


def check_wordpress_post(blog, post_id, content, when_utc, categories):
    """What one WordPress blog stores of the post: every field, and `categories` (term id, name)."""
    row = blog.query("SELECT post_title, post_content, post_status, post_date_gmt, post_date, post_excerpt "
                     f"FROM wp_posts WHERE ID = {post_id}")
    stamp = when_utc.strftime("%Y-%m-%d %H:%M:%S")
    # The blog keeps its local time in UTC.
    check(row == [(TITLE, content, "future", stamp, stamp, EXCERPT)], f"{blog.endpoint} holds {row!r}")
    held = blog.terms_of(post_id, "category")
    check(held == sorted(categories, key=lambda c: c[1]), f"{blog.endpoint} files the post under {held!r}")
    tags = [name for _, name in blog.terms_of(post_id, "post_tag")]
    check(tags == sorted(TAGS.split(", ")), f"{blog.endpoint} tags the post {tags!r}")


def wordpress_three_blogs(d, scratch, args):
    harbour, harbour_ids = wordpress_blog(d, args, scratch, HARBOUR, ["Travel", "Food & Drink"])
    mountain, mountain_ids = wordpress_blog(d, args, scratch, MOUNTAIN, ["TRAVEL", "Recipes"])
    made = {blog: blog.terms("category") for blog in (harbour, mountain)}
    # Where the post is to be filed on each: the categories of the typed names, which WordPress
    # lists with "&" as "&amp;"; the mountain blog has none for food.
    filed = {harbour: [(harbour_ids[name], name.replace("&", "&amp;")) for name in ("Travel", "Food & Drink")],
             mountain: [(mountain_ids["TRAVEL"], "TRAVEL")]}
    notes = BlogPeer(d, args.peers, os.path.join(scratch, "notes"),
                     {NOTES_LOGIN[0]: {"password": NOTES_LOGIN[1], "blogs": [NOTES]}})
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([
        harbour.account("Harbour"),
        mountain.account("Mountain"),
        {"name": "Notes", "host": "127.0.0.1", "port": notes.port, "path": notes.path,
         "username": NOTES_LOGIN[0], "title": ("<title>", "</title>")}])

    zone = TIME_ZONES[args.case]
    p = folder.launch(d, env={"TZ": zone})
    window = steps.main_window(d, p)
    d.find(window, "text", "Categories")
    steps.give_passwords(d, p, {"Harbour": PASSWORD, "Mountain": PASSWORD, "Notes": NOTES_LOGIN[1]})
    when, when_utc = publish_date(zone)
    type_entry(d, p, window, when)
    d.screenshot(os.path.join(args.evidence, "entry.png"))

    d.click(d.find(window, "push button", "Post and Publish"))
    dialog = d.window(p, steps.POST_DIALOG, timeout=60, what="the post dialog")
    for blog in (HARBOUR, MOUNTAIN, NOTES["blogName"]):
        d.check(p, d.find(dialog, "table cell", blog), True)
    d.screenshot(os.path.join(args.evidence, "post-dialog.png"))
    d.click(d.find(dialog, "push button", "Post"))
    d.wait_gone(dialog, what="the post dialog to close")
    steps.answer_box(d, p, f"Blogs Posted\n\n{HARBOUR} in Harbour: published\n{MOUNTAIN} in Mountain: published\n"
                     f"{NOTES['blogName']} in Notes: published", "OK", caption="Blogs Posted", timeout=90)

    # The log window names what a blog had no category for.
    steps.open_tab(d, window, "Log Window")
    log = d.text(d.find(window, "text", "Log Window"))
    check(f"Categories left out at {MOUNTAIN} in Mountain, which has none of these names: food & drink" in log
          and f"left out at {HARBOUR}" not in log, f"the log says\n{log}")
    steps.open_tab(d, window, "Blog Entry")

    # Each WordPress blog: one post, filed under its own categories of the typed names.
    posted = {}
    for blog, categories in filed.items():
        check(len(blog.post_ids()) == 1, f"{blog.endpoint} holds posts {blog.post_ids()!r}")
        posted[blog] = blog.post_ids()[0]
        check_wordpress_post(blog, posted[blog], BODY, when_utc, categories)
        check(blog.terms("category") == made[blog], f"{blog.endpoint} made categories: {blog.terms('category')!r}")

    # The Blogger-interface blog: the documented content, title wrapped in it, none of the fields.
    content = f"<title>{TITLE}</title>\r\n{BODY}"
    calls = notes.wait_for_calls("blogger.newPost", 1)
    check(len(calls) == 1, f"{len(calls)} posts reached the Blogger server")
    _, params, body = calls[0]
    check(params[1:4] == (str(NOTES["blogid"]), *NOTES_LOGIN) and params[5] is True, f"newPost parameters {params!r}")
    check(xml_text(content).encode("utf-8") in body, f"the Blogger content sent was\n{body.decode('utf-8', 'replace')}")
    check(params[4] == content.replace("\r\n", "\n"), f"the Blogger content read back is {params[4]!r}")
    methods = {method for method, _, _ in notes.requests()}
    check(methods <= {"blogger.getUsersBlogs", "blogger.newPost"}, f"the Blogger server was asked {methods!r}")

    # The text changed in place; Update Posted Copies reaches all three copies.
    editor = d.find(window, "text", "Blog")
    d.click(editor)
    d.key(p, "ctrl+a")
    d.type(p, FIXED)
    wait_for(lambda: d.text(editor) == FIXED, d.timeout, "the changed body")
    d.menu(p, "Blog", "Update Posted Copies...")
    dialog = d.window(p, "Update Posted Copies", timeout=30, what="the copies dialog")
    for blog in (HARBOUR, MOUNTAIN, NOTES["blogName"]):
        check(d.is_checked(d.find(dialog, "table cell", blog)), f"the copy on {blog} is not ticked")
    d.click(d.find(dialog, "push button", "Update"))
    d.wait_gone(dialog, what="the copies dialog to close")
    steps.answer_box(d, p, f"Copies Updated\n\n{HARBOUR} in Harbour: updated\n{MOUNTAIN} in Mountain: updated\n"
                     f"{NOTES['blogName']} in Notes: updated", "OK", caption="Copies Updated", timeout=90)

    for blog, categories in filed.items():
        check(blog.post_ids() == [posted[blog]], f"after the update {blog.endpoint} holds posts {blog.post_ids()!r}")
        check_wordpress_post(blog, posted[blog], FIXED, when_utc, categories)
    edits = notes.wait_for_calls("blogger.editPost", 1)
    check(len(edits) == 1, f"{len(edits)} updates reached the Blogger server")
    check(edits[0][1][4] == f"<title>{TITLE}</title>\n{FIXED}", f"the Blogger update sends {edits[0][1][4]!r}")
    p.assert_running("the end of the journey")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, wordpress_three_blogs, cases=list(TIME_ZONES)))
