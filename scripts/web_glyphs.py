#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, the content's texts and the game's
own texts in its sources (logged lines never reach the screen, but a few literals do). The web
build cuts the interface font down to these (pyftsubset --text-file)."""
import pathlib
import sys


def main() -> None:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root in sys.argv[1:]:
        base = pathlib.Path(root)
        files = [base] if base.is_file() else sorted(base.rglob("*"))
        for path in files:
            if path.is_file() and path.suffix in {".json", ".txt", ".cpp", ".h"} and path.name != "README.md":
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80)
    # The replacement character stands in for bad text.
    chars.add("\ufffd")
    sys.stdout.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
