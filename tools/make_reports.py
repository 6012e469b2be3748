#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the hazard report files a host leaves for scoreview and resultview:
dettitle.txt, test.txt and summary.txt, single-byte Windows-1252 text with
CR LF line ends, laid out in the report files' fixed columns.

    tools/make_reports.py                      # examples/, about 33,000 records
    tools/make_reports.py --records 70 DIR     # a small set

test.txt is long on purpose: resultview shows more than 32,000 lines of it
on a second page. Every 60th record starts with a form feed, the host's page
break. The output depends only on the arguments.
"""

import argparse
import random
from pathlib import Path

CHEMICALS = [
    ("Toluene", "108-88-3", 2.9),
    ("Xylene (mixed isomers)", "1330-20-7", 2.4),
    ("Formaldehyde", "50-00-0", 8.7),
    ("Acetone", "67-64-1", 0.6),
    ("Methyl ethyl ketone", "78-93-3", 1.2),
    ("Trichloroethylene", "79-01-6", 7.9),
    ("Ethylene glycol monobutyl ether", "111-76-2", 3.3),
    ("Isopropanol", "67-63-0", 0.8),
    ("n-Hexane", "110-54-3", 3.8),
    ("Naphthalene", "91-20-3", 5.6),
    ("Benzene", "71-43-2", 9.4),
    ("Dichloromethane", "75-09-2", 6.1),
    ("Ethylbenzene", "100-41-4", 3.5),
    ("Styrene", "100-42-5", 4.4),
    ("Tetrachloroethylene", "127-18-4", 7.2),
    ("Limonene", "5989-27-5", 1.1),
    ("Ammonia", "7664-41-7", 2.2),
    ("Propylene glycol", "57-55-6", 0.3),
    ("Diethylene glycol", "111-46-6", 1.9),
    ("Ethanol", "64-17-5", 0.4),
    ("Naphtha (petroleum), hydrotreated", "64742-48-9", 2.7),
    ("Crystalline silica (quartz)", "14808-60-7", 6.8),
    ("Titanium dioxide", "13463-67-7", 1.6),
    ("Butyl acetate", "123-86-4", 1.0),
]

SOURCES = [
    "Manufacturer MSDS",
    "Product label",
    "Fiche de donn\u00e9es de s\u00e9curit\u00e9 (supplier)",
    "Chamber test, 23 \u00b0C / 50 % RH",
    "Formulation sheet supplied by manufacturer",
    "Estimated from product category",
    "Literature value",
]

CATEGORIES = [
    ("FLOOR", "Floor care products"),
    ("ADHESIVE", "Adhesives and sealants"),
    ("PAINT", "Latex and alkyd paints"),
    ("STRIPPER", "Paint strippers"),
    ("CLEANER", "All-purpose cleaners"),
    ("POLISH", "Furniture polish"),
    ("DEGREASER", "Degreasers and spot removers"),
    ("AEROSOL", "Aerosol sprays"),
    ("CARPET", "Carpet shampoo and treatment"),
    ("WOODSTAIN", "Wood stains and varnishes"),
    ("GLUE", "Hobby glues and cements"),
    ("COSMETIC", "Nail polish and removers"),
]

FORM_FEED = "\f"
PAGE_RECORDS = 60


def field(text, width, right=False):
    text = str(text)[:width]
    return text.rjust(width) if right else text.ljust(width)


def place(fields):
    """A line of blanks holding each text at its 1-based character position."""
    line = []
    for position, text in fields:
        end = position - 1 + len(text)
        if len(line) < end:
            line.extend(" " * (end - len(line)))
        line[position - 1:end] = text
    return "".join(line).rstrip()


def detail_line(first_char, formulation, description, cas, fraction, source, score):
    return (first_char + field(formulation, 16) + " " + field(description, 30) + " " +
            field(cas, 15) + " " + field(fraction, 8, right=True) + field(source, 49) +
            "  " + field(score, 15, right=True))


def summary_line(key, description, values):
    widths = [7, 7, 8, 8, 8, 6, 7]
    cells = "".join(field(value, width, right=True) for value, width in zip(values, widths))
    return field(key, 12) + " " + field(description, 33) + "  " + cells


def make_records(rng, count):
    records = []
    number = 0
    while len(records) < count:
        category, _ = rng.choice(CATEGORIES)
        number += 1
        formulation = "%s-%04d" % (category[:10], number)
        for chemical in rng.sample(CHEMICALS, rng.randint(3, 9)):
            if len(records) == count:
                break
            name, cas, potency = chemical
            fraction = round(rng.uniform(0.001, 0.6), 4)
            score = round(potency * fraction * rng.uniform(5.0, 15.0), 3)
            records.append((category, formulation, name, cas, fraction, rng.choice(SOURCES), score))
    return records


def detail_text(records):
    lines = [
        "HAZARD ASSESSMENT - DETAILED REPORT                                Run 0412",
        "Indoor environment: Residence, 3 bedrooms   Exposure period: 24 h",
        "-" * 139,
    ]
    for index, (_, formulation, name, cas, fraction, source, score) in enumerate(records):
        first_char = FORM_FEED if index and index % PAGE_RECORDS == 0 else " "
        lines.append(detail_line(first_char, formulation, name, cas, "%7.4f " % fraction,
                                 source, "%.3f" % score))
    return lines


def title_text():
    heading = place([(2, "Formulation"), (19, "Description"), (50, "CAS Number"),
                     (66, "Wt.Frac"), (74, "Source"), (125, "Hazard Score")])
    return ["Detailed Hazard Report - Indoor Products Assessment", heading]


def summary_text(records):
    heading = place([(1, "Category"), (14, "Description"), (49, "  Score"), (56, "    Min"),
                     (63, "     Max"), (71, "    Mean"), (79, " Std Dev"), (87, " Chems"),
                     (93, "  Total")])
    lines = ["Summary of Hazard Scores by Product Category",
             "Run 0412   Residence, 3 bedrooms", "", heading, "-" * 99]
    for key, description in CATEGORIES:
        scores = [(r[6], r[4]) for r in records if r[0] == key]
        if not scores:
            continue
        values = [s for s, _ in scores]
        mean = sum(values) / len(values)
        spread = (sum((v - mean) ** 2 for v in values) / len(values)) ** 0.5
        # The fields lie edge to edge, so every value keeps a blank ahead of it.
        weighted = sum(s * f for s, f in scores) / sum(f for _, f in scores)
        lines.append(summary_line(key, description, [
            "%.2f" % max(values), "%.2f" % min(values), "%.2f" % max(values), "%.2f" % mean,
            "%.2f" % spread, len(values), "%.2f" % weighted]))
    return lines


def write(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", type=Path, default=root / "examples")
    parser.add_argument("--records", type=int, default=33000)
    parser.add_argument("--seed", type=int, default=412)
    args = parser.parse_args()

    records = make_records(random.Random(args.seed), args.records)
    args.folder.mkdir(parents=True, exist_ok=True)
    write(args.folder / "dettitle.txt", title_text())
    write(args.folder / "test.txt", detail_text(records))
    write(args.folder / "summary.txt", summary_text(records))


if __name__ == "__main__":
    main()
