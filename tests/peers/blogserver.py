#!/usr/bin/env python3
"""A small Blogger XML-RPC server for the tests, built on the standard library only.

Usage: blogserver.py [--record DIR] [--cert FILE --key FILE [--client-ca FILE]] [--encoding NAME]
                     [--port N] [--accounts FILE] [--int-post-ids]
                     [--fail-blog-changes BLOGID]... [--fail-post-changes POSTID]...
                     [--delay-ms N] [--threaded]

--cert/--key serve https; --client-ca also demands a client certificate issued by that CA.
--encoding is the encoding the answers are written in (and declare).
--port binds that port instead of a free one.
--accounts replaces the built-in login and blogs with those of a JSON file:
    {"users": {"bob": {"password": "pw", "blogs": [{"blogid": 5, "blogName": "B", "url": "u"}]}},
     "newPost": {"5": {"fault": [7, "Read-only blog"]},      answers that fault
                 "6": {"answer": "int"},                      the post id as an <int>
                 "8": {"answer": "struct"}}}                  a struct instead of a post id
    (an "answer" of "array" answers an array; blogs without an entry answer "post-N").
    A user may carry "refusal": [403, "Incorrect username or password."], the fault a wrong
    password of that user answers instead of fault 3.
    A user may carry "posts", posts held from the start as if written elsewhere, oldest first:
     [{"blogid": 5, "title": "T", "content": "<p>C</p>", "categories": ["Travel"], "tags": ["a"],
       "excerpt": "E", "date": "20260301T10:00:00", "publish": true}]
    (only blogid is needed); both getRecentPosts and wp.getPosts list them with those fields.
    An "answers" member sets the whole answer text of a method by its second parameter (the blog
    id of newPost, the post id of editPost and deletePost); such a call changes nothing:
     "answers": {"blogger.editPost": {"post-2": "<?xml version=\"1.0\"?><methodResponse>..."}}
    A text that starts with "cut:" is sent after a header that promises 1000 bytes more, and the
    connection is then closed.
--int-post-ids answers new post ids as integers (N instead of "post-N") unless --accounts says
    otherwise for the blog.
--fail-blog-changes / --fail-post-changes make blogger.editPost and blogger.deletePost of every post
    of that blog, or of that one post, answer fault 8 "This post cannot be changed".

Binds a free port on 127.0.0.1 and prints it on stdout once it accepts connections.

XML-RPC path: /RPC2 (also /api/). Methods:
  blogger.getUsersBlogs(appkey, user, password)
      alice/secret has two blogs: blogid 17 (an integer) and "notes-2" (a string).
      Any other login answers fault 3 "Wrong user name or password".
  blogger.newPost(appkey, blogid, user, password, content, publish)
      answers the new post id as a string ("post-1", ...); an unknown blog answers
      fault 4 "No such blog".
  blogger.editPost(appkey, postid, user, password, content, publish)
      replaces the post's content and publish flag and answers true; a post id the server
      does not hold (or holds for another user) answers fault 6 "No such post".
  blogger.deletePost(appkey, postid, user, password, publish)
      removes the post and answers true; faults as editPost.
  metaWeblog.newPost(blogid, user, password, struct, publish)
  metaWeblog.editPost(postid, user, password, struct, publish)
      as blogger.newPost and blogger.editPost; the content is the struct's description, and
      the post keeps the whole struct as its fields.
  wp.getUsersBlogs(user, password)
      the blogs of blogger.getUsersBlogs, each with xmlrpc and isAdmin members as well.
  wp.newPost(blog_id, user, password, content)
  wp.editPost(blog_id, user, password, post_id, content)
  wp.deletePost(blog_id, user, password, post_id)
      as the Blogger methods; the content is the struct's post_content, published when its
      post_status is "publish" (the post keeps the status it was given, or had, as status), and
      the post keeps the struct as its fields (an edit merges its members into them).
  metaWeblog.getCategories(blogid, user, password)
      the blog's categories as structs with categoryId, categoryName and description.
  wp.getTerms(blog_id, user, password, taxonomy)
      the blog's categories as structs with term_id, name and taxonomy ("category" only;
      another taxonomy answers an empty array).
      A blog of the accounts file lists its categories in "categories" (names); the built-in
      blogs and blogs without the member have "Travel" and "Food".
  metaWeblog.newMediaObject(blogid, user, password, {name, type, bits})
  wp.uploadFile(blog_id, user, password, {name, type, bits, overwrite})
      keeps the file's bytes and answers {url} (wp.uploadFile: {id, file, url, type}); the url is
      /media/N/NAME on this server, where a GET answers the bytes. A blog of the accounts file
      with "uploadFault": [code, text] answers that fault instead, one with "uploadDelay": S
      answers only after S seconds (the whole server waits); an unknown blog answers fault 4.
  test.media()
      every file uploaded so far, in order, as structs: blogid, user, method, name, type, size,
      sha256 (of the bytes, hex) and url.
  test.posts()
      every post the server holds, in the order they were made, as structs: postid (the
      id as it was answered, as text), blogid, user, content, publish, edits, and for the
      MetaWeblog and WordPress methods method (the one that made it) and fields.
  test.lastPost()
      the last post as a struct: blogid, user, content, publish.
  test.fault(code, text)
      answers a fault with that code and text.
  test.calls()
      every blogger.* call received so far, in order, as structs {method, params}.

Pages for endpoint discovery (GET), each a blog home page:
  /blog/         names its RSD document with an absolute link (/blog/rsd.xml on this server)
  /relative/     names it with a relative link ("rsd.xml")
  /noblogger/    names an RSD document that offers MetaWeblog and Atom but not Blogger
  /badrsd/       names an RSD document that is not well-formed
  /missingrsd/   names an RSD document that is not there (404)
  /norsd/        names none
The RSD documents list the Blogger interface at /RPC2 of this server with blogID 17.

system.listMethods (and system.methodHelp, system.methodSignature) answer at /RPC2 and /api/.
An endpoint that offers a chosen set of methods, for asking what an endpoint offers:
  /offers/M1,M2,...   POST: system.listMethods answers those names; any other call faults -32601.
                      GET: 405 Method Not Allowed, as an XML-RPC endpoint answers a browser.
  /offers-mt/M1,...   the same, but system.listMethods faults and mt.supportedMethods answers.
  /offers-none/       every call faults -32601 (an endpoint that does not list its methods).

Other paths, for transport tests (any POST body is read and discarded):
  /status/CODE[?reason=TEXT]   answers that status (with that reason phrase, whose
                               percent-escapes are its raw bytes)
  /empty                       200 with an empty body
  /html                        200 with an HTML page
  /redirect/CODE[?to=URL]      a redirect with that status to /RPC2 (or to URL)
  /close                       closes the connection without answering

With --ipv6 the server listens on ::1 instead of 127.0.0.1.

--delay-ms N makes every POST wait N ms before it is answered. --threaded takes several calls at
once: their waits run side by side, and the calls are then answered one at a time.

With --record DIR every POST is written as DIR/NNN.head (request line and headers) and
DIR/NNN.body (the raw body bytes), numbered from 001 in arrival order; every GET adds its request
line to DIR/get.log; DIR/posts.json holds the posts the server holds after each change (what
test.posts answers, as a JSON array), and DIR/media.json the uploaded files (what test.media
answers).
"""

