# SPDX-License-Identifier: MIT
"""Processes started by a test that end with it, however it ends: a ctest
timeout kills the test without running its clean-ups, and an X server or a
viewer left behind would live on unseen."""

import ctypes
import signal
import subprocess

_PR_SET_PDEATHSIG = 1


def _end_with_parent():
    ctypes.CDLL(None).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def start(args, **options):
    return subprocess.Popen(args, preexec_fn=_end_with_parent, **options)
