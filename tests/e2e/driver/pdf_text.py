# SPDX-License-Identifier: MIT
"""The text of a printed PDF, read back with poppler's pdftotext."""

import html
import re
import subprocess

_PAGE = re.compile(r"<page [^>]*>(.*?)</page>", re.S)
_WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">'
                   r'(.*?)</word>')


def page_lines(path):
    """Each page as its text lines, top to bottom: (top in points, words)."""
    boxes = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True,
                           check=True, timeout=300).stdout
    pages = []
    for page in _PAGE.findall(boxes):
        lines = {}
        for x, y, word in _WORD.findall(page):
            lines.setdefault(round(float(y), 1), []).append((float(x), html.unescape(word)))
        pages.append([(top, [word for _, word in sorted(words)])
                      for top, words in sorted(lines.items())])
    return pages
