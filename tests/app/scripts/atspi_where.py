#!/usr/bin/env python3
"""Finds a control on the screen by its accessible name, as a screen reader
does, and tells where it is, so that a real pointer can press it.

Usage: atspi_where.py NAME [SECONDS] [NEXT]
Waits up to SECONDS for a showing control of that name and prints the centre
of it (or, with NEXT > 0, of the NEXT-th control after it among its
siblings: a list's next row) as "X Y" in screen pixels, exit 0; prints
"missing" and exits 1 when there is none in time.
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
from atspi_boxes import centre, find_named, wait_for


def main():
    name = sys.argv[1]
    limit = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    after = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    node = wait_for(lambda: find_named(name, showing=True), limit)
    if node is not None and after > 0:
        parent = node.parent
        index = node.getIndexInParent() + after
        node = parent.getChildAtIndex(index) if parent is not None and index < parent.childCount else None
    if node is None:
        print("missing")
        return 1
    print("%d %d" % centre(node))
    return 0


if __name__ == "__main__":
    sys.exit(main())
