# SPDX-License-Identifier: MIT
"""tablescope in each mode on the example tables: the window, a block copied
with Control then C against the table's contents, the chemical view's
write-back, and a missing table."""

import collections
import html.parser
import os

from driver import copied_block
from driver.case import ViewerTestCase, main
from driver.copied_block import Number
from driver.dbf import Table
from driver.screen_text import ScreenText

TITLE = "Browse Screen"
# The page control's corner in the window, and the height of its tab bar
# as Qt's style draws it here.
PAGES_ORIGIN = (72, 66)
TAB_BAR_HEIGHT = 25
ROW_HEIGHT = 24
HEADING_ROWS = 2
FIRST_COLUMN_WIDTH = 88
SELECTED_ROWS = 3

Text = collections.namedtuple("Text", "field headings")
Num = collections.namedtuple("Num", "field headings")
# A view's table file, its grid's corner on the page, and the block copied
# from it: from column `first` (reached with Right from column 0), spanned
# with Shift+Right `spans` times, over the view's `columns`.
View = collections.namedtuple("View", "table grid_origin first spans columns")

VIEWS = {
    "chemical": View("CHEMICAL.DBF", (20, 17), 0, 2, [
        Text("CAS_NUM", ("CAS", "Number")), Text("CHEM_NAME", ("Chemical", "Name")),
        Num("MOLEC_WGT", ("Molecular", "Weight"))]),
    # Columns 7 to 9 have no width in this mode; one Shift+Right from column
    # 6 steps over them, and the block still holds their texts.
    "chemical_no_h": View("CHEMICAL.DBF", (20, 17), 6, 1, [
        Num("REACT_RATE", ("Reactivity", "Rate")), Num("ACUTE_RATE", ("Acute", "Rate")),
        Num("CHRON_RATE", ("Chronic", "Rate")), Num("COMBI_RATE", ("Combined", "Rate")),
        Num("VOL_FRC1", ("Volume", "Fraction 1"))]),
    "environment": View("ENVIRNMT.DBF", (20, 17), 0, 2, [
        Text("ENVIRMT_ID", ("Environment", "ID")), Text("ENVI_NAME", ("Environment", "Name")),
        Num("INDR_VOLM", ("Indoor", "Volume"))]),
    "material": View("MAT_EVT.DBF", (20, 17), 0, 4, [
        Text("ENVIRMT_ID", ("Environment", "ID")), Text("PRODUCT_ID", ("Product", "ID")),
        Num("AMT_PRES_A", ("Amt Present", "(Average)")),
        Num("AMT_PRES_U", ("Amt Present", "(Upper)")), Text("UNITS", ("", "Units"))]),
    "people": View("PEOP_EVT.DBF", (18, 17), 0, 3, [
        Text("ENVIRMT_ID", ("Environment", "ID")), Text("POP_ID", ("Population", "ID")),
        Text("POP_DESC", ("Population", "Desc")), Num("SIZE_POPN", ("Population", "Size"))]),
    "prod_chm": View("PROD_CHM.DBF", (18, 17), 0, 3, [
        Text("PRODUCT_ID", ("Product", "ID")), Text("CAS_NUM", ("CAS", "Number")),
        Text("FORMULATN", ("", "Formulation")), Num("WGT_FRCTN", ("Weight", "Fraction"))]),
    "product_evt": View("PROD_EVT.DBF", (18, 17), 0, 4, [
        Text("ENVIRMT_ID", ("Environmental", "ID")), Text("PRODUCT_ID", ("Product", "ID")),
        Num("QTY_USED_A", ("Quantity", "Used (ave)")),
        Num("QTY_USED_U", ("Quantity", "Used (upper)")),
        Text("QTY_USED_R", ("Quantity", "Reference"))]),
    "product_for": View("PROD_FOR.DBF", (18, 17), 0, 2, [
        Text("PRODUCT_ID", ("Product", "ID")), Text("FORMULATN", ("Formulation", "  ")),
        Text("DESC", ("Description", ""))]),
}


