# SPDX-License-Identifier: MIT
"""One run of a viewer: a scratch copy of the example folder as its working
directory, its own settings folder, and a way to tell when it has finished
what it was asked to do."""

import os
import shutil
import subprocess
import tempfile
import time

from driver import children

IDLE_TIMEOUT = 120
# A program whose CPU time stands still this long is waiting for the user.
QUIET_SECONDS = 0.6


def scratch_folder(examples, leave_out=()):
    """A temporary copy of `examples` without the files named in `leave_out`."""
    folder = tempfile.mkdtemp(prefix="e2e-host-")
    for name in os.listdir(examples):
        if name not in leave_out:
            shutil.copy2(os.path.join(examples, name), folder)
    return folder


class Program:
    def __init__(self, xserver, binary, args, folder, extra_env=None):
        self.folder = folder
        self._home = tempfile.mkdtemp(prefix="e2e-home-")
        os.chmod(self._home, 0o700)
        self._log_path = os.path.join(self._home, "output.log")
        env = dict(xserver.env(), QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   HOME=self._home, XDG_RUNTIME_DIR=self._home,
                   XDG_CONFIG_HOME=os.path.join(self._home, "config"))
        env.update(extra_env or {})
        with open(self._log_path, "w") as log:
            self._process = children.start([binary, *args], cwd=folder, env=env, stdout=log,
                                            stderr=subprocess.STDOUT)

    def output(self):
        with open(self._log_path, errors="replace") as log:
            return log.read()

    def _activity(self):
        """(state, CPU ticks used) of the program's main thread."""
        with open(f"/proc/{self._process.pid}/stat") as stat:
            # The command name may hold blanks; the fields after it, from the
            # third (state) on, do not. utime and stime are the 14th and 15th.
            fields = stat.read().rsplit(")", 1)[1].split()
        return fields[0], int(fields[14 - 3]) + int(fields[15 - 3])

    def wait_idle(self, timeout=IDLE_TIMEOUT):
        """Waits until the program has stopped working on its own, e.g. after
        a load or a print, and is waiting for input: asleep, and using no CPU
        time for a while (a busy program may wait for a CPU on a loaded machine,
        but it is not asleep then)."""
        deadline = time.monotonic() + timeout
        ticks, quiet_since = None, time.monotonic()
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise AssertionError(f"program ended with {self._process.returncode}:\n"
                                     + self.output())
            state, now_ticks = self._activity()
            if state != "S" or now_ticks != ticks:
                ticks, quiet_since = now_ticks, time.monotonic()
            elif time.monotonic() - quiet_since >= QUIET_SECONDS:
                return
            time.sleep(0.1)
        raise AssertionError(f"program still busy after {timeout} s")

    def wait_exit(self, timeout=30):
        try:
            return self._process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"program still running {timeout} s after its window "
                                 "was closed") from None

    def stop(self):
        if self._process.poll() is None:
            self._process.kill()
            self._process.wait(timeout=10)
        shutil.rmtree(self._home, ignore_errors=True)
