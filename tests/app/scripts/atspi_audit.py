#!/usr/bin/env python3
"""What a screen reader is told about tsyT's windows, checked as a whole.

Usage:
  atspi_audit.py audit SECONDS
      walks every window once;
  atspi_audit.py pages SECONDS CAPTION...
      presses each push button of that caption in turn (its "Press"
      action, as a screen reader does) and walks every window after each;
  atspi_audit.py press SECONDS CAPTION...
      the same presses, without the walks;
  atspi_audit.py tabs SECONDS COUNT
      presses Tab COUNT times on the display (xdotool) and tells the
      focused objects after each;
  atspi_audit.py where SECONDS ROLE NAME
      the centre on the screen of the showing object of that role and name;
  atspi_audit.py value SECONDS PART VALUE
      sets the showing sliders whose names hold PART to VALUE;
  atspi_audit.py ping SECONDS
      asks the program one small question and tells how long it took.
Prints key=value lines:
  focused=N             objects that report the focused state (the most
                        seen at once; a list's current row counts with its
                        focused list)
  focused_names=A|B|... those objects, as role:name
  showing_hidden=N      objects that report "showing" inside one that does not
  hidden_names=A|B|...  those objects, as role:name
  unnamed=ROLE@X,Y|...  showing lists, trees, tables, text fields, combo
                        boxes, sliders, spin buttons, buttons and boxes that
                        take the focus, with no accessible name
  value_named=ROLE:NAME|...  combo boxes named as one of their own items,
                        text fields named by the text they hold
  shown_names=A|B|...   names of the showing buttons, check boxes and fields
  focus_names=A|B|...   (tabs) the focused object's name after each Tab
  at=X Y                (where)
Exits 0 once done, 1 when the program or the object did not come.
"""
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True  # nothing written beside the sources
import atspi_boxes  # noqa: E402 (after the bytecode switch)

FIELDS = (pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TEXT,
          pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER,
          pyatspi.ROLE_SPIN_BUTTON)
# Parts of another object that carry no name of their own: a combo box's
# or spin box's own text field, a list's cells.
PARTS_OF = (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE,
            pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE)
NAMED_WHEN_SHOWN = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON) + FIELDS
ROWS = (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_ROW)
TEXTS = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)


def own_text(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def item_names(combo):
    # The items of a combo box's own drop-down list.
    names = set()
    for index in range(combo.childCount):
        try:
            child = combo.getChildAtIndex(index)
            if child.getRole() != pyatspi.ROLE_LIST:
                continue
            for row in range(min(child.childCount, 200)):
                names.add(child.getChildAtIndex(row).name or "")
        except Exception:
            continue
    return names


def value_named(node, role, name):
    if not name.strip():
        return False
    if role == pyatspi.ROLE_COMBO_BOX:
        return name in item_names(node)
    if role in TEXTS:
        return name == own_text(node)
    return False


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tsyT":
            return app
    return None


def audit(app):
    told = {"focused": 0, "focused_names": [], "showing_hidden": 0, "hidden_names": [], "unnamed": [], "value_named": [],
            "shown_names": []}

    def visit(node, parent_role, parent_focused, under_hidden, depth):
        if node is None or depth > 60:
            return
        try:
            role = node.getRole()
            states = node.getState()
            name = node.name or ""
        except Exception:
            return
        showing = states.contains(pyatspi.STATE_SHOWING)
        focused = states.contains(pyatspi.STATE_FOCUSED)
        if focused and not (parent_focused and role in ROWS):
            told["focused"] += 1
            told["focused_names"].append("%s:%s" % (node.getRoleName(), name))
        if showing and under_hidden:
            told["showing_hidden"] += 1
            told["hidden_names"].append("%s:%s" % (node.getRoleName(), name))
        shown = showing and not under_hidden
        takes_focus = states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SENSITIVE)
        must_be_named = role in FIELDS or (role in NAMED_WHEN_SHOWN and takes_focus)
        if must_be_named and shown and parent_role not in PARTS_OF and not name.strip():
            try:
                extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                where = "%d,%d" % (extents.x, extents.y)
            except Exception:
                where = "?"
            told["unnamed"].append("%s@%s" % (node.getRoleName(), where))
        if shown and value_named(node, role, name):
            told["value_named"].append("%s:%s" % (node.getRoleName(), name))
        if shown and role in NAMED_WHEN_SHOWN and name:
            told["shown_names"].append(name)
        # Windows are the roots: an application is never "showing" itself.
        hidden_below = under_hidden or (role != pyatspi.ROLE_APPLICATION and not showing)
        for index in range(node.childCount):
            try:
                child = node.getChildAtIndex(index)
            except Exception:
                continue
            visit(child, role, focused, hidden_below, depth + 1)

    visit(app, None, False, False, 0)
    return told


