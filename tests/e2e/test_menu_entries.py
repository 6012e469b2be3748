# SPDX-License-Identifier: MIT
"""Each program started the way the desktop starts it: the Exec line of its
menu entry, in an empty folder as a menu starts it in the user's home, and
tablescope's with a table file as a file manager's "Open with" passes it.
Nothing a program is started on this way is changed."""

import configparser
import filecmp
import os
import re
import shlex

from driver.case import PROGRAMS, ViewerTestCase, main
from driver.program import Program

PACKAGING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
UNCHANGED_CHEMICALS = re.escape("Browse Screen - CHEMICAL.DBF (shown without changes)")


def exec_line(program, file=None):
    """The menu entry's command line, field codes expanded as a desktop does:
    %f becomes the file, or nothing without one; the program is the built one."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(PACKAGING, program + ".desktop"))
    words = shlex.split(entry["Desktop Entry"]["Exec"])
    if words[0] != program:
        raise AssertionError(f"{program}.desktop runs {words[0]!r}")
    args = []
    for word in words[1:]:
        if word == "%f":
            if file:
                args.append(file)
        elif word.startswith("%"):
            raise AssertionError(f"{program}.desktop uses the field code {word}")
        else:
            args.append(word)
    return args


class MenuEntryTest(ViewerTestCase):
    program = "tablescope"

    def start_from_menu(self, program, file=None, folder=None):
        self.program = program
        args = exec_line(program, file)
        running = Program(self.x, PROGRAMS[program], args, folder or self.empty_folder())
        self.addCleanup(running.stop)
        return running

    def test_tablescope_from_the_menu_offers_the_chooser_and_opens_the_table_unchanged(self):
        host = self.host_folder()
        with open(os.path.join(host, "CHEMICAL.DBF"), "rb") as table:
            before = table.read()
        running = self.start_from_menu("tablescope")
        chooser = self.x.wait_window("tablescope: open a table")
        running.wait_idle()
        self.x.focus(chooser)
        self.shot("menu-chooser")
        # The folder field has the focus: the host's folder is typed over it.
        self.x.key("ctrl+a")
        self.x.type_text(host)
        running.wait_idle()
        self.shot("menu-chooser-folder-typed")
        self.x.key("Return")
        self.x.wait_window_gone("tablescope: open a table")
        window = self.open_window(running, UNCHANGED_CHEMICALS)
        self.shot("menu-chemical-unchanged")
        self.x.close(window)
        self.assertEqual(running.wait_exit(), 0)
        with open(os.path.join(host, "CHEMICAL.DBF"), "rb") as table:
            self.assertEqual(table.read(), before, "the table opened from the menu was changed")

    def test_tablescope_opened_with_a_table_file_shows_it_and_writes_nothing(self):
        # A table copied from another system, its name in small letters.
        host = self.host_folder()
        table = os.path.join(host, "chemical.dbf")
        os.rename(os.path.join(host, "CHEMICAL.DBF"), table)
        original = os.path.join(self.host_folder(), "CHEMICAL.DBF")
        running = self.start_from_menu("tablescope", table)
        window = self.open_window(running, UNCHANGED_CHEMICALS)
        self.shot("open-with-chemical")
        self.x.close(window)
        self.assertEqual(running.wait_exit(), 0)
        self.assertTrue(filecmp.cmp(table, original, shallow=False),
                        "the table opened with the file manager was changed")

    def test_scoreview_from_the_menu_names_the_missing_files_then_offers_a_folder(self):
        running = self.start_from_menu("scoreview")
        self.assert_message_box("scoreview", "dettitle.txt", "test.txt", "summary.txt")
        self.shot("menu-missing-reports")
        self.dismiss("scoreview")
        dialog = self.x.wait_window("Folder holding the report files")
        running.wait_idle()
        self.x.focus(dialog)
        self.shot("menu-report-folder-dialog")
        self.x.key("Escape")
        self.x.wait_window_gone("Folder holding the report files")
        window = self.open_window(running, "View Table")
        self.shot("menu-scoreview")
        self.x.close(window)
        self.assertEqual(running.wait_exit(), 0)
        self.assertEqual(os.listdir(running.folder), [], "scoreview wrote into the home folder")

    def test_resultview_from_the_menu_names_the_missing_files_then_offers_a_folder(self):
        running = self.start_from_menu("resultview")
        self.assert_message_box("resultview", "dettitle.txt", "test.txt", "summary.txt")
        self.shot("menu-missing-results")
        self.dismiss("resultview")
        dialog = self.x.wait_window("Folder holding the result files")
        running.wait_idle()
        self.x.focus(dialog)
        self.shot("menu-result-folder-dialog")
        self.x.key("Escape")
        self.x.wait_window_gone("Folder holding the result files")
        window = self.open_window(running, "Printing/Viewing Screen")
        self.shot("menu-resultview")
        self.x.close(window)
        running.wait_exit()
        self.assertEqual(os.listdir(running.folder), [], "resultview wrote into the home folder")


if __name__ == "__main__":
    main()