def first_cell_position(grid_origin):
    """Centre of the grid's first record cell in column 0, in window coordinates."""
    left = PAGES_ORIGIN[0] + grid_origin[0] + 1 + FIRST_COLUMN_WIDTH // 2
    top = (PAGES_ORIGIN[1] + TAB_BAR_HEIGHT + grid_origin[1] + 1 + HEADING_ROWS * ROW_HEIGHT
           + ROW_HEIGHT // 2)
    return left, top


def expected_block(mode, view, table):
    """Column widths over the whole grid and the cells of the first records.
    An empty number reads as missing in the chemical table, as 0 elsewhere."""
    records = table.records()
    widths, columns = [], []
    for column in view.columns:
        if isinstance(column, Text):
            texts = [table.text(record, column.field) for record in records]
            widths.append(max(map(len, texts + list(column.headings))) + 1)
            columns.append(texts)
        else:
            values = [table.number(record, column.field) for record in records]
            if not mode.startswith("chemical"):
                values = [value or 0.0 for value in values]
            width = max(map(len, column.headings), default=0)
            widths.append(max(width, copied_block.NUMBER_WIDTH) + 1)
            columns.append([Number(value) for value in values])
    rows = [[cells[row] for cells in columns] for row in range(SELECTED_ROWS)]
    return widths, rows


class HtmlTable(html.parser.HTMLParser):
    """The cells of an HTML table, row by row, as a spreadsheet takes them."""

    def __init__(self, text):
        super().__init__()
        self.rows, self._cell = [], None
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self._cell = ""

    def handle_endtag(self, tag):
        if tag == "td":
            self.rows[-1].append(self._cell)
            self._cell = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell += data


class TablescopeTest(ViewerTestCase):
    program = "tablescope"

    def copy_block(self, running, window, view):
        self.x.click(window, *first_cell_position(view.grid_origin))
        self.x.key(*["Right"] * view.first, *["shift+Right"] * view.spans,
                   *["shift+Down"] * (SELECTED_ROWS - 1))
        self.x.key("ctrl+c")
        running.wait_idle()
        return self.x.clipboard()

    def test_each_mode_shows_its_table_and_copies_aligned_block(self):
        for mode, view in VIEWS.items():
            with self.subTest(mode), self.session(TITLE, [mode]) as (running, window):
                table = Table(os.path.join(running.folder, view.table))
                copied = self.copy_block(running, window, view)
                self.shot(mode)
                widths, rows = expected_block(mode, view, table)
                self.assertEqual(copied_block.check_block(copied, widths, rows), [],
                                 f"copied: {copied!r}")

    def test_chemical_view_empties_zero_weights_and_unreferenced_pressures_in_file(self):
        folder = self.host_folder()
        path = os.path.join(folder, "CHEMICAL.DBF")
        before = Table(path)
        expected = bytearray(before.data)
        for start, record in before.rows:
            emptied = []
            if before.number(record, "MOLEC_WGT") == 0:
                emptied.append("MOLEC_WGT")
            if before.number(record, "VAPOR_PRSS") == 0 and not before.text(record, "VAPOR_REF"):
                emptied.append("VAPOR_PRSS")
            for name in emptied:
                field = before.fields[name]
                expected[start + field.offset:start + field.offset + field.length] = \
                    b" " * field.length
        self.assertNotEqual(bytes(expected), before.data, "the example holds zero weights")
        with self.session(TITLE, ["chemical"], folder) as (running, window):
            self.x.close(window)
            self.assertEqual(running.wait_exit(), 0)
        with open(path, "rb") as after:
            written = after.read()
        # Bytes 1 to 3 hold the date of the last update.
        self.assertEqual(written[:1] + written[4:], bytes(expected[:1] + expected[4:]))

    def test_find_bar_finds_a_cell_and_the_copy_pastes_into_a_spreadsheet_as_cells(self):
        with self.session(TITLE, ["chemical"]) as (running, window):
            self.x.click(window, *first_cell_position(VIEWS["chemical"].grid_origin))
            self.x.key("ctrl+f")
            running.wait_idle()
            self.x.type_text("TOLUENE")
            self.x.key("Return")
            running.wait_idle()
            self.shot("find-bar")
            before = self.x.clipboard()
            self.x.key("Escape", "c")
            running.wait_idle()
            self.assertEqual(self.x.clipboard(), before, "C alone after the find bar copies nothing")
            self.x.key("shift+Left", "ctrl+c")
            running.wait_idle()
            table = Table(os.path.join(running.folder, "CHEMICAL.DBF"))
            widths, _ = expected_block("chemical", VIEWS["chemical"], table)
            self.assertEqual(self.x.clipboard(),
                             "108-88-3".ljust(widths[0]) + "Toluene".ljust(widths[1]) + "\n")
            self.assertEqual(HtmlTable(self.x.clipboard("text/html")).rows,
                             [["108-88-3", "Toluene"]])

    def test_maximized_window_shows_more_rows_and_columns(self):
        # The last record and the rate columns (where N/A stands for a
        # missing value) lie beyond the designed grid's edges; the weight
        # emptied by the fill shows N/A inside them.
        with self.session(TITLE, ["chemical"]) as (running, window):
            before = ScreenText(self.x, window)
            self.assertFalse(before.shows("phthalate"), "'phthalate' is shown at the designed size")
            self.x.resize(window, 1280, 1024)
            running.wait_idle()
            self.shot("maximized")
            after = ScreenText(self.x, window)
            self.assertTrue(after.shows("phthalate"), f"'phthalate' is not shown; the window "
                            f"reads {after.text()!r}")
            missing = [screen.text().split().count("N/A") for screen in (before, after)]
            self.assertGreater(missing[1], missing[0], f"no more N/A is shown; the window reads "
                               f"{after.text()!r}")

    def test_missing_table_shows_error_naming_it_and_window_goes_on(self):
        cases = (("environment", self.host_folder(leave_out=("ENVIRNMT.DBF",)), "ENVIRNMT.DBF",
                  "Environment File", "Chemical File"),
                 ("chemical", self.empty_folder(), "CHEMICAL.DBF", "Chemical File",
                  "Environment File"))
        for mode, folder, table, shown, hidden in cases:
            with self.subTest(mode), \
                    self.session(TITLE, [mode], folder, error_naming=[table]) as (running, window):
                self.shot(f"{mode}-after-error")
                tabs = ScreenText(self.x, window)
                self.assertTrue(tabs.shows(shown) and not tabs.shows(hidden),
                                f"only the page of the mode is shown; the window reads "
                                f"{tabs.text()!r}")
                self.x.click(window, *first_cell_position(VIEWS["chemical"].grid_origin))
                self.x.key("ctrl+c")
                running.wait_idle()
                self.assertEqual(self.x.clipboard(), " \n", "a cell of the empty grid is copied")


if __name__ == "__main__":
    main()
