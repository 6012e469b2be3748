# SPDX-License-Identifier: MIT
"""Where each printed line must land, page by page, worked out from the
report files with the viewers' pagination rules; and the same layout read
back from a printed PDF, so the two can be compared.

A layout is a list of pages, each a dict {line number: text}."""

FORM_FEED = "\f"
RESULTS_PAGE_LIMIT = 72


def _fills_line(text):
    return text is not None and text.strip(" \f") != ""


def scoreview(title, heading, records, summary, last_line):
    """Title and heading, the records with the heading on every further page,
    then the summary going on where the records stopped. Each pass counts its
    end-of-file read as a line; a form-feed line that falls on the last line
    of a page is left out."""
    pages = [{1: title, 3: heading}]
    line = 4
    for lines, next_page, next_line in ((records, {2: heading}, 4), (summary, {}, 2)):
        for text in lines + [None]:
            line += 1
            if line < last_line or not (text or "").startswith(FORM_FEED):
                if _fills_line(text):
                    pages[-1][line] = text
            if line >= last_line:
                pages.append(dict(next_page))
                line = next_line
    return pages


def resultview(lines, title_lines=(), page_limit=RESULTS_PAGE_LIMIT):
    """Lines from position 2 (after the title lines, if any), a new page at
    each form-feed line and after `page_limit`. A form-feed line that holds
    more than blanks is printed first on its new page, its form feed a blank."""
    pages = [{}]
    position = 1
    for text in title_lines:
        position += 1
        if _fills_line(text):
            pages[-1][position] = text
    for text in lines:
        position += 1
        if text.startswith(FORM_FEED):
            pages.append({})
            position = 2
            if text[1:].strip(" ") == "":
                continue
            position += 1
            text = " " + text[1:]
        if _fills_line(text):
            pages[-1][position] = text
        if position >= page_limit:
            pages.append({})
            position = 2
    return pages


def printed(pdf_pages, first_position):
    """A PDF's pages (as pdf_text.page_lines gives them) as a layout. The
    pitch is the smallest step between two lines; the first line of page 1
    stands at `first_position`."""
    pitch = min(b - a for page in pdf_pages for (a, _), (b, _) in zip(page, page[1:]))
    line_1_top = pdf_pages[0][0][0] - (first_position - 1) * pitch
    return [{round((top - line_1_top) / pitch) + 1: words for top, words in page}
            for page in pdf_pages]


def mismatches(expected, actual, whole_lines=False):
    """Differences between an expected layout (texts) and a printed one
    (word lists). Unless `whole_lines`, paper may be narrower than some
    lines, so a printed line may stop early, even inside a word."""
    faults = []
    if len(expected) != len(actual):
        faults.append(f"{len(actual)} pages printed, {len(expected)} expected")
    for number, (want, got) in enumerate(zip(expected, actual), 1):
        if want.keys() != got.keys():
            faults.append(f"page {number}: lines {sorted(got.keys() - want.keys())} printed "
                          f"unexpectedly, lines {sorted(want.keys() - got.keys())} missing")
            continue
        for line, text in want.items():
            words = text.replace(FORM_FEED, " ").split()
            shown = got[line]
            cut = words[:len(shown)]
            cut_short = shown[:-1] == cut[:-1] and cut[-1].startswith(shown[-1])
            if shown != words and (whole_lines or not cut_short):
                faults.append(f"page {number} line {line}: {shown} printed, {text!r} expected")
        if len(faults) > 20:
            break
    return faults
