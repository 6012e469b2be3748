# SPDX-License-Identifier: MIT
"""Each window as a screen reader reads it through the accessibility bus
(AT-SPI): its grids' and lists' names and column headers, scoreview's fixed
column as the rows' header, named buttons, and no hidden scratch editor.
Then each window used with the keyboard alone, no click: start, move, copy,
find, print, save, close. And each window opened at a scale of 1 and 2,
inside the screen, the focus shown (screenshots named scale1 and scale2)."""

import atexit
import os

from driver.accessibility import AccessibilityBus, walk
from driver.case import ViewerTestCase, main
from driver.dbf import Table
from driver.print_jobs import JobWatch
from driver.report_files import ReportFolder, field, raw_lines

SCALES = (1, 2)
CONTROL_ROLES = ("table", "list", "text", "push button", "page tab list")


class KeyboardAndReaderCase(ViewerTestCase):
    title = ""
    args = ()

    # One X server and one bus for every class: the screen reader side
    # (libatspi) keeps the first accessibility bus it found for good.
    shared = {}

    @classmethod
    def setUpClass(cls):
        if not cls.shared:
            super().setUpClass()
            cls.shared.update(x=cls.x, bus=AccessibilityBus(cls.x))
            atexit.register(cls.shared["x"].stop)
            atexit.register(cls.shared["bus"].stop)
        cls.x, cls.bus = cls.shared["x"], cls.shared["bus"]

    @classmethod
    def tearDownClass(cls):
        pass

    def open(self, scale=1):
        env = dict(self.bus.program_env(), QT_SCALE_FACTOR=str(scale))
        running = self.start(self.args, env=env)
        return running, self.open_window(running, self.title)

    def nodes(self):
        return walk(self.bus.application(self.program))

    def focused(self):
        return [node for node in self.nodes() if node.focused]

    def assert_focus_on(self, role, name):
        """The one control that holds the focus (a tab bar's current tab
        and the panes around a control also say they are focused)."""
        focused = [(node.role, node.name) for node in self.focused()
                   if node.role in CONTROL_ROLES]
        self.assertEqual(focused, [(role, name)])

    def assert_reader_sees_no_scratch_and_names_everything(self, nodes, texts):
        """`texts`: the names of the window's text fields, the find field
        last; an unnamed one would be the copy's hidden scratch editor."""
        self.assertEqual([node.name for node in nodes if node.role == "text"], texts)
        for node in nodes:
            if node.role in ("table", "list") or (node.role == "push button" and node.showing):
                self.assertNotEqual(node.name, "", f"an unnamed {node.role}")

    def assert_opens_inside_the_screen(self, scale):
        running, window = self.open(scale)
        x, y, width, height = self.x.geometry(window)
        screen_width, screen_height = self.x.screen_size()
        self.assertGreaterEqual(min(x, y), 0, f"at scale {scale}")
        self.assertLessEqual(x + width, screen_width, f"at scale {scale}")
        self.assertLessEqual(y + height, screen_height, f"at scale {scale}")
        running.wait_idle()
        self.shot(f"scale{scale}")
        self.x.key("Tab")
        running.wait_idle()
        self.shot(f"scale{scale}-after-tab")
        self.x.close(window)
        running.wait_exit()


