"""A real WordPress (Debian's packages) on 127.0.0.1, private to one test: its own MariaDB server
on a socket in a scratch folder (no TCP), PHP's built-in web server on a free port, and a fresh
blog with one administrator. Nothing outside the scratch folder is written, so it runs beside
any other WordPress or MariaDB of the machine and needs no root.

    wordpress.py FOLDER [--port N] [--user writer] [--password s3cret-pass] [--title "Peer Blog"]

Without --port a free port is taken; a port that is not free ends it at once (exit 1), before
anything is written. Prints the port of http://127.0.0.1:PORT/xmlrpc.php as its first line on
stdout once the blog answers XML-RPC, then serves until it is stopped (SIGTERM, SIGINT, or its
parent dying: both servers are tied to this process and end with it).

Debian's wp-config.php reads /etc/wordpress/config-<host>.php, which only root may write; the
scratch folder therefore holds a document root of its own: copies of WordPress's top-level PHP
files (so that WordPress takes the scratch folder as its home and reads the wp-config.php there),
and links to its wp-admin and wp-includes folders. Its wp-content is a folder of its own, with
links to the shared themes, plugins and languages and an empty uploads folder, so that uploaded
files land in FOLDER/www/wp-content/uploads and are served from /wp-content/uploads/.
"""

import argparse
import ctypes
import os
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.request

WORDPRESS = "/usr/share/wordpress"
SHARED_CONTENT = "/var/lib/wordpress/wp-content"
PR_SET_PDEATHSIG = 1


def die_with_parent():
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def free_port(wanted=0):
    """The wanted port when it is free (0: any free one), or None."""
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", wanted))
        except OSError:
            return None
        return s.getsockname()[1]


def wait_until(what, ready, seconds, process):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if ready():
            return
        if process.poll() is not None:
            raise RuntimeError("%s ended while starting (exit %s)" % (what, process.returncode))
        time.sleep(0.1)
    raise RuntimeError("%s did not start within %d s" % (what, seconds))


