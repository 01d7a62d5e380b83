#!/usr/bin/env python3
"""HTTP servers that misbehave, for transport fault tests; standard library only.

Usage: faultserver.py --mode MODE [--size BYTES] [--garbage KIND] [--only-post]

Binds a free port on 127.0.0.1 and prints it on stdout once it is ready.

Modes (what every POST gets):
  silent      reads the request and never answers; the connection stays open
  stall       answers a status line, headers and the start of an XML body, then falls silent
  cut         answers a status line, headers announcing a longer body and the start of it,
              then closes the connection
  garbage     answers 200 with --size bytes (default 50 MB) of --garbage KIND:
                binary  seeded random bytes (without the letters "xml" in a row)
                xml     an XML declaration and "<methodResponse>", then random bytes
  redirect    answers every POST with 302 to the other of /loop/a and /loop/b, for ever
  big-header  answers 200 with a header line of --size bytes, then a proper XML-RPC answer
  no-accept   never accepts a connection: the listen queue is filled by the server itself,
              so a client's connection attempt is never completed

--only-post answers blogger.getUsersBlogs properly (one blog, blogid "1", named "Faulty") and
misbehaves only for the other calls, so that a blog can be discovered and then fail its post.
"""

import argparse
import http.server
import random
import select
import socket
import sys
import threading

from localserver import QuietRequests, serve

DISCOVERY_ANSWER = (
    b'<?xml version="1.0"?>\r\n<methodResponse><params><param><value><array><data>'
    b"<value><struct>"
    b"<member><name>blogid</name><value><string>1</string></value></member>"
    b"<member><name>blogName</name><value><string>Faulty</string></value></member>"
    b"<member><name>url</name><value><string>http://faulty.example/</string></value></member>"
    b"</struct></value>"
    b"</data></array></value></param></params></methodResponse>\r\n"
)

XML_START = b'<?xml version="1.0"?>\r\n<methodResponse>\r\n<params>\r\n<param>\r\n<value><string>post-'


def garbage(kind, size):
    # A seeded megabyte repeated: the same bytes on every run, made quickly.
    generator = random.Random(20240508)
    block = generator.randbytes(1024 * 1024)
    head = b'<?xml version="1.0"?>\r\n<methodResponse>' if kind == "xml" else b""
    data = head + block * (size // len(block) + 1)
    return data[:size]


class Handler(QuietRequests, http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def wait_for_hang_up(self):
        # Holds the connection open without a word until the client gives up.
        connection = self.connection
        while True:
            ready, _, _ = select.select([connection], [], [], 1.0)
            if ready:
                try:
                    if not connection.recv(65536):
                        break
                except OSError:
                    break
        self.close_connection = True

    def send_head(self, status, reason, headers):
        lines = ["HTTP/1.1 %d %s" % (status, reason)] + ["%s: %s" % h for h in headers]
        self.wfile.write(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        server = self.server
        if server.only_post and b"blogger.getUsersBlogs" in body:
            self.send_head(200, "OK", [("Content-Type", "text/xml"),
                                       ("Content-Length", str(len(DISCOVERY_ANSWER)))])
            self.wfile.write(DISCOVERY_ANSWER)
            return

        mode = server.mode
        if mode == "silent":
            self.wait_for_hang_up()
        elif mode == "stall":
            self.send_head(200, "OK", [("Content-Type", "text/xml"), ("Content-Length", "4000")])
            self.wfile.write(XML_START)
            self.wfile.flush()
            self.wait_for_hang_up()
        elif mode == "cut":
            self.send_head(200, "OK", [("Content-Type", "text/xml"), ("Content-Length", "4000"),
                                       ("Connection", "close")])
            self.wfile.write(XML_START)
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif mode == "garbage":
            data = server.garbage
            self.send_head(200, "OK", [("Content-Type", "text/xml"), ("Content-Length", str(len(data)))])
            try:
                self.wfile.write(data)
            except OSError:
                self.close_connection = True
        elif mode == "redirect":
            target = "/loop/b" if self.path.endswith("/a") else "/loop/a"
            self.send_head(302, "Found", [("Location", target), ("Content-Length", "0")])
        elif mode == "big-header":
            try:
                self.send_head(200, "OK", [("X-Filler", "f" * server.size), ("Content-Type", "text/xml"),
                                           ("Content-Length", str(len(DISCOVERY_ANSWER)))])
                self.wfile.write(DISCOVERY_ANSWER)
            except OSError:
                self.close_connection = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True,
                        choices=["silent", "stall", "cut", "garbage", "redirect", "big-header", "no-accept"])
    parser.add_argument("--size", type=int, default=50 * 1024 * 1024)
    parser.add_argument("--garbage", choices=["binary", "xml"], default="binary")
    parser.add_argument("--only-post", action="store_true")
    args = parser.parse_args()

    if args.mode == "no-accept":
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        port = listener.getsockname()[1]
        # Connections that are never accepted fill the queue; once it is full the kernel drops
        # further connection attempts, which then time out.
        fillers = []
        while True:
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.settimeout(0.5)
            fillers.append(filler)
            try:
                filler.connect(("127.0.0.1", port))
            except OSError:
                break
            if len(fillers) > 64:
                print("listen queue never filled", file=sys.stderr)
                return 1
        print(port, flush=True)
        threading.Event().wait()
        return 0

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.mode = args.mode
    server.only_post = args.only_post
    server.size = args.size
    server.garbage = garbage(args.garbage, args.size) if args.mode == "garbage" else b""
    return serve(server)


if __name__ == "__main__":
    sys.exit(main())