class TablescopeKeyboardAndReaderTest(KeyboardAndReaderCase):
    program = "tablescope"
    title = "Browse Screen"
    args = ("chemical",)

    def test_reader_hears_each_grid_by_its_page_and_its_headings(self):
        running, window = self.open()
        nodes = self.nodes()
        tables = [node for node in nodes if node.role == "table"]
        self.assertEqual(
            [node.name for node in tables],
            ["Chemical File", "Environment File", "Material Environment File",
             "People Environment File", "Product Chemical File", "Product Environment File",
             "Product Formulation File"])
        self.assertEqual(tables[0].column_headers()[:3],
                         ["CAS Number", "Chemical Name", "Molecular Weight"])
        table = Table(os.path.join(running.folder, "CHEMICAL.DBF"))
        first = table.records()[0]
        self.assertEqual(tables[0].cell_names(0, 2),
                         [table.text(first, "CAS_NUM").strip(),
                          table.text(first, "CHEM_NAME").strip()])
        self.assert_reader_sees_no_scratch_and_names_everything(nodes, ["Find"])
        self.assert_focus_on("table", "Chemical File")

    def test_keyboard_alone_moves_copies_finds_and_closes(self):
        running, window = self.open()
        table = Table(os.path.join(running.folder, "CHEMICAL.DBF"))
        records = table.records()
        self.x.key("shift+Down", "shift+Right", "ctrl+c")
        running.wait_idle()
        self.shot("keyboard-block")
        copied = self.x.clipboard().split("\n")
        for line, record in zip(copied[:2], records[:2]):
            self.assertIn(table.text(record, "CAS_NUM").strip(), line)
            self.assertIn(table.text(record, "CHEM_NAME").strip(), line)

        wanted = table.text(records[6], "CHEM_NAME").split()[0]
        self.x.key("ctrl+f")
        self.x.type_text(wanted)
        self.x.key("Return")
        running.wait_idle()
        self.shot("keyboard-found")
        self.x.key("Escape", "ctrl+c")
        running.wait_idle()
        self.assertIn(wanted.lower(), self.x.clipboard().lower())

        self.x.key("Tab")
        running.wait_idle()
        self.assert_focus_on("page tab list", "Chemical File")
        self.x.key("shift+Tab")
        running.wait_idle()
        self.assert_focus_on("table", "Chemical File")
        self.x.close(window)
        self.assertEqual(running.wait_exit(), 0)

    def test_opens_inside_the_screen_at_scales_1_and_2(self):
        for scale in SCALES:
            with self.subTest(scale=scale):
                self.assert_opens_inside_the_screen(scale)


# Where the report grid's cells come from in a report line (see test_scoreview).
REPORT_FIELDS = ((2, 17), (19, 48), (50, 64), (66, 73), (74, 122), (125, 139))
SUMMARY_FIRST_FIELD = (1, 12)


class ScoreviewKeyboardAndReaderTest(KeyboardAndReaderCase):
    program = "scoreview"
    title = "View Table"

    def records(self, running):
        reports = ReportFolder(running.folder)
        return reports, [[field(line, *cut).strip() for cut in REPORT_FIELDS]
                         for line in reports.detail_lines()[3:]]

    def test_reader_hears_titles_headings_and_the_formulation_of_each_row(self):
        running, window = self.open()
        reports, records = self.records(running)
        nodes = self.nodes()
        tables = [node for node in nodes if node.role == "table"]
        self.assertEqual([node.name for node in tables],
                         [reports.title_lines()[0].strip(), reports.summary_lines()[0].strip()])
        self.assertEqual(tables[0].column_headers(),
                         ["Description", "CAS Number", "Weight Fraction", "Source", "Haz Score"])
        self.assertEqual(tables[0].row_headers(3), [record[0] for record in records[:3]])
        self.assertEqual(tables[0].cell_names(0, 2), records[0][1:3])
        buttons = [node.name for node in nodes if node.role == "push button" and node.showing]
        self.assertEqual(buttons, ["Print", "Save to text file"])
        self.assert_reader_sees_no_scratch_and_names_everything(nodes, ["Find"])
        self.assert_focus_on("table", tables[0].name)

    def test_keyboard_alone_moves_copies_finds_prints_saves_and_closes(self):
        running, window = self.open()
        reports, records = self.records(running)
        self.x.key("shift+Down", "ctrl+c")
        running.wait_idle()
        copied = self.x.clipboard().split("\n")
        self.assertIn(records[0][1], copied[0])
        self.assertIn(records[1][1], copied[1])

        wanted = next(word for record in records[8:] for word in record[1].split()
                      if len(word) > 4 and word.isalpha())
        self.x.key("ctrl+f")
        self.x.type_text(wanted)
        self.x.key("Return")
        running.wait_idle()
        self.x.key("Escape", "ctrl+c")
        running.wait_idle()
        self.assertIn(wanted, self.x.clipboard())

        self.x.key("Tab")
        running.wait_idle()
        self.x.key("ctrl+c")
        running.wait_idle()
        summary_first = field(reports.summary_lines()[5], *SUMMARY_FIRST_FIELD).strip()
        self.assertIn(summary_first, self.x.clipboard())

        jobs = JobWatch()
        self.x.key("ctrl+p")
        self.dismiss("Note")
        self.x.focus(self.x.wait_window("Print"))
        running.wait_idle()
        self.shot("keyboard-print-dialog")
        self.x.key("Return")
        self.x.wait_window_gone("Print")
        running.wait_idle()
        self.assertTrue(os.path.getsize(self.printed_job(jobs)) > 0)

        self.x.focus(window)
        self.x.key("ctrl+s")
        self.save_as(running, "keyboard copy.txt", "keyboard-save-dialog")
        self.assertGreater(os.path.getsize(os.path.join(running.folder, "keyboard copy.txt")), 0)
        self.x.close(window)
        self.assertEqual(running.wait_exit(), 0)

    def test_opens_inside_the_screen_at_scales_1_and_2(self):
        for scale in SCALES:
            with self.subTest(scale=scale):
                self.assert_opens_inside_the_screen(scale)


