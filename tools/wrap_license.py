#!/usr/bin/env python3
"""Re-wrap a plain-text licence into lines of at most WIDTH characters.

Blocks separated by empty lines stay separated by one empty line; within a block the
words flow greedily, except that centred headings (deeply indented lines) keep a line
of their own.  Usage: wrap_license.py SOURCE TARGET
"""
import sys

WIDTH = 40
HEADING_INDENT = 8


def logical_lines(block):
    current = []
    for raw in block:
        if len(raw) - len(raw.lstrip()) >= HEADING_INDENT:
            if current:
                yield current
            yield raw.split()
            current = []
        else:
            current += raw.split()
    if current:
        yield current


def wrap(words):
    line = ""
    for word in words:
        if line and len(line) + 1 + len(word) <= WIDTH:
            line += " " + word
        else:
            if line:
                yield line
            line = word
    if line:
        yield line


def main(source, target):
    blocks, block = [], []
    with open(source, encoding="utf-8") as f:
        for raw in f.read().splitlines():
            if raw.strip():
                block.append(raw.rstrip())
            elif block:
                blocks.append(block)
                block = []
    if block:
        blocks.append(block)
    out = []
    for b in blocks:
        if out:
            out.append("")
        for words in logical_lines(b):
            out.extend(wrap(words))
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
