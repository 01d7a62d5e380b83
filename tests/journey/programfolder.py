"""A copy of the built program in a folder of its own. The program keeps its stored files
(quillstep.xml, addressbook, dict/) beside its binary when that folder is writable, so the copy
never touches the build folder. The style sheet is read from and written to the current
folder, which is a separate work folder."""

import os
import shutil
import xml.sax.saxutils

WEB_VIEW_MODULE = "libquillstep_webview.so"


class ProgramFolder:
    def __init__(self, built_program, root):
        """built_program: the quillstep binary in the build folder; root: an empty folder."""
        self.folder = os.path.join(root, "program")
        self.work = os.path.join(root, "work")
        os.makedirs(self.folder)
        os.makedirs(self.work)
        built_folder = os.path.dirname(os.path.abspath(built_program))
        self.program = os.path.join(self.folder, "quillstep")
        shutil.copy2(built_program, self.program)
        # The preview's web view module is looked for beside the program first.
        module = os.path.join(built_folder, WEB_VIEW_MODULE)
        if os.path.exists(module):
            shutil.copy2(module, self.folder)
        # The shipped dictionaries, which the build puts beside the program.
        shutil.copytree(os.path.join(built_folder, "dict"), os.path.join(self.folder, "dict"))
        # The user guide, which the build also puts beside the program, so F1 finds it.
        guide = os.path.join(built_folder, "help")
        if os.path.isdir(guide):
            shutil.copytree(guide, os.path.join(self.folder, "help"))

    def path(self, name):
        return os.path.join(self.folder, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write_configuration(self, accounts, new_on_post=False, log_level=10, calls_per_server=None):
        """A configuration file as the program writes it, with these accounts (dicts with name,
        host, port, path, username, and optionally interface, e.g. "wordpress", and title, the
        prefix and suffix of Title Support); no password is stored in it. calls_per_server: how
        many calls of a run go to one server at a time (unset: the default)."""
        e = xml.sax.saxutils.escape
        calls = f' callsPerServer="{calls_per_server}"' if calls_per_server is not None else ""
        lines = ['<?xml version="1.0"?>', "<Quillstep>",
                 f'<Options logLevel="{log_level}" loadOnStart="0" newOnPost="{1 if new_on_post else 0}"{calls}>',
                 '<Proxy use="0">', '<basicAuth use="0"/>', "</Proxy>",
                 "<dictionary>english</dictionary>", "</Options>", "<Accounts>"]
        for a in accounts:
            opening = f'<account interface="{a["interface"]}">' if a.get("interface") else "<account>"
            lines += [opening, f"<name>{e(a['name'])}</name>",
                      f'<host port="{a["port"]}">{e(a["host"])}</host>', f"<uri>{e(a['path'])}</uri>",
                      f"<username>{e(a['username'])}</username>"]
            if "title" in a:
                lines += ['<title support="1">', f"<prefix>{e(a['title'][0])}</prefix>",
                          f"<sufix>{e(a['title'][1])}</sufix>", "</title>"]
            lines += ["</account>"]
        lines += ["</Accounts>", "</Quillstep>"]
        with open(self.path("quillstep.xml"), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))

    def launch(self, desktop, name="program", env=None):
        """Starts the copy; env: more environment variables for it (e.g. TZ)."""
        return desktop.launch([self.program], cwd=self.work, name=name,
                              env={"QTWEBENGINE_DISABLE_SANDBOX": "1", **(env or {})})
