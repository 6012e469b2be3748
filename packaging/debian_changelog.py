#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes CHANGELOG.md as a Debian changelog, gzipped the way Debian does
(no name, no time stamp), so the package carries the users' changelog in
the format its tools read.

    debian_changelog.py CHANGELOG.md PACKAGE "NAME <ADDRESS>" OUTPUT.gz
"""
import datetime
import email.utils
import gzip
import re
import sys
import textwrap

WIDTH = 78
RELEASE = re.compile(r"^##\s+(\S+)\s+\S+\s+(\d{4}-\d{2}-\d{2})\s*$")


def plain(text):
    # Markdown's code marks mean nothing in a plain text changelog.
    return text.replace("`", "")


def wrapped(text, first, rest):
    return textwrap.wrap(plain(text), WIDTH, initial_indent=first, subsequent_indent=rest,
                         break_long_words=False, break_on_hyphens=False)


def entries(markdown):
    """Yields (version, date, lines) for each release, newest first."""
    release = None
    item = None
    lines = []

    def flush_item():
        nonlocal item
        if item is not None:
            lines.extend(wrapped(item, "    - ", "      "))
            item = None

    for raw in markdown.splitlines():
        line = raw.rstrip()
        heading = RELEASE.match(line)
        if heading:
            flush_item()
            if release:
                yield release + (lines,)
            release, lines = (heading.group(1), heading.group(2)), []
        elif release is None:
            continue
        elif line.startswith("### "):
            flush_item()
            lines.extend(wrapped(line[4:] + ":", "  * ", "    "))
        elif line.startswith("- "):
            flush_item()
            item = line[2:]
        elif line.startswith("  ") and item is not None:
            item += " " + line.strip()
        elif not line:
            flush_item()
        else:
            flush_item()
            lines.extend(wrapped(line, "  * ", "    "))
    flush_item()
    if release:
        yield release + (lines,)


def main():
    source, package, maintainer, output = sys.argv[1:5]
    with open(source, encoding="utf-8") as f:
        markdown = f.read()
    text = []
    for version, date, lines in entries(markdown):
        day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        text.append(f"{package} ({version}) unstable; urgency=medium")
        text.append("")
        text.extend(lines)
        text.append("")
        text.append(f" -- {maintainer}  {email.utils.format_datetime(day)}")
        text.append("")
    if not text:
        sys.exit(f"{source}: no release heading such as '## 1.0.0 - 2026-12-16'")
    data = "\n".join(text).encode("utf-8")
    with open(output, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as out:
            out.write(data)


if __name__ == "__main__":
    main()
