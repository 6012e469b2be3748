# SPDX-License-Identifier: MIT
"""A private Xvfb display and the user's hands on it: keys, mouse, clipboard,
screenshots. Input goes through XTEST (xdotool without --window), because Qt
ignores the synthetic events that a window-targeted xdotool sends."""

import os
import subprocess
import time

from driver import children, window_close

SCREEN = "1280x1024x24"
# Generous: the machine builds while the tests run.
WINDOW_TIMEOUT = 30


class XServer:
    def __init__(self):
        read_end, write_end = os.pipe()
        # -displayfd lets Xvfb pick a free display number and tell us which.
        self._process = children.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self._process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self._process.terminate()
        self._process.wait(timeout=10)

    def env(self):
        return dict(os.environ, DISPLAY=self.display)

    def _run(self, *args, timeout=WINDOW_TIMEOUT):
        return subprocess.run(list(args), env=self.env(), capture_output=True, text=True,
                              timeout=timeout)

    def _xdotool(self, *args):
        result = self._run("xdotool", *args)
        if result.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self, title):
        """Ids of the mapped windows whose title is exactly `title`."""
        result = self._run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$")
        return [int(line) for line in result.stdout.split()]

    def wait_window(self, title, timeout=WINDOW_TIMEOUT):
        try:
            result = self._run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                               f"^{title}$", timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"no window titled {title!r} within {timeout} s; "
                                 f"open windows: {self.window_titles()}") from None
        return int(result.stdout.split()[-1])

    def wait_window_gone(self, title, timeout=WINDOW_TIMEOUT):
        deadline = time.monotonic() + timeout
        while self.windows(title):
            if time.monotonic() > deadline:
                raise AssertionError(f"window {title!r} still open after {timeout} s")
            time.sleep(0.1)

    def window_titles(self):
        ids = self._run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.split()
        return sorted(self._run("xdotool", "getwindowname", wid).stdout.strip() for wid in ids)

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen, in pixels."""
        shell = dict(line.split("=", 1) for line in
                     self._xdotool("getwindowgeometry", "--shell", str(window)).split())
        return tuple(int(shell[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def screen_size(self):
        width, height = SCREEN.split("x")[:2]
        return int(width), int(height)

    def focus(self, window):
        # No window manager runs here: the focus is given as one would give it.
        self._xdotool("windowfocus", "--sync", str(window))

    def key(self, *keys):
        self._xdotool("key", "--delay", "60", *keys)

    def type_text(self, text):
        self._xdotool("type", "--delay", "30", text)

    def click(self, window, x, y):
        """Left click at (x, y) inside `window`."""
        self._xdotool("mousemove", "--window", str(window), str(x), str(y), "click", "1")

    def close(self, window):
        window_close.request_close(self.display, window)

    def clipboard(self, target=None):
        """The clipboard's text, or its form of MIME type `target`."""
        result = self._run("xclip", "-o", "-selection", "clipboard",
                           *(("-t", target) if target else ()), timeout=10)
        return result.stdout if result.returncode == 0 else None

    def resize(self, window, width, height):
        """Moves the window to the screen's corner at that size, as a window
        manager maximizing it would."""
        self._xdotool("windowmove", "--sync", str(window), "0", "0")
        self._xdotool("windowsize", "--sync", str(window), str(width), str(height))

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        result = self._run("import", "-window", "root", path)
        if result.returncode != 0:
            raise RuntimeError(f"screenshot failed: {result.stderr.strip()}")
