#!/usr/bin/python3
"""Prints the colour emoji the game draws, one a line: every string literal of the sources that
is all emoji (with or without its "emoji:" prefix), and the keycap numbers the badges build."""
import pathlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
found = set()
for path in pathlib.Path(sys.argv[1]).rglob("*"):
    if path.suffix not in (".cpp", ".h"):
        continue
    for text in LITERAL.findall(path.read_text(encoding="utf-8")):
        glyph = text[len("emoji:"):] if text.startswith("emoji:") else text
        if glyph and "\\" not in glyph and all(ord(c) > 0x2000 for c in glyph):
            found.add(glyph)
found.update(f"{n}\ufe0f\u20e3" for n in range(10))
print("\n".join(sorted(found)))