import argparse
import hashlib
import json
import os
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse
import xmlrpc.client
import xmlrpc.server
from xmlrpc.client import Fault

from localserver import QuietRequests, serve

RPC_PATHS = ("/RPC2", "/api/")

USERS = {"alice": "secret"}

BLOGS = [
    {"url": "http://example.org/alice/", "blogName": "Alice & Friends", "blogid": 17},
    {"url": "http://example.org/notes/", "blogName": "Notes <Café> £", "blogid": "notes-2"},
]

HTML_PAGE = b"<html><head><title>Welcome</title></head><body><h1>Welcome</h1></body></html>"


class Blog:
    def __init__(self, accounts=None, int_post_ids=False, fail_blogs=(), fail_posts=(), record_dir=None):
        self.posts = []
        self.calls = []
        # The posts the server holds, by the post id as it was answered (as text), in order made.
        self.held = {}
        self.int_post_ids = int_post_ids
        self.fail_blogs = set(fail_blogs)
        self.fail_posts = set(fail_posts)
        self.record_dir = record_dir
        # Uploaded files: their descriptions (test.media) and their bytes, by number from 1.
        self.media = []
        self.media_bytes = []
        self.base_url = ""
        if accounts is None:
            self.users = {user: {"password": password, "blogs": BLOGS}
                          for user, password in USERS.items()}
            self.post_answers = {}
        else:
            self.users = accounts.get("users", {})
            self.post_answers = accounts.get("newPost", {})
            for user, account in self.users.items():
                for seeded in account.get("posts", []):
                    self.seed_post(user, seeded)
            if self.held:
                self.record_posts()

    def seed_post(self, user, seeded):
        """A post held from the start, with its fields in the members of both richer interfaces."""
        blogid = str(seeded["blogid"])
        title = seeded.get("title", "")
        content = seeded.get("content", "")
        categories = seeded.get("categories", [])
        tags = seeded.get("tags", [])
        excerpt = seeded.get("excerpt", "")
        publish = bool(seeded.get("publish", True))
        fields = {"title": title, "description": content, "categories": categories,
                  "mt_keywords": ", ".join(tags), "mt_excerpt": excerpt,
                  "post_title": title, "post_excerpt": excerpt,
                  "terms_names": {"category": categories, "post_tag": tags}}
        if "date" in seeded:
            fields["dateCreated"] = xmlrpc.client.DateTime(seeded["date"])
            fields["post_date_gmt"] = xmlrpc.client.DateTime(seeded["date"])
        self.posts.append({"blogid": blogid, "user": user, "content": content, "publish": publish})
        postid = "post-%d" % len(self.posts)
        self.held[postid] = {"postid": postid, "blogid": blogid, "user": user, "content": content,
                             "publish": publish, "edits": 0, "method": "seeded", "fields": fields,
                             "status": "publish" if publish else "draft"}

    def check_login(self, user, password):
        account = self.users.get(user)
        if account is None or account["password"] != password:
            code, text = (account or {}).get("refusal", (3, "Wrong user name or password"))
            raise Fault(code, text)
        return account

    def getUsersBlogs(self, appkey, user, password):
        self.calls.append({"method": "blogger.getUsersBlogs", "params": [appkey, user, password]})
        return self.check_login(user, password)["blogs"]

    def newPost(self, appkey, blogid, user, password, content, publish):
        self.calls.append({"method": "blogger.newPost",
                           "params": [appkey, blogid, user, password, content, publish]})
        return self.add_post(blogid, user, password, content, publish)

    def add_post(self, blogid, user, password, content, publish, extra=None):
        """A new post with the behaviour the accounts file sets for its blog; extra: more members
        of the held post (the method and fields of the richer interfaces)."""
        account = self.check_login(user, password)
        if blogid not in [str(b["blogid"]) for b in account["blogs"]]:
            raise Fault(4, "No such blog")
        behaviour = self.post_answers.get(blogid, {})
        if "fault" in behaviour:
            raise Fault(behaviour["fault"][0], behaviour["fault"][1])
        self.posts.append({"blogid": blogid, "user": user, "content": content,
                           "publish": bool(publish)})
        answer = behaviour.get("answer", "int" if self.int_post_ids else "string")
        postid = str(len(self.posts)) if answer == "int" else "post-%d" % len(self.posts)
        self.held[postid] = {"postid": postid, "blogid": blogid, "user": user, "content": content,
                             "publish": bool(publish), "edits": 0}
        self.held[postid].update(extra or {})
        self.record_posts()
        if answer == "int":
            return len(self.posts)
        if answer == "struct":
            return {"postid": postid}
        if answer == "array":
            return [postid]
        return postid

    def changeable_post(self, postid, user, password):
        """The held post that this login may change; faults for a wrong login, an unknown post
        and a post whose changes are set to fail."""
        self.check_login(user, password)
        post = self.held.get(str(postid))
        if post is None or post["user"] != user:
            raise Fault(6, "No such post")
        if post["blogid"] in self.fail_blogs or post["postid"] in self.fail_posts:
            raise Fault(8, "This post cannot be changed")
        return post

    def editPost(self, appkey, postid, user, password, content, publish):
        self.calls.append({"method": "blogger.editPost",
                           "params": [appkey, postid, user, password, content, publish]})
        post = self.changeable_post(postid, user, password)
        post["content"] = content
        post["publish"] = bool(publish)
        post["edits"] += 1
        self.record_posts()
        return True

    def deletePost(self, appkey, postid, user, password, publish):
        self.calls.append({"method": "blogger.deletePost",
                           "params": [appkey, postid, user, password, publish]})
        post = self.changeable_post(postid, user, password)
        del self.held[post["postid"]]
        self.record_posts()
        return True

    def metaWeblogNewPost(self, blogid, user, password, fields, publish):
        self.calls.append({"method": "metaWeblog.newPost", "params": [blogid, user, password, fields, publish]})
        return self.add_post(str(blogid), user, password, fields.get("description", ""), publish,
                             {"method": "metaWeblog.newPost", "fields": fields})

    def metaWeblogEditPost(self, postid, user, password, fields, publish):
        self.calls.append({"method": "metaWeblog.editPost", "params": [postid, user, password, fields, publish]})
        post = self.changeable_post(postid, user, password)
        post["content"] = fields.get("description", "")
        post["publish"] = bool(publish)
        post["fields"] = fields
        post["edits"] += 1
        self.record_posts()
        return True

    def wpGetUsersBlogs(self, user, password):
        self.calls.append({"method": "wp.getUsersBlogs", "params": [user, password]})
        return [dict(blog, xmlrpc="/RPC2", isAdmin=True) for blog in self.check_login(user, password)["blogs"]]

    def wpNewPost(self, blog_id, user, password, content):
        self.calls.append({"method": "wp.newPost", "params": [blog_id, user, password, content]})
        status = content.get("post_status", "draft")
        return self.add_post(str(blog_id), user, password, content.get("post_content", ""),
                             status == "publish", {"method": "wp.newPost", "fields": content, "status": status})

    def wpEditPost(self, blog_id, user, password, post_id, content):
        self.calls.append({"method": "wp.editPost", "params": [blog_id, user, password, post_id, content]})
        post = self.changeable_post(post_id, user, password)
        if str(blog_id) != post["blogid"]:
            raise Fault(6, "No such post")
        fields = dict(post.get("fields", {}))
        fields.update(content)
        post["fields"] = fields
        post["content"] = fields.get("post_content", "")
        post["status"] = content.get("post_status", post.get("status", "draft"))
        post["publish"] = post["status"] == "publish"
        post["edits"] += 1
        self.record_posts()
        return True

    def wpDeletePost(self, blog_id, user, password, post_id):
        self.calls.append({"method": "wp.deletePost", "params": [blog_id, user, password, post_id]})
        post = self.changeable_post(post_id, user, password)
        if str(blog_id) != post["blogid"]:
            raise Fault(6, "No such post")
        del self.held[post["postid"]]
        self.record_posts()
        return True

    def blog_categories(self, blogid, user, password):
        account = self.check_login(user, password)
        for blog in account["blogs"]:
            if str(blog["blogid"]) == str(blogid):
                return blog.get("categories", ["Travel", "Food"])
        raise Fault(4, "No such blog")

    def metaWeblogGetCategories(self, blogid, user, password):
        self.calls.append({"method": "metaWeblog.getCategories", "params": [blogid, user, password]})
        return [{"categoryId": str(n + 1), "categoryName": name, "description": name}
                for n, name in enumerate(self.blog_categories(blogid, user, password))]

    def wpGetTerms(self, blog_id, user, password, taxonomy):
        self.calls.append({"method": "wp.getTerms", "params": [blog_id, user, password, taxonomy]})
        names = self.blog_categories(blog_id, user, password)
        if taxonomy != "category":
            return []
        return [{"term_id": str(n + 1), "name": name, "taxonomy": "category"} for n, name in enumerate(names)]

    def recent_posts(self, blogid, user, password, count):
        """The held posts of a blog that this login made, newest first, at most count."""
        self.blog_categories(blogid, user, password)  # checks the login and the blog
        mine = [post for post in self.held.values() if post["blogid"] == str(blogid) and post["user"] == user]
        return list(reversed(mine))[:max(0, int(count))]

    def metaWeblogGetRecentPosts(self, blogid, user, password, count):
        self.calls.append({"method": "metaWeblog.getRecentPosts", "params": [blogid, user, password, count]})
        answers = []
        for post in self.recent_posts(blogid, user, password, count):
            fields = {key: value for key, value in post.get("fields", {}).items()
                      if not key.startswith("post_") and key != "terms_names"}
            fields.setdefault("title", "")
            fields.setdefault("description", post["content"])
            fields["postid"] = post["postid"]
            fields["post_status"] = "publish" if post["publish"] else "draft"
            answers.append(fields)
        return answers

    def wpGetPosts(self, blog_id, user, password, filter=None):
        self.calls.append({"method": "wp.getPosts", "params": [blog_id, user, password, filter or {}]})
        answers = []
        for post in self.recent_posts(blog_id, user, password, (filter or {}).get("number", 10)):
            fields = post.get("fields", {})
            terms = fields.get("terms_names", {})
            answer = {"post_id": post["postid"], "post_title": fields.get("post_title", ""),
                      "post_content": post["content"], "post_excerpt": fields.get("post_excerpt", ""),
                      "post_status": post.get("status", "publish" if post["publish"] else "draft"),
                      "terms": [{"taxonomy": taxonomy, "name": name}
                                for taxonomy in ("category", "post_tag") for name in terms.get(taxonomy, [])]}
            if "post_date_gmt" in fields:
                answer["post_date_gmt"] = fields["post_date_gmt"]
            answers.append(answer)
        return answers

    def upload(self, method, blogid, user, password, fields):
        self.check_login(user, password)
        blogid = str(blogid)
        bits = fields.get("bits")
        data = bits.data if isinstance(bits, xmlrpc.client.Binary) else b""
        # The call is listed without the bytes, which can be large.
        listed = dict(fields)
        listed["bits"] = "%d bytes" % len(data)
        self.calls.append({"method": method, "params": [blogid, user, password, listed]})
        blog = next((b for b in self.users.get(user, {}).get("blogs", []) if str(b["blogid"]) == blogid), None)
        if blog is None:
            raise Fault(4, "No such blog")
        if "uploadDelay" in blog:
            time.sleep(float(blog["uploadDelay"]))
        if "uploadFault" in blog:
            raise Fault(*blog["uploadFault"])
        name = os.path.basename(str(fields.get("name", "file")).replace("\\", "/")) or "file"
        self.media_bytes.append(data)
        number = len(self.media_bytes)
        url = "%s/media/%d/%s" % (self.base_url, number, urllib.parse.quote(name))
        self.media.append({"blogid": blogid, "user": user, "method": method, "name": name,
                           "type": str(fields.get("type", "")), "size": len(data),
                           "sha256": hashlib.sha256(data).hexdigest(), "url": url})
        if self.record_dir:
            path = os.path.join(self.record_dir, "media.json")
            with open(path + ".new", "w", encoding="utf-8") as f:
                json.dump(self.media, f, ensure_ascii=False, indent=1)
            os.replace(path + ".new", path)
        return number, name, url

    def metaWeblogNewMediaObject(self, blogid, user, password, fields):
        _, _, url = self.upload("metaWeblog.newMediaObject", blogid, user, password, fields)
        return {"url": url}

    def wpUploadFile(self, blog_id, user, password, fields):
        number, name, url = self.upload("wp.uploadFile", blog_id, user, password, fields)
        return {"id": str(100 + number), "file": name, "url": url, "type": str(fields.get("type", ""))}

    def listedMedia(self):
        return self.media

    def heldPosts(self):
        return list(self.held.values())

    def record_posts(self):
        if not self.record_dir:
            return
        # Replaced in one step, so a reader never sees half a file.
        path = os.path.join(self.record_dir, "posts.json")
        with open(path + ".new", "w", encoding="utf-8") as f:
            # Dates of the richer interfaces are written as their XML-RPC text (20300101T12:00:00).
            json.dump(self.heldPosts(), f, ensure_ascii=False, indent=1, default=str)
        os.replace(path + ".new", path)

    def lastPost(self):
        if not self.posts:
            raise Fault(5, "Nothing posted yet")
        return self.posts[-1]

    def receivedCalls(self):
        return self.calls

    def fault(self, code, text):
        raise Fault(code, text)


