"""A real WordPress of its own for journey tests (tests/peers/wordpress.py): its MariaDB and PHP
servers started on a free port of 127.0.0.1, read back through SQL on the database's socket."""

import os
import subprocess
import xmlrpc.client

from blogpeer import spawn_on_low_port

USER = "writer"
PASSWORD = "s3cret-pass"


class WordPressPeer:
    def __init__(self, d, peers_dir, folder, title=None):
        """title: the blog's name (WordPress's peer names it "Peer Blog" without one)."""
        self.folder = folder
        argv = ["/usr/bin/python3", os.path.join(peers_dir, "wordpress.py"), folder]
        if title is not None:
            argv += ["--title", title]
        # A database server and PHP's server start before it answers: on a machine busy with other
        # tests that can take far longer than the half minute a small server gets.
        self.process, self.port = spawn_on_low_port(d, "wordpress", argv, ready_within=120)
        self.endpoint = f"http://127.0.0.1:{self.port}/xmlrpc.php"
        # A fresh blog holds WordPress's own sample post.
        self.first_id = int(self.query("SELECT COALESCE(MAX(ID), 0) FROM wp_posts")[0][0])

    def account(self, name, **more):
        """The configuration of an account on this blog, as ProgramFolder.write_configuration takes it,
        on the WordPress interface unless `more` says otherwise."""
        return {"name": name, "host": "127.0.0.1", "port": self.port, "path": "/xmlrpc.php", "username": USER,
                "interface": "wordpress", **more}

    def query(self, sql):
        out = subprocess.run(["mariadb", "--no-defaults", "--socket=" + os.path.join(self.folder, "mysql.sock"),
                              "--batch", "--skip-column-names", "wp", "-e", sql],
                             check=True, capture_output=True, text=True).stdout
        return [tuple(line.split("\t")) for line in out.splitlines()]

    def posts(self):
        """The posts made since the blog was set up: (title, content, status), oldest first."""
        return self.query("SELECT post_title, post_content, post_status FROM wp_posts "
                          f"WHERE ID > {self.first_id} AND post_type = 'post' ORDER BY ID")

    def post_ids(self):
        return [int(row[0]) for row in self.query(
            f"SELECT ID FROM wp_posts WHERE ID > {self.first_id} AND post_type = 'post' ORDER BY ID")]

    def new_category(self, name):
        """Makes a category through WordPress's own interface; returns its term id."""
        server = xmlrpc.client.ServerProxy(self.endpoint)
        return int(server.wp.newTerm(1, USER, PASSWORD, {"name": name, "taxonomy": "category"}))

    def terms_of(self, post_id, taxonomy):
        """The (term id, name) pairs of one post in a taxonomy ("category", "post_tag"), by name."""
        rows = self.query("SELECT t.term_id, t.name FROM wp_term_relationships r "
                          "JOIN wp_term_taxonomy x ON x.term_taxonomy_id = r.term_taxonomy_id "
                          "JOIN wp_terms t ON t.term_id = x.term_id "
                          f"WHERE r.object_id = {int(post_id)} AND x.taxonomy = '{taxonomy}' ORDER BY t.name")
        return [(int(term_id), name) for term_id, name in rows]

    def terms(self, taxonomy):
        """Every term of a taxonomy the blog holds: (term id, name), by name."""
        rows = self.query("SELECT t.term_id, t.name FROM wp_terms t "
                          "JOIN wp_term_taxonomy x ON x.term_id = t.term_id "
                          f"WHERE x.taxonomy = '{taxonomy}' ORDER BY t.name")
        return [(int(term_id), name) for term_id, name in rows]
