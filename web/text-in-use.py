#!/usr/bin/python3
"""Prints the characters beyond ASCII that the game's texts hold (its sources and level data), for
the text fonts packed with the page: only the glyphs drawn are shipped."""
import pathlib
import sys

found = set()
for root in sys.argv[1:]:
    for path in pathlib.Path(root).rglob("*"):
        if path.suffix in (".cpp", ".h", ".json"):
            found.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7E)
print("".join(sorted(found)))
