# SPDX-License-Identifier: MIT
"""resultview in both modes on the example results: the window and its
tabs, the exit code, both print buttons (the print dialog first, with the
job's page count, then the default queue) and both save buttons."""

import os

from driver import page_layout, pdf_text
from driver.case import ViewerTestCase, main
from driver.print_jobs import JobWatch
from driver.report_files import ReportFolder, lines, raw_lines
from driver.screen_text import ScreenText

TITLE = "Printing/Viewing Screen"
# Parts of the window (left, top, width, height) read for captions.
TAB_BAR = (0, 40, 784, 40)
BUTTON_ROW = (0, 360, 784, 60)
LIST_LIMIT = 32000
DETAIL_TAB, SUMMARY_TAB = "Detailed Results", "Summary Results"
PRINT_DETAIL, PRINT_SUMMARY = "Print Detailed Report", "Print Summary"
SAVE_DETAIL, SAVE_SUMMARY = "Save Detailed Report to a file", "Save Summary to a file"
# The print dialog's title tells the job's page count.
PRINT_DIALOG = "Print: [0-9]+ pages?"

# Mode: the command line, and the exit code after the window is closed.
MODES = {"tmp_res": (["tmp_res"], 0), "name file": ([], 255)}


class ResultFiles:
    """The files a mode reads: fixed names, or the two names in "filename"."""

    def __init__(self, folder, mode):
        reports = ReportFolder(folder)
        if mode == "tmp_res":
            self.detail, self.summary = reports.path("test.txt"), reports.path("summary.txt")
            self.title = reports.path("dettitle.txt")
        else:
            with open(reports.path("filename")) as names:
                detail, summary = names.read().split()[:2]
            self.detail, self.summary = reports.path(detail), reports.path(summary)
            self.title = None

    def title_lines(self):
        return lines(self.title)[:2] if self.title else []


def buttons_in_modes(detail_button, summary_button):
    """(mode, tab, button) for both buttons of a kind, in both modes."""
    return [(mode, tab, button) for mode in MODES
            for tab, button in ((DETAIL_TAB, detail_button), (SUMMARY_TAB, summary_button))]


def shot_name(*words):
    return "-".join(words).replace(" ", "-")


def crlf(byte_lines):
    return b"".join(line + b"\r\n" for line in byte_lines)


def expected_pages(files, button, page_limit):
    """Print Summary: the summary. Print Detailed Report: the detail file,
    led in tmp_res mode by the whole summary and then, on a fresh page, the
    two title lines."""
    summary = page_layout.resultview(lines(files.summary), page_limit=page_limit)
    if button == PRINT_SUMMARY:
        return summary
    detail = page_layout.resultview(lines(files.detail), files.title_lines(), page_limit)
    if not files.title:
        return detail
    return (summary if summary[-1] else summary[:-1]) + detail


def expected_save(files, button):
    """A line-for-line copy with CR LF ends; the detailed copy of tmp_res
    mode is led by the two title lines and a line holding one blank."""
    if button == SAVE_SUMMARY:
        return crlf(raw_lines(files.summary))
    titles = crlf(raw_lines(files.title)[:2]) + b" \r\n" if files.title else b""
    return titles + crlf(raw_lines(files.detail))


