# SPDX-License-Identifier: MIT
"""What Control then C in a grid must put on the clipboard: the selected
block, one line per row, each cell padded with blanks to its column's width
(the longest text of that column anywhere in the grid, heading rows
included, plus one), every line ending with a line break."""

# A number cell holds FormatNumber's text: ten characters, right-aligned,
# three significant digits.
NUMBER_WIDTH = 10
_SIGNIFICANT = 0.005


class Number:
    """A number cell's expectation: the value it shows; None or -9 for a
    missing value, shown as N/A."""

    def __init__(self, value):
        self.value = value

    def check(self, text):
        if text != text.strip(" ").rjust(NUMBER_WIDTH):
            return f"a number is right-aligned in {NUMBER_WIDTH} characters"
        if self.value is None or self.value == -9:
            return None if text.strip() == "N/A" else "expected N/A"
        try:
            shown = float(text)
        except ValueError:
            return f"expected a number near {self.value}"
        if self.value == 0:
            return None if text.strip() == "0.00" else "zero is shown as 0.00"
        if abs(shown - self.value) > _SIGNIFICANT * abs(self.value):
            return f"expected {self.value} to three significant digits"
        return None


def check_block(copied, widths, rows):
    """Faults of `copied` against the expected block, as sentences.

    widths: the width of every selected column; rows: per row, per column,
    the exact text or a Number."""
    if copied is None:
        return ["the clipboard is empty"]
    if not copied.endswith("\n"):
        return [f"the copy does not end with a line break: {copied!r}"]
    lines = copied[:-1].split("\n")
    if len(lines) != len(rows):
        return [f"{len(lines)} lines copied, {len(rows)} rows selected: {copied!r}"]
    faults = []
    for number, (line, cells) in enumerate(zip(lines, rows), 1):
        if len(line) != sum(widths):
            faults.append(f"line {number} is {len(line)} wide, not {sum(widths)}: {line!r}")
            continue
        start = 0
        for width, cell in zip(widths, cells):
            segment = line[start:start + width]
            start += width
            if isinstance(cell, Number):
                # Leading blanks belong to the number; trailing ones pad it.
                fault = cell.check(segment[:NUMBER_WIDTH])
                if fault is None and segment[NUMBER_WIDTH:].strip(" "):
                    fault = "text after the number"
            else:
                fault = None if segment == cell.ljust(width) else f"expected {cell!r}"
            if fault:
                faults.append(f"line {number}, cell {segment!r}: {fault}")
    return faults
