# SPDX-License-Identifier: MIT
"""scoreview on the example reports: the window, copying from both grids,
printing through the print dialog, saving through the save dialog."""

import os

from driver import copied_block, page_layout, pdf_text
from driver.case import ViewerTestCase, main
from driver.print_jobs import QUEUE, JobWatch
from driver.report_files import ReportFolder, field, raw_lines
from driver.screen_text import ScreenText

TITLE = "View Table"
PRINT_BUTTON = (526, 520)
SAVE_BUTTON = (648, 520)
ROW_HEIGHT = 24

# Each grid: where it stands in the window, its column widths in pixels,
# and the character ranges of the report line that fill its columns.
REPORT_GRID = {"origin": (11, 44), "widths": (97, 184, 125, 88, 259, 67),
               "fields": ((2, 17), (19, 48), (50, 64), (66, 73), (74, 122), (125, 139))}
SUMMARY_GRID = {"origin": (20, 288), "widths": (126, 246, 64, 64, 64, 64, 64, 64, 108),
                "fields": ((1, 12), (14, 46), (49, 55), (56, 62), (63, 70), (71, 78), (79, 86),
                           (87, 92), (93, 99))}
REPORT_HEADINGS = ("Formulation", "Description", "CAS Number", "Weight Fraction", "Source",
                   "Haz Score")


def cell_position(grid, col, row):
    """Centre of a cell in window coordinates; row 0 is the heading row."""
    left, top = grid["origin"]
    x = left + 1 + sum(grid["widths"][:col]) + grid["widths"][col] // 2
    y = top + 1 + row * ROW_HEIGHT + ROW_HEIGHT // 2
    return x, y


def cut(grid, line):
    return [field(line, first, last) for first, last in grid["fields"]]