class ResultviewTest(ViewerTestCase):
    program = "resultview"

    def test_window_shows_detail_pages_by_length_and_exit_code_follows_arguments(self):
        for mode, (args, exit_code) in MODES.items():
            with self.subTest(mode), self.session(TITLE, args) as (running, window):
                detail_lines = len(lines(ResultFiles(running.folder, mode).detail))
                self.shot(shot_name(mode))
                tabs = ScreenText(self.x, window, TAB_BAR)
                self.assertIsNotNone(tabs.where(DETAIL_TAB), tabs.text())
                self.assertIsNotNone(tabs.where(SUMMARY_TAB), tabs.text())
                for page, shown_from in (("Results Page 2", LIST_LIMIT),
                                         ("Results Page 3", 2 * LIST_LIMIT)):
                    self.assertEqual(tabs.where(page) is not None, detail_lines >= shown_from,
                                     f"{detail_lines} lines; the tabs read {tabs.text()!r}")
                self.x.close(window)
                self.assertEqual(running.wait_exit(), exit_code)

    def test_maximized_window_shows_more_lines_and_keeps_buttons_at_the_bottom(self):
        with self.session(TITLE, ["tmp_res"]) as (running, window):
            detail = lines(ResultFiles(running.folder, "tmp_res").detail)
            # A word of a line far below the designed list's last line, one
            # of letters only, which the screen reader reads best.
            shown = {word for line in detail[:25] for word in line.split()}
            far = next(word for line in detail[28:40] for word in line.split()
                       if len(word) > 5 and word.isalpha() and word not in shown)
            before = ScreenText(self.x, window)
            self.assertFalse(before.shows(far))
            designed_button = before.where(PRINT_DETAIL)
            self.assertIsNotNone(designed_button, before.text())
            self.x.resize(window, 1280, 1024)
            running.wait_idle()
            self.shot("maximized")
            after = ScreenText(self.x, window)
            self.assertTrue(after.shows(far), f"{far!r} is not shown; it reads {after.text()!r}")
            button = after.where(PRINT_DETAIL)
            self.assertIsNotNone(button, after.text())
            # As far from the bottom edge as at the designed height, 461,
            # and the status line's 22 below it.
            self.assertAlmostEqual(1024 - button[1], 483 - designed_button[1], delta=3)

    def press(self, running, window, tab, button):
        """Shows the page `tab` and presses its button `button`."""
        self.click_text(window, tab, TAB_BAR)
        running.wait_idle()
        self.click_text(window, button, BUTTON_ROW)

    def answer_print_dialog(self, running, key, shot=None):
        """Waits for the print dialog the print buttons open, and answers it
        with `key` (Return prints on the default queue, Escape cancels)."""
        self.x.focus(self.x.wait_window(PRINT_DIALOG))
        running.wait_idle()
        if shot:
            self.shot(shot)
        self.x.key(key)
        self.x.wait_window_gone(PRINT_DIALOG)
        running.wait_idle()

    def test_print_buttons_ask_first_then_print_on_default_queue_paged_at_form_feeds(self):
        for mode, tab, button in buttons_in_modes(PRINT_DETAIL, PRINT_SUMMARY):
            with self.subTest(mode=mode, button=button), \
                    self.session(TITLE, MODES[mode][0]) as (running, window):
                jobs = JobWatch()
                self.press(running, window, tab, button)
                self.answer_print_dialog(running, "Return", shot_name(mode, button, "dialog"))
                self.shot(shot_name(mode, button))
                self.assert_pages(self.printed_job(jobs), ResultFiles(running.folder, mode), button)

    def test_print_dialog_cancelled_prints_nothing(self):
        with self.session(TITLE, ["tmp_res"]) as (running, window):
            for tab, button in ((DETAIL_TAB, PRINT_DETAIL), (SUMMARY_TAB, PRINT_SUMMARY)):
                with self.subTest(button=button):
                    jobs = JobWatch()
                    self.press(running, window, tab, button)
                    self.answer_print_dialog(running, "Escape")
                    jobs.assert_no_job()
                    self.assertEqual(self.x.window_titles(), [TITLE])

    def assert_pages(self, job, files, button):
        first_position = 2
        printed = page_layout.printed(pdf_text.page_lines(job), first_position)
        if button == PRINT_DETAIL:
            self.assertGreater(len(printed), 1, "the example detail file has form feeds")
        # A page holds positions up to 72, or fewer where the paper is shorter.
        limits = {page_layout.RESULTS_PAGE_LIMIT, max(max(page, default=0) for page in printed)}
        faults = [page_layout.mismatches(expected_pages(files, button, limit), printed,
                                         whole_lines=True)
                  for limit in sorted(limits)]
        self.assertIn([], faults, f"pages printed differ from the files: {faults[-1]}")

    def test_save_buttons_copy_result_files_through_save_dialog(self):
        for mode, tab, button in buttons_in_modes(SAVE_DETAIL, SAVE_SUMMARY):
            with self.subTest(mode=mode, button=button), \
                    self.session(TITLE, MODES[mode][0]) as (running, window):
                target = os.path.join(running.folder, "saved copy.txt")
                self.press(running, window, tab, button)
                self.save_as(running, target, shot_name(mode, button))
                with open(target, "rb") as saved:
                    self.assertEqual(saved.read(),
                                     expected_save(ResultFiles(running.folder, mode), button))

    def test_page_keys_pass_over_the_hidden_third_page(self):
        """The example detail file fills two pages: from the first, two turns
        either way reach the summary, never the hidden third page."""
        with self.session(TITLE, ["tmp_res"]) as (running, window):
            self.assertLess(len(lines(ResultFiles(running.folder, "tmp_res").detail)),
                            2 * LIST_LIMIT)
            for keys, shown in (("ctrl+Tab", PRINT_SUMMARY), ("ctrl+shift+Tab", PRINT_DETAIL),
                                ("ctrl+Next", PRINT_SUMMARY), ("ctrl+Prior", PRINT_DETAIL)):
                for _ in range(2):
                    self.x.key(keys)
                    running.wait_idle()
                seen = ScreenText(self.x, window, BUTTON_ROW)
                self.shot(shot_name("after", keys))
                self.assertIsNotNone(seen.where(shown), f"after {keys} twice the buttons "
                                     f"read {seen.text()!r}")

    def test_saving_over_a_report_file_is_refused(self):
        for name, tab, button in (("test.txt", SUMMARY_TAB, SAVE_SUMMARY),
                                  ("dettitle.txt", DETAIL_TAB, SAVE_DETAIL)):
            with self.subTest(name), self.session(TITLE, ["tmp_res"]) as (running, window):
                target = os.path.join(running.folder, name)
                with open(target, "rb") as report:
                    before = report.read()
                self.press(running, window, tab, button)
                self.save_as(running, target, shot_name("save-over", name))
                self.assert_message_box(self.program, name, "choose another name")
                self.shot(shot_name("refused", name))
                self.dismiss(self.program)
                with open(target, "rb") as report:
                    self.assertEqual(report.read(), before)

    def test_missing_files_are_named_and_window_goes_on(self):
        named = {"tmp_res": ["dettitle.txt", "test.txt", "summary.txt"], "name file": ["filename"]}
        for mode, (args, _) in MODES.items():
            with self.subTest(mode), self.session(TITLE, args, self.empty_folder(),
                                                  error_naming=named[mode],
                                                  folder_dialog="Folder holding the result files") \
                    as (running, window):
                self.shot(shot_name(mode, "after-error"))
                self.click_text(window, SUMMARY_TAB, TAB_BAR)
                running.wait_idle()
                seen = ScreenText(self.x, window, BUTTON_ROW)
                self.assertIsNotNone(seen.where(PRINT_SUMMARY), f"the summary page is shown; "
                                     f"the buttons read {seen.text()!r}")


if __name__ == "__main__":
    main()