def home_page(link):
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Alice &amp; Friends</title>\n"
            "<link rel=\"stylesheet\" href=\"/style.css\">\n%s\n</head>\n"
            "<body><h1>Alice &amp; Friends</h1><p>Welcome.</p></body></html>\n" % link).encode("utf-8")


def rsd_document(base_url, apis):
    lines = "".join('      <api name="%s" preferred="%s" apiLink="%s%s" blogID="%s"/>\n'
                    % (name, preferred, base_url, path, blogid) for name, preferred, path, blogid in apis)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<rsd version="1.0" xmlns="http://archipelago.phrasewise.com/rsd">\n'
            "  <service>\n    <engineName>Test Blog Engine</engineName>\n"
            "    <engineLink>%s/</engineLink>\n    <homePageLink>%s/blog/</homePageLink>\n"
            "    <apis>\n%s    </apis>\n  </service>\n</rsd>\n" % (base_url, base_url, lines)).encode("utf-8")


def offers_answer(path, body):
    """The answer of an /offers endpoint to a call, or None when the path is not one."""
    parts = path.strip("/").split("/", 1)
    if parts[0] not in ("offers", "offers-mt", "offers-none"):
        return None
    names = [name for name in urllib.parse.unquote(parts[1] if len(parts) > 1 else "").split(",") if name]
    try:
        _, method = xmlrpc.client.loads(body)
    except Exception:
        method = None
    listing = {"offers": "system.listMethods", "offers-mt": "mt.supportedMethods"}.get(parts[0])
    if method is not None and method == listing:
        return xmlrpc.client.dumps((names,), methodresponse=True)
    return xmlrpc.client.dumps(Fault(-32601, "server error. requested method %s does not exist." % method))