class ResultviewKeyboardAndReaderTest(KeyboardAndReaderCase):
    program = "resultview"
    title = "Printing/Viewing Screen"
    args = ("tmp_res",)

    def test_reader_hears_each_list_by_its_page(self):
        running, window = self.open()
        nodes = self.nodes()
        lists = [node.name for node in nodes if node.role == "list"]
        self.assertEqual(sorted(lists), ["Detailed Results", "Detailed Results Page 2",
                                         "Detailed Results Page 3"])
        buttons = [node.name for node in nodes if node.role == "push button" and node.showing]
        self.assertEqual(buttons, ["Save Detailed Report to a file", "Print Detailed Report"])
        self.assert_reader_sees_no_scratch_and_names_everything(nodes, ["Summary Results", "Find"])
        self.assert_focus_on("list", "Detailed Results")

    def test_keyboard_alone_moves_finds_prints_saves_and_closes(self):
        running, window = self.open()
        reports = ReportFolder(running.folder)
        detail = [line.decode("cp1252") for line in raw_lines(reports.path("test.txt"))]
        self.x.key("Down", "Down", "Page_Down")
        wanted = next(word for line in detail[40:] for word in line.split()
                      if len(word) > 5 and word.isalpha())
        self.x.key("ctrl+f")
        self.x.type_text(wanted)
        self.x.key("Return")
        running.wait_idle()
        self.shot("keyboard-found")
        self.x.key("Escape")
        running.wait_idle()
        self.assert_focus_on("list", "Detailed Results")

        jobs = JobWatch()
        self.x.key("ctrl+p")
        # The print dialog comes first; Return prints on the default queue.
        self.x.focus(self.x.wait_window("Print: [0-9]+ pages?"))
        running.wait_idle()
        self.x.key("Return")
        self.x.wait_window_gone("Print: [0-9]+ pages?")
        running.wait_idle()
        self.assertTrue(os.path.getsize(self.printed_job(jobs)) > 0)

        # The example's details fill two pages; the summary page comes next,
        # and its text takes the focus from the list.
        self.x.key("ctrl+Tab", "ctrl+Tab")
        running.wait_idle()
        self.assert_focus_on("text", "Summary Results")
        self.shot("keyboard-summary-text")
        self.x.key("Down", "Tab")
        running.wait_idle()
        self.assert_focus_on("push button", "Save Summary to a file")
        self.x.key("ctrl+s")
        target = os.path.join(running.folder, "keyboard summary.txt")
        self.save_as(running, target, "keyboard-save-dialog")
        with open(target, "rb") as saved:
            self.assertEqual(saved.read(), b"".join(
                line + b"\r\n" for line in raw_lines(reports.path("summary.txt"))))
        self.x.close(window)
        self.assertEqual(running.wait_exit(), 0)

    def test_opens_inside_the_screen_at_scales_1_and_2(self):
        for scale in SCALES:
            with self.subTest(scale=scale):
                self.assert_opens_inside_the_screen(scale)


if __name__ == "__main__":
    main()
