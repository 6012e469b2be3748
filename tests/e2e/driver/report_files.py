# SPDX-License-Identifier: MIT
"""The host's report files as the viewers read them: single-byte text,
CR LF or LF line ends, Ctrl-Z ending the text, Windows-1252 characters."""

import os

CODE_PAGE = "cp1252"


def raw_lines(path):
    """The file's lines as bytes, line ends removed."""
    with open(path, "rb") as source:
        data = source.read().split(b"\x1a", 1)[0].replace(b"\r\n", b"\n")
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    return lines


def lines(path):
    return [line.decode(CODE_PAGE) for line in raw_lines(path)]


def field(line, first, last):
    """Characters `first` to `last` of a line, counted from 1, blanks kept."""
    return line[first - 1:last]


class ReportFolder:
    """The report files of one host folder."""

    def __init__(self, folder):
        self.folder = folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def title_lines(self):
        return lines(self.path("dettitle.txt"))[:2]

    def detail_lines(self):
        return lines(self.path("test.txt"))

    def summary_lines(self):
        return lines(self.path("summary.txt"))
