"""Check boxes as a screen reader sees them on the accessibility bus: found
by caption in every application, waited for until they are there."""
import time

import pyatspi


def walk(node, depth=0, limit=40):
    """`node` and everything below it, down to `limit` levels."""
    if node is None or depth > limit:
        return
    yield node
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, depth + 1, limit)


def find_named(name, role=None, showing=False, roots=None, limit=40):
    """The first control of that name (and `role`, when given; on the screen,
    with `showing`) below `roots`, every application by default."""
    for app in roots if roots is not None else pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for node in walk(app, limit=limit):
            try:
                if (node.name == name and (role is None or node.getRole() == role)
                        and (not showing or node.getState().contains(pyatspi.STATE_SHOWING))):
                    return node
            except Exception:
                continue
    return None


def wait_for(look, seconds, pause=0.5):
    """What `look` finds once it finds something, or None when nothing came
    in time."""
    until = time.monotonic() + seconds
    found = look()
    while found is None and time.monotonic() < until:
        time.sleep(pause)
        found = look()
    return found


def centre(node):
    """The middle of the control on the screen, in pixels."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def find_box(caption, showing=False):
    """The first check box of that caption (on the screen, with `showing`)."""
    return find_named(caption, pyatspi.ROLE_CHECK_BOX, showing)


def wait_for_box(caption, seconds, showing=False):
    """The box once it is there, or None when it did not come in time."""
    return wait_for(lambda: find_box(caption, showing), seconds)


def checked(node):
    return 1 if node.getState().contains(pyatspi.STATE_CHECKED) else 0