def start_database(folder):
    data = os.path.join(folder, "db")
    socket_path = os.path.join(folder, "mysql.sock")
    log = open(os.path.join(folder, "mariadb.log"), "wb")
    user = ["--user=root"] if os.geteuid() == 0 else []
    subprocess.run(["mariadb-install-db", "--no-defaults", "--datadir=" + data, "--skip-test-db",
                    "--auth-root-authentication-method=socket"] + user,
                   check=True, stdout=log, stderr=subprocess.STDOUT)
    server = subprocess.Popen(["mariadbd", "--no-defaults", "--datadir=" + data, "--socket=" + socket_path,
                               "--skip-networking", "--pid-file=" + os.path.join(folder, "mariadb.pid"),
                               "--innodb-buffer-pool-size=32M", "--skip-log-bin"] + user,
                              stdout=log, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)

    def answers():
        return subprocess.run(["mariadb-admin", "--no-defaults", "--socket=" + socket_path, "ping"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    wait_until("MariaDB", answers, 60, server)
    sql = ("CREATE DATABASE wp CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
           "CREATE USER 'wp'@'localhost' IDENTIFIED BY 'wp';"
           "GRANT ALL PRIVILEGES ON wp.* TO 'wp'@'localhost';")
    subprocess.run(["mariadb", "--no-defaults", "--socket=" + socket_path, "-e", sql], check=True,
                   stdout=log, stderr=subprocess.STDOUT)
    return server, socket_path


def write_document_root(folder, port, socket_path):
    root = os.path.join(folder, "www")
    os.makedirs(root)
    for name in os.listdir(WORDPRESS):
        source = os.path.join(WORDPRESS, name)
        if name in ("wp-admin", "wp-includes"):
            os.symlink(source, os.path.join(root, name))
        elif name.endswith(".php") and name != "wp-config.php":
            shutil.copy(source, root)
    content = os.path.join(root, "wp-content")
    os.makedirs(os.path.join(content, "uploads"))
    for name in os.listdir(SHARED_CONTENT):
        if name != "uploads":
            os.symlink(os.path.join(SHARED_CONTENT, name), os.path.join(content, name))
    url = "http://127.0.0.1:%d" % port
    with open(os.path.join(root, "wp-config.php"), "w", encoding="utf-8") as f:
        f.write("""<?php
define('DB_NAME', 'wp');
define('DB_USER', 'wp');
define('DB_PASSWORD', 'wp');
define('DB_HOST', 'localhost:%s');
define('DB_CHARSET', 'utf8mb4');
define('DB_COLLATE', '');
define('WP_HOME', '%s');
define('WP_SITEURL', '%s');
define('WP_CONTENT_DIR', '%s');
define('DISABLE_WP_CRON', true);
define('WP_HTTP_BLOCK_EXTERNAL', true);
define('AUTOMATIC_UPDATER_DISABLED', true);
define('WP_AUTO_UPDATE_CORE', false);
define('WP_DEBUG', false);
$table_prefix = 'wp_';
if (!defined('ABSPATH'))
    define('ABSPATH', __DIR__ . '/');
require_once ABSPATH . 'wp-settings.php';
""" % (socket_path, url, url, content))
    return root


INSTALL = r"""<?php
list(, $root, $port, $title, $user, $pass) = $argv;
$_SERVER['HTTP_HOST'] = '127.0.0.1:' . $port;
$_SERVER['SERVER_NAME'] = '127.0.0.1';
$_SERVER['SERVER_PORT'] = $port;
$_SERVER['REQUEST_URI'] = '/wp-admin/install.php';
$_SERVER['REQUEST_METHOD'] = 'GET';
define('WP_INSTALLING', true);
require $root . '/wp-load.php';
add_filter('pre_http_request', function () { return new WP_Error('peer', 'no HTTP while installing'); });
function wp_new_blog_notification($blog_title, $blog_url, $user_id, $password) {}
require_once ABSPATH . 'wp-admin/includes/upgrade.php';
$r = wp_install($title, $user, 'writer@example.invalid', 1, '', wp_slash($pass), '');
if (is_wp_error($r)) { fwrite(STDERR, $r->get_error_message() . "\n"); exit(1); }
update_option('permalink_structure', '');
"""


def install(folder, root, port, title, user, password):
    script = os.path.join(folder, "install.php")
    with open(script, "w", encoding="utf-8") as f:
        f.write(INSTALL)
    with open(os.path.join(folder, "install.log"), "wb") as log:
        subprocess.run(["php", "-d", "display_errors=stderr", script, root, str(port), title, user, password],
                       check=True, stdout=log, stderr=subprocess.STDOUT)


def start_web(folder, root, port):
    log = open(os.path.join(folder, "php.log"), "wb")
    server = subprocess.Popen(["php", "-d", "display_errors=0", "-d", "log_errors=1",
                               "-d", "error_log=" + os.path.join(folder, "php-error.log"),
                               "-S", "127.0.0.1:%d" % port, "-t", root],
                              stdout=log, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)

    def answers():
        request = urllib.request.Request(
            "http://127.0.0.1:%d/xmlrpc.php" % port,
            data=b'<?xml version="1.0"?><methodCall><methodName>demo.sayHello</methodName>'
                 b'<params></params></methodCall>',
            headers={"Content-Type": "text/xml"})
        try:
            with urllib.request.urlopen(request, timeout=5) as answer:
                return b"Hello!" in answer.read()
        except OSError:
            return False

    wait_until("php -S", answers, 60, server)
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--user", default="writer")
    parser.add_argument("--password", default="s3cret-pass")
    parser.add_argument("--title", default="Peer Blog")
    args = parser.parse_args()

    for tool in ("mariadbd", "mariadb-install-db", "php"):
        if not shutil.which(tool, path=os.environ.get("PATH", "") + ":/usr/sbin:/usr/bin"):
            print("%s is missing (scripts/deps installs it)" % tool, file=sys.stderr)
            return 2
    if not os.path.isdir(WORDPRESS):
        print("WordPress is missing (scripts/deps installs it)", file=sys.stderr)
        return 2
    os.environ["PATH"] = os.environ.get("PATH", "") + ":/usr/sbin"

    port = free_port(args.port)
    if port is None:
        print("port %d is taken" % args.port, file=sys.stderr)
        return 1

    folder = os.path.abspath(args.folder)
    os.makedirs(folder, exist_ok=True)
    # An earlier attempt in the same folder (a port taken meanwhile, a start too slow) leaves its
    # database and document root: both are made afresh.
    for name in ("db", "www"):
        shutil.rmtree(os.path.join(folder, name), ignore_errors=True)
    for name in ("mysql.sock", "mariadb.pid"):
        if os.path.lexists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
    servers = []

    def stop(*_, status=0):
        for server in reversed(servers):
            if server.poll() is None:
                server.terminate()
        for server in reversed(servers):
            try:
                server.wait(30)
            except subprocess.TimeoutExpired:
                server.kill()
        sys.exit(status)

    def log_tail(name):
        try:
            with open(os.path.join(folder, name), "rb") as f:
                return f.read()[-800:].decode("utf-8", "replace")
        except OSError:
            return ""

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    try:
        database, socket_path = start_database(folder)
        servers.append(database)
        root = write_document_root(folder, port, socket_path)
        install(folder, root, port, args.title, args.user, args.password)
        servers.append(start_web(folder, root, port))
    except (RuntimeError, subprocess.CalledProcessError, OSError) as error:
        print("WordPress did not start: %s (logs in %s)" % (error, folder), file=sys.stderr)
        for name in ("mariadb.log", "install.log", "php.log"):
            tail = log_tail(name)
            if tail:
                print("--- %s:\n%s" % (name, tail), file=sys.stderr)
        stop(status=1)
    print(port, flush=True)
    while all(server.poll() is None for server in servers):
        time.sleep(0.5)
    print("a server of the WordPress peer ended; logs in %s" % folder, file=sys.stderr)
    stop()


if __name__ == "__main__":
    sys.exit(main())
