#!/usr/bin/env python3
"""A fast canned blog server for the posting benchmark (asyncio, one process, no XML parsing).

    server.py [--blogs N]

Binds a free port on 127.0.0.1 and prints it on stdout once it accepts connections.
  POST with blogger.getUsersBlogs or wp.getUsersBlogs in the body: N blogs (blogid "blog-K",
  blogName "Blog K").
  POST with metaWeblog.getCategories or wp.getTerms: the categories Travel, Food & drink, Notes.
  POST anything else: the new post id "post-1"; the body is kept.
  GET /recorded: every kept body since the last GET, separated by NUL bytes; the store is emptied.
Connections are kept open between requests unless the client asks for "Connection: close".
"""
import argparse
import asyncio
import sys


def response(body, status=b"200 OK", content_type=b"text/xml"):
    return (b"HTTP/1.1 " + status + b"\r\nServer: bench\r\nContent-Type: " + content_type +
            b"\r\nContent-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body)


def blogs_answer(count):
    members = "".join(
        f"<value><struct><member><name>url</name><value><string>http://example.org/{k}/</string></value>"
        f"</member><member><name>blogid</name><value><string>blog-{k}</string></value></member>"
        f"<member><name>blogName</name><value><string>Blog {k}</string></value></member></struct></value>\n"
        for k in range(count))
    return response(("<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><array><data>\n" +
                     members + "</data></array></value></param></params></methodResponse>\n").encode())


def categories_answer():
    members = "".join(
        f"<value><struct><member><name>categoryName</name><value><string>{name}</string></value></member>"
        f"<member><name>name</name><value><string>{name}</string></value></member></struct></value>\n"
        for name in ("Travel", "Food &amp; drink", "Notes"))
    return response(("<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><array><data>\n" +
                     members + "</data></array></value></param></params></methodResponse>\n").encode())


POSTED = response(b"<?xml version=\"1.0\"?>\n<methodResponse><params><param><value><string>post-1"
                  b"</string></value></param></params></methodResponse>\n")


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--blogs", type=int, default=100)
    options = parser.parse_args()
    blogs = blogs_answer(options.blogs)
    categories = categories_answer()
    recorded = []

    async def serve(reader, writer):
        try:
            while True:
                head = await reader.readuntil(b"\r\n\r\n")
                lines = head.split(b"\r\n")
                length, close = 0, False
                for line in lines[1:]:
                    name, _, value = line.partition(b":")
                    name = name.strip().lower()
                    if name == b"content-length":
                        length = int(value)
                    elif name == b"connection" and value.strip().lower() == b"close":
                        close = True
                body = await reader.readexactly(length) if length else b""
                if lines[0].startswith(b"GET /recorded"):
                    answer = response(b"\0".join(recorded), content_type=b"application/octet-stream")
                    recorded.clear()
                elif b"getUsersBlogs</methodName>" in body:
                    answer = blogs
                elif b"getCategories</methodName>" in body or b"getTerms</methodName>" in body:
                    answer = categories
                else:
                    recorded.append(body)
                    answer = POSTED
                writer.write(answer)
                await writer.drain()
                if close:
                    break
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        finally:
            writer.close()

    server = await asyncio.start_server(serve, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        sys.exit(0)