def discovery_page(path, base_url):
    """(content type, body) of a discovery page or RSD document; None for an unknown path."""
    edit_uri = '<link rel="EditURI" type="application/rsd+xml" title="RSD" href="%s" />'
    pages = {
        "/blog/": home_page(edit_uri % (base_url + "/blog/rsd.xml")),
        "/relative/": home_page(edit_uri % "rsd.xml"),
        "/noblogger/": home_page(edit_uri % "/noblogger/rsd.xml"),
        "/badrsd/": home_page(edit_uri % "/badrsd/rsd.xml"),
        "/missingrsd/": home_page(edit_uri % "/missingrsd/rsd.xml"),
        "/norsd/": home_page('<link rel="alternate" type="application/rss+xml" href="/feed/">'),
    }
    if path in pages:
        return "text/html; charset=utf-8", pages[path]
    if path in ("/blog/rsd.xml", "/relative/rsd.xml"):
        return "application/rsd+xml", rsd_document(base_url, [("WordPress", "true", "/xmlrpc.php", "17"),
                                                              ("Blogger", "false", "/RPC2", "17"),
                                                              ("MetaWeblog", "false", "/RPC2", "17")])
    if path == "/noblogger/rsd.xml":
        return "application/rsd+xml", rsd_document(base_url, [("MetaWeblog", "true", "/RPC2", "17"),
                                                              ("Atom", "false", "/atom/", "17")])
    if path == "/badrsd/rsd.xml":
        return "application/rsd+xml", rsd_document(base_url, [("Blogger", "true", "/RPC2", "17")])[:150]
    return None


