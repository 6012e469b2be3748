# SPDX-License-Identifier: MIT
"""The frame of every end-to-end test: one X server per test class, each
program run in its own scratch copy of the example folder, screenshots kept
under the build folder, what a window shows read from its pixels."""

import contextlib
import os
import shutil
import sys
import unittest

from driver.program import Program, scratch_folder
from driver.screen_text import ScreenText
from driver.xserver import XServer

EXAMPLES = os.environ.get("E2E_EXAMPLES", "")
SHOTS = os.environ.get("E2E_SHOTS", "e2e-shots")
PROGRAMS = {name: os.environ.get("E2E_" + name.upper(), "")
            for name in ("tablescope", "scoreview", "resultview")}
SKIPPED = 77


class ViewerTestCase(unittest.TestCase):
    program = ""  # one of PROGRAMS

    @classmethod
    def setUpClass(cls):
        if not os.access(PROGRAMS[cls.program], os.X_OK) or not os.path.isdir(EXAMPLES):
            raise RuntimeError(f"run through ctest: {cls.program} at {PROGRAMS[cls.program]!r} "
                               f"or the examples at {EXAMPLES!r} not found")
        cls.x = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.x.stop()

    def host_folder(self, leave_out=()):
        folder = scratch_folder(EXAMPLES, leave_out)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def start(self, args=(), folder=None, env=None):
        running = Program(self.x, PROGRAMS[self.program], args, folder or self.host_folder(), env)
        self.addCleanup(running.stop)
        return running

    def empty_folder(self):
        return self.host_folder(leave_out=os.listdir(EXAMPLES))

    @contextlib.contextmanager
    def session(self, title, args=(), folder=None, error_naming=(), folder_dialog=None):
        """A program run whose window is open and focused, ended on leaving,
        so that the next run's window is the only one with its title. With
        `error_naming`, the run must first show an error box (titled with the
        program's name) that names each of those files; it is answered. With
        `folder_dialog`, the folder dialog of that title offered next is
        cancelled."""
        running = self.start(args, folder)
        try:
            if error_naming:
                self.assert_message_box(self.program, *error_naming)
                self.shot("error-" + ("-".join(args) or "no-argument"))
                self.dismiss(self.program)
            if folder_dialog:
                self.x.focus(self.x.wait_window(folder_dialog))
                running.wait_idle()
                self.x.key("Escape")
                self.x.wait_window_gone(folder_dialog)
            yield running, self.open_window(running, title)
        finally:
            running.stop()

    def open_window(self, running, title):
        """Waits for the window, for the program to settle, and gives it the focus."""
        window = self.x.wait_window(title)
        running.wait_idle()
        self.x.focus(window)
        return window

    def click_text(self, window, text, region=None):
        """Clicks the words `text` where the window shows them (a button's or
        a tab's caption), looking only inside `region` when given."""
        seen = ScreenText(self.x, window, region)
        where = seen.where(text)
        self.assertIsNotNone(where, f"{text!r} is not shown; the window reads {seen.text()!r}")
        self.x.click(window, *where)

    def shot(self, name):
        """Screenshot of the whole screen, kept as <program>/<name>.png."""
        self.x.screenshot(os.path.join(SHOTS, self.program, name + ".png"))

    def assert_message_box(self, title, *phrases):
        """Waits for the box titled `title` and checks that it shows each phrase."""
        seen = ScreenText(self.x, self.x.wait_window(title))
        for phrase in phrases:
            self.assertTrue(seen.shows(phrase),
                            f"box {title!r} does not show {phrase!r}; it reads: {seen.text()!r}")

    def save_as(self, running, name, shot="save-dialog"):
        """Answers the save dialog with `name` typed into it and Return."""
        self.x.focus(self.x.wait_window("Save As"))
        running.wait_idle()
        self.shot(shot)
        self.x.type_text(name)
        self.x.key("Return")
        self.x.wait_window_gone("Save As")
        running.wait_idle()

    def printed_job(self, jobs):
        """The PDF of the one job printed since `jobs` began watching; the
        file is removed after the test, so the queue's folder does not grow."""
        job = jobs.wait_job()
        self.addCleanup(os.remove, job)
        options = job[:-len(".pdf")] + ".options"
        if os.path.exists(options):
            self.addCleanup(os.remove, options)
        return job

    def dismiss(self, title):
        """Answers the box titled `title` with Return and waits until it is gone."""
        self.x.focus(self.x.wait_window(title))
        self.x.key("Return")
        self.x.wait_window_gone(title)


def main():
    if os.geteuid() != 0:
        print("SKIPPED: the end-to-end tests run their own print server (CUPS) and need root.")
        sys.exit(SKIPPED)
    unittest.main(verbosity=2)