class ScoreviewTest(ViewerTestCase):
    program = "scoreview"

    def setUp(self):
        self.folder = self.host_folder()
        self.reports = ReportFolder(self.folder)
        self.running = self.start(folder=self.folder)
        self.window = self.open_window(self.running, TITLE)

    def click(self, position):
        self.x.click(self.window, *position)

    def copy_block(self, grid, first, last):
        """Selects from cell `first` to cell `last` (col, row) with the
        keyboard and copies the block with Control then C."""
        self.click(cell_position(grid, *first))
        self.x.key(*["shift+Right"] * (last[0] - first[0]),
                   *["shift+Down"] * (last[1] - first[1]))
        self.x.key("ctrl+c")
        self.running.wait_idle()
        return self.x.clipboard()

    def assert_block(self, copied, grid_rows, first, last):
        """grid_rows: every row of the grid as its cell texts, headings first."""
        cols = range(first[0], last[0] + 1)
        widths = [max(len(row[col]) for row in grid_rows) + 1 for col in cols]
        rows = [[grid_rows[row][col] for col in cols] for row in range(first[1], last[1] + 1)]
        self.assertEqual(copied_block.check_block(copied, widths, rows), [])

    def test_window_shows_reports_and_closes_with_exit_code_0(self):
        self.shot("window")
        self.x.close(self.window)
        self.assertEqual(self.running.wait_exit(), 0)

    def test_maximized_window_shows_more_report_rows_and_keeps_buttons_at_the_bottom(self):
        # A description far below the designed report grid's last row.
        records = [cut(REPORT_GRID, line) for line in self.reports.detail_lines()[3:]]
        shown = {word for record in records[:10] for word in record[1].split()}
        far = next(word for record in records[16:22] for word in record[1].split()
                   if len(word) > 5 and word.isalpha() and word not in shown)
        before = ScreenText(self.x, self.window)
        self.assertFalse(before.shows(far))
        designed_button = before.where("Save to text file")
        self.assertIsNotNone(designed_button, before.text())
        self.x.resize(self.window, 1280, 1024)
        self.running.wait_idle()
        self.shot("maximized")
        after = ScreenText(self.x, self.window)
        self.assertTrue(after.shows(far), f"{far!r} is not shown; the window reads {after.text()!r}")
        button = after.where("Save to text file")
        self.assertIsNotNone(button, after.text())
        # As far from the bottom edge as at the designed height, 566, and
        # the status line's 22 below it.
        self.assertAlmostEqual(1024 - button[1], 588 - designed_button[1], delta=3)

    def test_control_c_copies_report_block_aligned_over_whole_grid(self):
        records = [cut(REPORT_GRID, line) for line in self.reports.detail_lines()[3:]]
        first, last = (1, 1), (2, 3)
        copied = self.copy_block(REPORT_GRID, first, last)
        self.shot("report-block-selected")
        self.assert_block(copied, [list(REPORT_HEADINGS)] + records, first, last)

    def test_control_c_copies_summary_block_aligned_over_every_record(self):
        lines = self.reports.summary_lines()
        headings = cut(SUMMARY_GRID, lines[3])
        headings[2], headings[3], headings[8] = "Haz Score", "Min", "Tot with wt. Frac"
        shown = [cut(SUMMARY_GRID, line) for line in lines[5:]]
        first, last = (0, 1), (2, 2)
        copied = self.copy_block(SUMMARY_GRID, first, last)
        self.assert_block(copied, [headings] + shown, first, last)

    def start_print(self):
        self.click(PRINT_BUTTON)
        self.assert_message_box("Note", "Make sure you set your print output to landscape in "
                                "the upcoming printer dialog box.")
        self.shot("note")
        self.dismiss("Note")
        self.x.focus(self.x.wait_window("Print"))
        self.running.wait_idle()
        self.shot("print-dialog")
        self.assert_message_box("Print", QUEUE)

    def test_print_makes_one_job_with_title_headings_report_and_summary(self):
        jobs = JobWatch()
        self.start_print()
        self.x.key("Return")
        self.x.wait_window_gone("Print")
        self.running.wait_idle()
        pages = pdf_text.page_lines(self.printed_job(jobs))
        self.assert_printed_pages(pages)

    def test_print_dialog_cancelled_prints_nothing(self):
        jobs = JobWatch()
        self.start_print()
        self.x.key("Escape")
        self.x.wait_window_gone("Print")
        self.running.wait_idle()
        jobs.assert_no_job()

    def assert_printed_pages(self, pdf_pages):
        """Title on line 1 of page 1, the heading line on line 3 of page 1 and
        line 2 of every further page, the records from line 5, the summary
        going on two lines below the last record."""
        title, heading = self.reports.title_lines()
        printed = page_layout.printed(pdf_pages, first_position=1)
        self.assertGreater(len(printed), 1, "the example report fills several pages")
        # How many lines fit follows from the paper; every full page reaches it.
        last_line = max(line for page in printed[:-1] for line in page)
        expected = page_layout.scoreview(title, heading, self.reports.detail_lines()[3:],
                                         self.reports.summary_lines(), last_line)
        self.assertEqual(page_layout.mismatches(expected, printed), [])

    def test_save_writes_report_blank_line_and_summary_with_crlf(self):
        self.click(SAVE_BUTTON)
        # A bare name: the dialog starts in the folder the reports came from.
        self.save_as(self.running, "saved report.txt")
        with open(os.path.join(self.folder, "saved report.txt"), "rb") as saved:
            content = saved.read()
        sources = [self.reports.path("test.txt"), self.reports.path("summary.txt")]
        expected = b"\r\n".join(crlf_copy(source) for source in sources)
        self.assertEqual(content, expected)


class ScoreviewEmptyFolderTest(ViewerTestCase):
    program = "scoreview"

    def test_missing_reports_are_named_and_window_goes_on(self):
        with self.session(TITLE, folder=self.empty_folder(),
                          error_naming=["dettitle.txt", "test.txt", "summary.txt"],
                          folder_dialog="Folder holding the report files") as \
                (running, window):
            self.shot("after-error")
            self.x.click(window, *SAVE_BUTTON)
            self.x.focus(self.x.wait_window("Save As"))
            self.x.key("Escape")
            self.x.wait_window_gone("Save As")
            running.wait_idle()
            self.assertEqual(os.listdir(running.folder), [], "a cancelled save writes nothing")


def crlf_copy(path):
    """A report file as the save writes it: CR LF line ends, an empty line as one blank."""
    return b"".join((line or b" ") + b"\r\n" for line in raw_lines(path))


if __name__ == "__main__":
    main()