class Handler(QuietRequests, xmlrpc.server.SimpleXMLRPCRequestHandler):
    rpc_paths = RPC_PATHS

    def record(self, body):
        directory = self.server.record_dir
        if not directory:
            return
        self.server.request_count += 1
        stem = os.path.join(directory, "%03d" % self.server.request_count)
        with open(stem + ".head", "wb") as f:
            f.write((self.requestline + "\r\n").encode("latin-1"))
            f.write(bytes(self.headers))
        with open(stem + ".body", "wb") as f:
            f.write(body)

    def answer(self, code, body=b"", content_type="text/xml", reason=None, headers=()):
        self.send_response(code, reason)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer_as_set(self, body):
        """Answers a call with the text its accounts file sets for the method and its second
        parameter (the blog id of newPost, the post id of editPost and deletePost): the text is sent
        as it is and the call changes nothing. A text starting with "cut:" is sent after a header
        that promises more, and the connection is closed. False when no text is set."""
        answers = self.server.answers
        if not answers:
            return False
        try:
            params, method = xmlrpc.client.loads(body)
        except Exception:
            return False
        if len(params) < 2 or str(params[1]) not in answers.get(method, {}):
            return False
        self.server.blog.calls.append({"method": method, "params": list(params)})
        text = answers[method][str(params[1])].encode("utf-8")
        if text.startswith(b"cut:"):
            text = text[4:]
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(text) + 1000))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(text)
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        else:
            self.answer(200, text)
        return True

    def do_GET(self):
        if self.server.record_dir:
            with open(os.path.join(self.server.record_dir, "get.log"), "ab") as f:
                f.write((self.requestline + "\r\n").encode("latin-1"))
        page = discovery_page(self.path, self.server.base_url(self.headers.get("Host")))
        parts = urllib.parse.urlsplit(self.path).path.strip("/").split("/")
        media = self.server.blog.media_bytes
        if len(parts) == 3 and parts[0] == "media" and parts[1].isdigit() and 1 <= int(parts[1]) <= len(media):
            self.answer(200, media[int(parts[1]) - 1], "application/octet-stream")
        elif self.path.startswith("/offers"):
            self.answer(405, b"XML-RPC server accepts POST requests only.", "text/plain")
        elif page is None:
            self.answer(404, b"<p>not here</p>", "text/html")
        else:
            self.answer(200, page[1], page[0])

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        # --delay-ms: each call waits before it is answered; with --threaded, calls wait side by
        # side and are then answered one at a time.
        if self.server.delay:
            time.sleep(self.server.delay)
        with self.server.lock:
            self.answer_post(body)

    def answer_post(self, body):
        self.record(body)
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")

        offered = offers_answer(url.path, body)
        if offered is not None:
            self.answer(200, offered.encode("utf-8"))
        elif url.path in RPC_PATHS:
            if self.answer_as_set(body):
                return
            response = self.server._marshaled_dispatch(body, None, self.path)
            self.answer(200, response)
        elif len(parts) == 2 and parts[0] == "status":
            # Percent-escapes give the reason phrase's bytes as they go on the wire.
            query = urllib.parse.parse_qs(url.query, encoding="latin-1")
            reason = query["reason"][0] if "reason" in query else None
            self.answer(int(parts[1]), b"<p>status page</p>", "text/html", reason)
        elif url.path == "/empty":
            self.answer(200, b"")
        elif url.path == "/html":
            self.answer(200, HTML_PAGE, "text/html")
        elif len(parts) == 2 and parts[0] == "redirect":
            query = urllib.parse.parse_qs(url.query)
            target = query["to"][0] if "to" in query else RPC_PATHS[0]
            self.answer(int(parts[1]), headers=[("Location", target)])
        elif url.path == "/close":
            self.close_connection = True
        else:
            self.answer(404, b"<p>not here</p>", "text/html")


