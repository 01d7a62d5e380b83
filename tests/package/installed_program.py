#!/usr/bin/python3
"""The Debian package, unpacked with dpkg-deb -x into a scratch root, is a working program:
started from the home folder (as a launcher starts it) with a draft given on its command line,
it finds its dictionary and its user guide relative to its own folder, opens the draft, and at
exit keeps its settings and style sheet in the XDG data folder, leaving its bin folder and the
home folder itself as they were."""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

DRAFT_TITLE = "Packed and ready"
STYLE = "body { color: navy }"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the configured build folder")
    parser.add_argument("--journey", required=True, help="tests/journey, for the desktop")
    parser.add_argument("--evidence", required=True, help="where logs, screenshot and tree go")
    return parser.parse_args()


def build_package(build):
    """Makes the package with the package target and returns the path of the .deb."""
    for old in glob.glob(os.path.join(build, "quillstep_*.deb")):
        os.remove(old)
    subprocess.run(["cmake", "--build", build, "--target", "package"], check=True,
                   stdout=subprocess.DEVNULL)
    debs = glob.glob(os.path.join(build, "quillstep_*.deb"))
    if len(debs) != 1:
        raise AssertionError(f"the package target made {debs}")
    return debs[0]


def unpack(deb, root):
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Depends"], check=True,
                            capture_output=True, text=True).stdout
    return fields


def loaded_from(pid, library):
    """The folders the process has the library mapped from."""
    with open(f"/proc/{pid}/maps") as f:
        paths = {line.split(None, 5)[5].strip() for line in f if line.rstrip().endswith("/" + library)}
    return sorted({os.path.dirname(path) for path in paths})


def installed_program(d, steps, check, root, fields):
    check("Package: quillstep" in fields, f"the package's fields are {fields!r}")
    # Worked out from the linked libraries, and naming what is loaded at run time.
    for needed in ("libqt6widgets6", "libhunspell", "libcurl4", "libqt6webenginewidgets6", "qt6-qpa-plugins"):
        check(needed in fields, f"Depends lacks {needed}: {fields!r}")
    for path in ("usr/bin/quillstep", "usr/lib/quillstep/libquillstep_http.so",
                 "usr/lib/quillstep/libquillstep_keychain.so", "usr/lib/quillstep/libquillstep_webview.so",
                 "usr/share/quillstep/dict/english.1-0-0.dic", "usr/share/applications/quillstep.desktop",
                 "usr/share/mime/packages/quillstep.xml", "usr/share/metainfo/org.example.quillstep.metainfo.xml",
                 "usr/share/man/man1/quillstep.1.gz", "usr/share/icons/hicolor/scalable/apps/quillstep.svg",
                 "usr/share/quillstep/help/index.html", "usr/share/quillstep/help/main-window.html",
                 "usr/share/quillstep/help/guide.css"):
        check(os.path.isfile(os.path.join(root, path)), f"the package holds no {path}")
    bin_folder = os.path.join(root, "usr", "bin")
    # A scratch root the test may write in: only a bin folder that is writable shows that the
    # program chooses not to write there.
    check(os.access(bin_folder, os.W_OK), "the unpacked bin folder cannot be written")

    # Its translations are compiled in and Qt's come from the system: under a German locale the
    # command-line help is German, Qt's part of it ("Optionen") too.
    german = dict(d.env, LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8", QT_QPA_PLATFORM="offscreen")
    german.pop("LANGUAGE", None)
    shown = subprocess.run([os.path.join(bin_folder, "quillstep"), "--help"], env=german, cwd=d.home,
                           capture_output=True, text=True, timeout=60).stdout
    check("Schreibt einen Blog-Eintrag" in shown and "Optionen:" in shown,
          f"the help under a German locale says {shown!r}")

    home = d.home
    data_home = os.path.join(home, "xdg-data")
    draft = os.path.join(home, "notes.blog")
    with open(draft, "wb") as f:
        f.write(f"{DRAFT_TITLE}\r\nHappy\r\n\r\nShipped body\r\n".encode("utf-8"))
    home_before = sorted(os.listdir(home))

    p = d.launch([os.path.join(bin_folder, "quillstep"), draft], cwd=home, name="installed",
                 env={"XDG_DATA_HOME": data_home, "QTWEBENGINE_DISABLE_SANDBOX": "1"})
    # No account yet: the first start opens the options dialog.
    dialog = steps.options_dialog(d, p, timeout=40)
    steps.open_tab(d, dialog, "Options")
    # The dictionary list names what was found in ../share/quillstep/dict beside the program.
    d.find(dialog, "combo box", "English")
    # A style sheet of one's own, which is written at exit.
    d.type_into(p, d.find(dialog, "text", "Style Sheet"), STYLE)
    d.click(d.find(dialog, "push button", "OK"))
    d.wait_gone(dialog)

    # The window is named after the draft it holds.
    window = d.window(p, "notes.blog \u2014 Quillstep", role="frame")
    title = d.text(d.find(window, "text", "Title"))
    check(title == DRAFT_TITLE, f"the draft given on the command line shows the title {title!r}")
    # The preview's web view module is found in ../lib/quillstep beside the program.
    d.click(d.find(window, "page tab", "Preview"))
    d.find(window, "document web")
    failures = [n.name for n in d.find_all(window, "label") if "cannot start" in (n.name or "")]
    check(failures == [], f"the preview says {failures}")
    check(loaded_from(p.pid, "libquillstep_webview.so") == [os.path.join(root, "usr/lib/quillstep")],
          f"the web view module was loaded from {loaded_from(p.pid, 'libquillstep_webview.so')}")
    # The user guide is found in ../share/quillstep/help beside the program: F1 opens it at the
    # main window's page, and its Close button closes it again.
    d.key(p, "F1")
    guide = d.window(p, "The main window - User Guide")
    page = d.text(d.find(guide, None, "User Guide"))
    check("Writing the entry" in page, f"the guide shows {page[:200]!r}")
    d.click(d.find(guide, "push button", "Close"))
    d.wait_gone(guide)
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")

    settings = os.path.join(data_home, "Quillstep")
    for name in ("quillstep.xml", "addressbook", "style.css"):
        check(os.path.isfile(os.path.join(settings, name)), f"no {name} in {settings}: "
              f"{os.listdir(settings) if os.path.isdir(settings) else 'no folder'}")
    with open(os.path.join(settings, "style.css"), "rb") as f:
        check(f.read() == STYLE.encode() + b"\r\n", "the style sheet was not kept")
    check(os.listdir(bin_folder) == ["quillstep"], f"the bin folder holds {os.listdir(bin_folder)}")
    home_after = sorted(n for n in os.listdir(home) if n != "xdg-data")
    # Qt and the desktop's helpers may leave their own dot-folders; the program leaves no file.
    strays = [n for n in home_after if n not in home_before and not n.startswith(".")]
    check(strays == [], f"the program left {strays} in the home folder")
    check(not os.path.exists(os.path.join(home, "style.css")), "style.css landed in the home folder")


def main():
    args = parse_arguments()
    sys.path.insert(0, args.journey)
    import steps  # noqa: E402  (tests/journey, found through the argument)
    from steps import check  # noqa: E402

    root = tempfile.mkdtemp(prefix="package-root-")
    try:
        fields = unpack(build_package(args.build), root)
        journey_args = argparse.Namespace(evidence=args.evidence)
        return steps.run_journey(journey_args, lambda d, scratch: installed_program(d, steps, check, root, fields))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
