# SPDX-License-Identifier: MIT
"""The programs as a screen reader meets them: a private session bus on
which the accessibility bus (AT-SPI) is started on demand, the programs told
to speak on it, and their trees read back through pyatspi."""

import os
import subprocess
import time

from driver import children

APP_TIMEOUT = 30


class AccessibilityBus:
    """A session bus of our own; the screen reader side (pyatspi) and the
    programs both find the accessibility bus through it."""

    def __init__(self, xserver):
        env = dict(xserver.env(), XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", "/tmp"))
        self._daemon = children.start(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self._daemon.stdout.readline().strip()
        if not self.address:
            self._daemon.kill()
            raise RuntimeError("no session bus started")
        # pyatspi connects through this process's environment.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.address
        os.environ["DISPLAY"] = xserver.display
        import pyatspi  # noqa: PLC0415 (only once the bus is there)
        self._pyatspi = pyatspi

    def stop(self):
        self._daemon.terminate()
        self._daemon.wait(timeout=10)

    def program_env(self):
        """What a program needs to speak on the accessibility bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}

    def application(self, name, timeout=APP_TIMEOUT):
        """The accessible application `name` once it shows a window."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = self._pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == name and app.childCount > 0:
                    return app
            time.sleep(0.2)
        raise AssertionError(f"{name} did not appear on the accessibility bus")


class Node:
    """One accessible as a screen reader reads it."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""
        states = accessible.getState()
        self.showing = states.contains(_state("STATE_SHOWING"))
        self.focused = states.contains(_state("STATE_FOCUSED"))

    def __repr__(self):
        return f"{self.role} {self.name!r}"

    def column_headers(self):
        table = self.accessible.queryTable()
        return [table.getColumnDescription(col) for col in range(table.nColumns)]

    def row_headers(self, rows):
        table = self.accessible.queryTable()
        return [table.getRowDescription(row) for row in range(min(rows, table.nRows))]

    def cell_names(self, row, columns):
        table = self.accessible.queryTable()
        return [table.getAccessibleAt(row, col).name for col in range(columns)]


def _state(name):
    import pyatspi  # noqa: PLC0415
    return getattr(pyatspi, name)


def walk(accessible):
    """Every node below `accessible`, depth first, without the cells of
    tables and lists (a screen reader reads those through the table)."""
    nodes = []
    for child in accessible:
        if child is None:
            continue
        node = Node(child)
        nodes.append(node)
        if node.role not in ("table", "list", "tree table"):
            nodes.extend(walk(child))
    return nodes
