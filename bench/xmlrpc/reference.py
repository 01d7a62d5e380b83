#!/usr/bin/env python3
"""The XML-RPC data of the benchmark, and Python's xmlrpc.client timed on it.

    reference.py generate DIR        writes DIR/answer.xml (a blogger.getUsersBlogs answer of 10,000
                                     blogs) and DIR/values.json (the blogs, 1,000 entry texts of 10 KB
                                     and the other blogger.newPost parameters)
    reference.py time DIR REPS       times xmlrpc.client.loads on answer.xml and 1,000 dumps of
                                     blogger.newPost (encoded as UTF-8, as sent), REPS times each after
                                     one warm-up; prints one "parse_ms=... build_ms=..." line per rep
                                     (CPU time of the process, as bench_xmlrpc measures)
    reference.py check DIR FILE      reads a request document written by our writer back with
                                     xmlrpc.client and compares its parameters with the first call's
"""
import json
import os
import sys
import time
import xmlrpc.client

BLOGS = 10_000
POSTS = 1_000
CONTENT_CHARS = 10 * 1024


def blog(i):
    names = [f"Notes & thoughts #{i}", f"Café <{i}> \"daily\"", f"Blog number {i}",
             f"Weekend's photos {i}"]
    return {"url": f"http://blog{i}.example.org/", "blogid": str(1_000_000 + i),
            "blogName": names[i % len(names)]}


def content(i):
    para = (f"<p>Entry {i}: the quick brown fox jumps over the lazy dog &amp; friends; "
            f"<a href=\"http://example.org/{i}\">a link</a>, 'quotes', \"more\" and < > signs.</p>\r\n")
    text = f"<h1>Title {i}</h1>\r\n"
    while len(text) < CONTENT_CHARS:
        text += para
    return text[:CONTENT_CHARS]


def generate(folder):
    values = {
        "blogs": [blog(i) for i in range(BLOGS)],
        "contents": [content(i) for i in range(POSTS)],
        "appkey": "C6CE3FFB3174106584CBB250C0B0519BF4E294",
        "username": "writer@example.org",
        "password": "s3cret&<pw>",
        "publish": False,
    }
    answer = xmlrpc.client.dumps((values["blogs"],), methodresponse=True).encode("utf-8")
    with open(os.path.join(folder, "answer.xml"), "wb") as f:
        f.write(answer)
    with open(os.path.join(folder, "values.json"), "w", encoding="utf-8") as f:
        json.dump(values, f)


def load(folder):
    with open(os.path.join(folder, "answer.xml"), "rb") as f:
        answer = f.read()
    with open(os.path.join(folder, "values.json"), encoding="utf-8") as f:
        values = json.load(f)
    return answer, values


def params(values, i):
    return (values["appkey"], values["blogs"][i]["blogid"], values["username"], values["password"],
            values["contents"][i], values["publish"])


def time_once(answer, values):
    start = time.process_time()
    parsed, _ = xmlrpc.client.loads(answer)
    parse = time.process_time() - start
    assert len(parsed[0]) == BLOGS

    start = time.process_time()
    size = 0
    for i in range(POSTS):
        size += len(xmlrpc.client.dumps(params(values, i), methodname="blogger.newPost").encode("utf-8"))
    build = time.process_time() - start
    assert size > POSTS * CONTENT_CHARS
    return parse, build


def main():
    mode, folder = sys.argv[1], sys.argv[2]
    if mode == "generate":
        generate(folder)
    elif mode == "time":
        answer, values = load(folder)
        time_once(answer, values)  # warm-up
        for _ in range(int(sys.argv[3])):
            parse, build = time_once(answer, values)
            print(f"parse_ms={parse * 1000:.3f} build_ms={build * 1000:.3f}", flush=True)
    elif mode == "check":
        _, values = load(folder)
        with open(sys.argv[3], "rb") as f:
            got, method = xmlrpc.client.loads(f.read())
        # An XML reader turns every CR LF of a text into LF, so the entry's line ends come back as LF.
        expected = tuple(v.replace("\r\n", "\n") if isinstance(v, str) else v for v in params(values, 0))
        if method != "blogger.newPost" or got != expected:
            sys.exit(f"our request reads back differently: {method} {got[:4]}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
