# SPDX-License-Identifier: MIT
"""Reads the text a window shows, from its pixels, with tesseract: on X11 Qt
offers no other way to see a message box's text or a tab's caption from
outside. Recognition is not exact, so texts are compared with some slack."""

import difflib
import os
import subprocess
import tempfile

# Small screen fonts read far better enlarged, and in black and white.
_SCALE = 4
_THRESHOLD = "60%"
_LIKENESS = 0.9
# One letter in seven misread.
_WORD_LIKENESS = 0.85
_WORD_LEVEL = "5"


class ScreenText:
    """The words a window shows, each with its centre in window coordinates.
    `region` (left, top, width, height) limits the reading to part of it."""

    def __init__(self, xserver, window, region=None):
        with tempfile.TemporaryDirectory() as scratch:
            shot = os.path.join(scratch, "window.png")
            subprocess.run(["import", "-window", str(window), shot], env=xserver.env(),
                           check=True, timeout=30)
            crop = ["-crop", "{2}x{3}+{0}+{1}".format(*region), "+repage"] if region else []
            subprocess.run(["convert", shot, *crop, "-resize", f"{_SCALE * 100}%", "-colorspace",
                            "Gray", "-threshold", _THRESHOLD, shot], check=True, timeout=30)
            table = subprocess.run(["tesseract", shot, "-", "--psm", "11", "tsv"],
                                   capture_output=True, text=True, check=True, timeout=60).stdout
        left, top = region[:2] if region else (0, 0)
        self.words = []
        for row in table.splitlines()[1:]:
            level, *_, x, y, width, height, _confidence, word = row.split("\t")
            if level == _WORD_LEVEL and word.strip():
                self.words.append((word, left + (int(x) + int(width) / 2) / _SCALE,
                                   top + (int(y) + int(height) / 2) / _SCALE))

    def text(self):
        return " ".join(word for word, _, _ in self.words)

    def shows(self, phrase):
        """True when the window shows `phrase`, or something very like it."""
        text, phrase = self.text(), " ".join(phrase.split())
        if phrase in text:
            return True
        width = len(phrase)
        return any(difflib.SequenceMatcher(None, text[start:start + width], phrase).ratio()
                   >= _LIKENESS for start in range(max(len(text) - width, 0) + 1))

    def where(self, phrase):
        """Centre (x, y) of the words of `phrase` standing together, or None.
        Letter case is not compared: a caption cut by its button's edge may
        lose part of a capital. A word may differ by a letter misread (an l
        read as i in a narrow sans serif)."""
        wanted = phrase.lower().split()
        for start in range(len(self.words) - len(wanted) + 1):
            found = self.words[start:start + len(wanted)]
            if all(_alike(word.lower(), want) for (word, _, _), want in zip(found, wanted)):
                return (round((found[0][1] + found[-1][1]) / 2), round(found[0][2]))
        return None


def _alike(read, word):
    return read == word or difflib.SequenceMatcher(None, read, word).ratio() >= _WORD_LIKENESS