class IPv6Server(xmlrpc.server.SimpleXMLRPCServer):
    """The same server on the IPv6 loopback address ::1 (--ipv6)."""
    address_family = socket.AF_INET6


class ThreadedServer(socketserver.ThreadingMixIn, xmlrpc.server.SimpleXMLRPCServer):
    """The same server taking several calls at once (--threaded)."""
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--client-ca")
    parser.add_argument("--encoding", default="utf-8")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--ipv6", action="store_true")
    parser.add_argument("--accounts")
    parser.add_argument("--int-post-ids", action="store_true")
    parser.add_argument("--fail-blog-changes", action="append", default=[])
    parser.add_argument("--fail-post-changes", action="append", default=[])
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--threaded", action="store_true")
    args = parser.parse_args()

    accounts = None
    if args.accounts:
        with open(args.accounts, encoding="utf-8") as f:
            accounts = json.load(f)

    server_class = IPv6Server if args.ipv6 else ThreadedServer if args.threaded else xmlrpc.server.SimpleXMLRPCServer
    server = server_class(("::1" if args.ipv6 else "127.0.0.1", args.port), Handler, logRequests=False,
                          allow_none=False, encoding=args.encoding)
    server.record_dir = args.record
    server.delay = args.delay_ms / 1000
    server.lock = threading.Lock()
    server.request_count = 0
    scheme = "https" if args.cert else "http"
    server.base_url = lambda host: "%s://%s" % (scheme, host or "127.0.0.1:%d" % server.server_address[1])
    blog = Blog(accounts, args.int_post_ids, args.fail_blog_changes, args.fail_post_changes, args.record)
    server.blog = blog
    blog.base_url = server.base_url(None)
    # Answers set as text, by method and second parameter: {"blogger.editPost": {"post-2": "..."}}.
    server.answers = (accounts or {}).get("answers", {})
    server.register_function(blog.getUsersBlogs, "blogger.getUsersBlogs")
    server.register_function(blog.newPost, "blogger.newPost")
    server.register_function(blog.editPost, "blogger.editPost")
    server.register_function(blog.deletePost, "blogger.deletePost")
    server.register_function(blog.metaWeblogNewPost, "metaWeblog.newPost")
    server.register_function(blog.metaWeblogEditPost, "metaWeblog.editPost")
    server.register_function(blog.wpGetUsersBlogs, "wp.getUsersBlogs")
    server.register_function(blog.wpNewPost, "wp.newPost")
    server.register_function(blog.wpEditPost, "wp.editPost")
    server.register_function(blog.wpDeletePost, "wp.deletePost")
    server.register_function(blog.metaWeblogGetCategories, "metaWeblog.getCategories")
    server.register_function(blog.wpGetTerms, "wp.getTerms")
    server.register_function(blog.metaWeblogGetRecentPosts, "metaWeblog.getRecentPosts")
    server.register_function(blog.wpGetPosts, "wp.getPosts")
    server.register_function(blog.metaWeblogNewMediaObject, "metaWeblog.newMediaObject")
    server.register_function(blog.wpUploadFile, "wp.uploadFile")
    server.register_function(blog.listedMedia, "test.media")
    server.register_function(blog.heldPosts, "test.posts")
    server.register_function(blog.lastPost, "test.lastPost")
    server.register_function(blog.fault, "test.fault")
    server.register_function(blog.receivedCalls, "test.calls")
    server.register_introspection_functions()

    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        if args.client_ca:
            context.verify_mode = ssl.CERT_REQUIRED
            context.load_verify_locations(args.client_ca)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    return serve(server)


if __name__ == "__main__":
    sys.exit(main())
