#!/usr/bin/python3
"""The viewer's dialogs as a screen reader reads them, through AT-SPI.

Runs the viewer on the test's X server and accessibility bus
(support/with-accessibility-bus.sh) and reads its tree: every push button
is named in words and can be pressed, the title-bar icon is a button named
for the window menu, the video area is named and not focusable. Then it
goes the way a screen-reader user goes: the icon's action opens the window
menu, its About item the About box, whose icon, texts and OK button come in
that order; OK closes the box, the close box's action the viewer.

    accessible-dialogs.py path/to/quorvel
"""
import os
import subprocess
import sys
import tempfile
import unicodedata

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The Action calls on the accessible itself are what this version offers;
# their deprecation names a replacement only newer ones have.
warnings.simplefilter("ignore", DeprecationWarning)

MAIN_TITLE = "Quorvel"
ABOUT_TITLE = "关于 Quorvel"
MENU_BUTTON = "窗口菜单"
CLOSE_BOX = "关闭"
VIDEO = "视频"

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


# What changes the tree comes as these events; each wakes the waits below.
TREE_EVENTS = (
    "object:children-changed",
    "object:state-changed:showing",
    "object:property-change:accessible-name",
    "window:create",
    "window:destroy",
)
_listener = None


def listen_to_the_tree():
    global _listener
    _listener = Atspi.EventListener.new(lambda event: None)
    for kind in TREE_EVENTS:
        _listener.register(kind)


def wait_for(find, seconds):
    """find()'s first true result within the bound, else None. The tree is
    asked again after each of its events; a call may meet a window that has
    just gone."""
    context = GLib.MainContext.default()
    expired = []
    timer = GLib.timeout_add(int(seconds * 1000), lambda: expired.append(True) and False)
    try:
        while True:
            try:
                found = find()
            except GLib.Error:
                found = None
            if found or expired:
                return found
            context.iteration(True)
    finally:
        if not expired:
            GLib.source_remove(timer)


def children(node):
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]


def walk(node):
    """The node and everything under it, in reading order."""
    yield node
    for child in children(node):
        yield from walk(child)


def has(node, state):
    return node.get_state_set().contains(state)


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def press(node):
    return node.do_action(actions(node).index("click"))


def in_words(name):
    return any(unicodedata.category(c).startswith("L") for c in name)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            return app
    return None


def window(app, title):
    for top in children(app):
        if top.get_name() == title and has(top, Atspi.StateType.SHOWING):
            return top
    return None


def named(root, role, name):
    for node in walk(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def check_push_buttons(dialog, title):
    buttons = [n for n in walk(dialog) if n.get_role() == Atspi.Role.PUSH_BUTTON]
    check(len(buttons) > 0, f"{title}: has push buttons")
    for b in buttons:
        name = b.get_name()
        check(in_words(name), f"{title}: push button {name!r} is named in words")
        check("click" in actions(b), f"{title}: push button {name!r} can be pressed")


def open_menu_item(app, prefix):
    """The showing window menu's item whose name starts with `prefix`."""

    def find():
        for top in children(app):
            for node in walk(top):
                if (
                    node.get_role() == Atspi.Role.MENU_ITEM
                    and node.get_name().startswith(prefix)
                    and has(node, Atspi.StateType.SHOWING)
                ):
                    return node
        return None

    return wait_for(find, 5)


def main(viewer):
    home = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home)
    stderr = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen([viewer], env=env, stderr=stderr)
    try:
        run(process)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        stderr.seek(0)
        toolkit = [
            line
            for line in stderr.read().splitlines()
            if any(k in line for k in ("-WARNING", "-CRITICAL", "-ERROR"))
        ]
        check(not toolkit, "no toolkit warnings: " + " | ".join(toolkit))
    return 1 if failures else 0


def run(process):
    listen_to_the_tree()
    app = wait_for(lambda: application(process.pid), 15)
    if not check(app is not None, "the viewer is on the accessibility bus"):
        return
    main_dialog = wait_for(lambda: window(app, MAIN_TITLE), 15)
    if not check(main_dialog is not None, f"its dialog reads {MAIN_TITLE!r}"):
        return

    check_push_buttons(main_dialog, MAIN_TITLE)
    menu_button = named(main_dialog, Atspi.Role.PUSH_BUTTON, MENU_BUTTON)
    close_box = named(main_dialog, Atspi.Role.PUSH_BUTTON, CLOSE_BOX)
    check(menu_button is not None, f"the title-bar icon is a button named {MENU_BUTTON!r}")
    check(close_box is not None, f"the close box is named {CLOSE_BOX!r}")
    video = named(main_dialog, Atspi.Role.ANIMATION, VIDEO)
    if check(video is not None, f"the video area is an animation named {VIDEO!r}"):
        check(not has(video, Atspi.StateType.FOCUSABLE), "the video area takes no focus")
    if not menu_button or not close_box:
        return

    # The window menu from the icon's action, then the About box from it.
    check(press(menu_button), "the window-menu button's action is done")
    about_item = open_menu_item(app, "关于")
    if not check(about_item is not None, "the window menu opens, with its About item"):
        return
    check(open_menu_item(app, CLOSE_BOX) is not None, "the menu has its Close item")
    check(press(about_item), "the About item's action is done")
    about = wait_for(lambda: window(app, ABOUT_TITLE), 10)
    if not check(about is not None, f"the About box reads {ABOUT_TITLE!r}"):
        return
    check_push_buttons(about, ABOUT_TITLE)
    # Below its title bar: the icon, the two texts, the OK button.
    body = [
        n
        for n in walk(about)
        if n.get_role() in (Atspi.Role.ICON, Atspi.Role.LABEL, Atspi.Role.PUSH_BUTTON)
    ][3:]
    read = [(n.get_role_name(), n.get_name()) for n in body]
    print("About box reads:", read, flush=True)
    roles = [r for r, _ in read]
    check(roles == ["icon", "label", "label", "push button"], "icon, texts, OK in that order")
    check(all(name for role, name in read if role != "icon"), "its texts and button are named")
    if body and body[-1].get_name() == "确定":
        check(press(body[-1]), "its OK button's action is done")
        check(
            bool(wait_for(lambda: window(app, ABOUT_TITLE) is None, 10)),
            "OK closes the About box",
        )

    check(press(close_box), "the close box's action is done")
    try:
        status = process.wait(10)
    except subprocess.TimeoutExpired:
        status = None
    check(status == 0, f"the close box ends the viewer with status 0 (got {status})")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
