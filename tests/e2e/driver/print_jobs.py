# SPDX-License-Identifier: MIT
"""Jobs that reached the e2e print queue, each kept by its CUPS backend as
<folder>/job-<id>.pdf (see scripts/start-cups.sh)."""

import os
import subprocess
import time

# As scripts/start-cups.sh sets them up.
JOBS_FOLDER = "/var/spool/e2e-pdf"
QUEUE = "e2e-pdf"
JOB_TIMEOUT = 120


def _kept_jobs():
    # The backend writes job-<id>.pdf.part and renames it when complete.
    return {name for name in os.listdir(JOBS_FOLDER) if name.endswith(".pdf")}


def _queue_empty():
    pending = subprocess.run(["lpstat", "-o", QUEUE], capture_output=True, text=True, timeout=10)
    return pending.stdout.strip() == ""


class JobWatch:
    """Notes the jobs kept so far; what comes after is the program's."""

    def __init__(self):
        self._before = _kept_jobs()

    def new_jobs(self):
        return sorted(os.path.join(JOBS_FOLDER, name) for name in _kept_jobs() - self._before)

    def wait_job(self, timeout=JOB_TIMEOUT):
        """The one job printed since the watch began."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            jobs = self.new_jobs()
            if jobs and _queue_empty():
                if len(jobs) != 1:
                    raise AssertionError(f"expected one print job, got {jobs}")
                return jobs[0]
            time.sleep(0.2)
        raise AssertionError(f"no print job reached {JOBS_FOLDER} within {timeout} s")

    def assert_no_job(self, timeout=JOB_TIMEOUT):
        """Call once the program is idle: anything it printed is queued by then."""
        deadline = time.monotonic() + timeout
        while not _queue_empty():
            if time.monotonic() > deadline:
                raise AssertionError(f"queue {QUEUE} still busy after {timeout} s")
            time.sleep(0.2)
        jobs = self.new_jobs()
        if jobs:
            raise AssertionError(f"expected no print job, got {jobs}")