def walk(node):
    # The suite's pages sit deeper than the main window's controls.
    return atspi_boxes.walk(node, limit=60)


def showing(app, role, name):
    return atspi_boxes.find_named(name, role, showing=True, roots=[app], limit=60)


def focused_names(app):
    names = []
    for node in walk(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                names.append(node.name or node.getRoleName())
        except Exception:
            continue
    return names


def merge(total, told):
    if told["focused"] > total["focused"]:
        total["focused_names"] = told["focused_names"]
    total["focused"] = max(total["focused"], told["focused"])
    total["showing_hidden"] += told["showing_hidden"]
    for key in ("hidden_names", "unnamed", "value_named", "shown_names"):
        total[key].extend(item for item in told[key] if item not in total[key])


def page_after_press(app, before, limit=10.0):
    # The program's next turns draw the page: the walk is taken once what
    # shows has changed, however slow the build, so a page that is never
    # looked at cannot pass unseen.
    until = time.monotonic() + limit
    told = audit(app)
    while told["shown_names"] == before and time.monotonic() < until:
        time.sleep(0.3)
        told = audit(app)
    # A walk is no snapshot: one taken while the page was still being put
    # up may see a control before its frame. The page counts once two walks
    # in a row see the same.
    again = audit(app)
    while again != told and time.monotonic() < until:
        told = again
        time.sleep(0.3)
        again = audit(app)
    return again


def report(told):
    print("focused=%d" % told["focused"])
    print("focused_names=%s" % "|".join(told["focused_names"]))
    print("showing_hidden=%d" % told["showing_hidden"])
    print("hidden_names=%s" % "|".join(told["hidden_names"]))
    print("unnamed=%s" % "|".join(told["unnamed"]))
    print("value_named=%s" % "|".join(told["value_named"]))
    print("shown_names=%s" % "|".join(told["shown_names"]))


def main():
    command = sys.argv[1]
    limit = float(sys.argv[2])
    until = time.monotonic() + limit
    app = program()
    while app is None and time.monotonic() < until:
        time.sleep(0.5)
        app = program()
    if app is None:
        print("failed=program")
        return 1
    if command == "audit":
        report(audit(app))
    elif command in ("pages", "press"):
        total = audit(app) if command == "pages" else None
        for caption in sys.argv[3:]:
            button = showing(app, pyatspi.ROLE_PUSH_BUTTON, caption)
            if button is None:
                print("failed=button %s" % caption)
                return 1
            action = button.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            if "Press" not in names:  # a disabled button: its page stays closed
                print("skipped=%s" % caption)
                continue
            before = audit(app)["shown_names"] if total is not None else None
            action.doAction(names.index("Press"))
            if total is None:
                continue
            merge(total, page_after_press(app, before))
        if total is not None:
            report(total)
    elif command == "tabs":
        seen, most = [], 0
        for _ in range(int(sys.argv[3])):
            subprocess.run(["xdotool", "key", "Tab"], check=False)
            time.sleep(0.3)
            names = focused_names(app)
            most = max(most, len(names))
            seen.append("+".join(names))
        print("focused=%d" % most)
        print("focus_names=%s" % "|".join(seen))
    elif command == "ping":
        # A screen reader's question: which of the main window's own
        # buttons starts or stops the run (some hundred round trips over
        # the bus), and how long the program takes to answer it.
        started = time.monotonic()
        calls = 0
        found = None
        for window in (app.getChildAtIndex(i) for i in range(app.childCount)):
            calls += 2
            if window.name != "Tessaly":
                continue
            surface = window.getChildAtIndex(0)
            for index in range(surface.childCount):
                node = surface.getChildAtIndex(index)
                calls += 3
                if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name in ("START", "STOP"):
                    found = node.name
        print("answer=%s" % found)
        print("calls=%d" % calls)
        print("ms=%d" % ((time.monotonic() - started) * 1000))
    elif command == "value":
        nodes = []
        while not nodes and time.monotonic() < until:
            nodes = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_SLIDER and sys.argv[3] in (n.name or "")
                     and n.getState().contains(pyatspi.STATE_SHOWING)]
            if not nodes:
                time.sleep(0.3)
        if not nodes:
            print("failed=%s" % sys.argv[3])
            return 1
        for node in nodes:
            node.queryValue().currentValue = float(sys.argv[4])
        print("value=%d" % nodes[0].queryValue().currentValue)
    elif command == "where":
        role = getattr(pyatspi, "ROLE_" + sys.argv[3].upper())
        node = atspi_boxes.wait_for(lambda: showing(app, role, sys.argv[4]), until - time.monotonic(), 0.3)
        if node is None:
            print("failed=%s" % sys.argv[4])
            return 1
        print("at=%d %d" % atspi_boxes.centre(node))
    return 0


if __name__ == "__main__":
    sys.exit(main())
