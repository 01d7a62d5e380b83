#!/usr/bin/env python3
"""A small Blogger XML-RPC server for the tests, built on the standard library only.

Usage: blogserver.py [--record DIR] [--cert FILE --key FILE [--client-ca FILE]] [--encoding NAME]
                     [--port N] [--accounts FILE]

--cert/--key serve https; --client-ca also demands a client certificate issued by that CA.
--encoding is the encoding the answers are written in (and declare).
--port binds that port instead of a free one.
--accounts replaces the built-in login and blogs with those of a JSON file:
    {"users": {"bob": {"password": "pw", "blogs": [{"blogid": 5, "blogName": "B", "url": "u"}]}},
     "newPost": {"5": {"fault": [7, "Read-only blog"]},      answers that fault
                 "6": {"answer": "int"},                      the post id as an <int>
                 "8": {"answer": "struct"}}}                  a struct instead of a post id
    (an "answer" of "array" answers an array; blogs without an entry answer "post-N").

Binds a free port on 127.0.0.1 and prints it on stdout once it accepts connections.

XML-RPC path: /RPC2 (also /api/). Methods:
  blogger.getUsersBlogs(appkey, user, password)
      alice/secret has two blogs: blogid 17 (an integer) and "notes-2" (a string).
      Any other login answers fault 3 "Wrong user name or password".
  blogger.newPost(appkey, blogid, user, password, content, publish)
      answers the new post id as a string ("post-1", ...); an unknown blog answers
      fault 4 "No such blog".
  test.lastPost()
      the last post as a struct: blogid, user, content, publish.
  test.fault(code, text)
      answers a fault with that code and text.
  test.calls()
      every blogger.* call received so far, in order, as structs {method, params}.

Other paths, for transport tests (any POST body is read and discarded):
  /status/CODE[?reason=TEXT]   answers that status (with that reason phrase, whose
                               percent-escapes are its raw bytes)
  /empty                       200 with an empty body
  /html                        200 with an HTML page
  /redirect/CODE[?to=URL]      a redirect with that status to /RPC2 (or to URL)
  /close                       closes the connection without answering

With --record DIR every POST is written as DIR/NNN.head (request line and headers) and
DIR/NNN.body (the raw body bytes), numbered from 001 in arrival order.
"""

import argparse
import json
import os
import ssl
import sys
import urllib.parse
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
    def __init__(self, accounts=None):
        self.posts = []
        self.calls = []
        if accounts is None:
            self.users = {user: {"password": password, "blogs": BLOGS}
                          for user, password in USERS.items()}
            self.post_answers = {}
        else:
            self.users = accounts.get("users", {})
            self.post_answers = accounts.get("newPost", {})

    def check_login(self, user, password):
        account = self.users.get(user)
        if account is None or account["password"] != password:
            raise Fault(3, "Wrong user name or password")
        return account

    def getUsersBlogs(self, appkey, user, password):
        self.calls.append({"method": "blogger.getUsersBlogs", "params": [appkey, user, password]})
        return self.check_login(user, password)["blogs"]

    def newPost(self, appkey, blogid, user, password, content, publish):
        self.calls.append({"method": "blogger.newPost",
                           "params": [appkey, blogid, user, password, content, publish]})
        account = self.check_login(user, password)
        if blogid not in [str(b["blogid"]) for b in account["blogs"]]:
            raise Fault(4, "No such blog")
        behaviour = self.post_answers.get(blogid, {})
        if "fault" in behaviour:
            raise Fault(behaviour["fault"][0], behaviour["fault"][1])
        self.posts.append({"blogid": blogid, "user": user, "content": content,
                           "publish": bool(publish)})
        answer = behaviour.get("answer", "string")
        if answer == "int":
            return len(self.posts)
        if answer == "struct":
            return {"postid": "post-%d" % len(self.posts)}
        if answer == "array":
            return ["post-%d" % len(self.posts)]
        return "post-%d" % len(self.posts)

    def lastPost(self):
        if not self.posts:
            raise Fault(5, "Nothing posted yet")
        return self.posts[-1]

    def receivedCalls(self):
        return self.calls

    def fault(self, code, text):
        raise Fault(code, text)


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

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        self.record(body)
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")

        if url.path in RPC_PATHS:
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--client-ca")
    parser.add_argument("--encoding", default="utf-8")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--accounts")
    args = parser.parse_args()

    accounts = None
    if args.accounts:
        with open(args.accounts, encoding="utf-8") as f:
            accounts = json.load(f)

    server = xmlrpc.server.SimpleXMLRPCServer(("127.0.0.1", args.port), Handler, logRequests=False,
                                              allow_none=False, encoding=args.encoding)
    server.record_dir = args.record
    server.request_count = 0
    blog = Blog(accounts)
    server.register_function(blog.getUsersBlogs, "blogger.getUsersBlogs")
    server.register_function(blog.newPost, "blogger.newPost")
    server.register_function(blog.lastPost, "test.lastPost")
    server.register_function(blog.fault, "test.fault")
    server.register_function(blog.receivedCalls, "test.calls")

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
