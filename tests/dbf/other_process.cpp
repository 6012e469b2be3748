// SPDX-License-Identifier: MIT
#include "tests/dbf/other_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace dbf_test {

OtherProcess::OtherProcess(const std::function<void(const std::function<void()>& ready)>& work) {
  int ready[2];
  // Carries no bytes: closing its write end is the signal.
  int release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(ready[0]);
    // Without this the child would hold a write end itself, and its read below would never see the
    // end of the pipe.
    close(release[1]);
    int status = 0;
    try {
      work([&] {
        const char byte = 'r';
        if (write(ready[1], &byte, 1) != 1) _exit(3);
      });
    } catch (...) {
      status = 1;
    }
    char byte = 0;
    while (read(release[0], &byte, 1) > 0) {
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(status);
  }
  // With the parent's copy closed, a child that dies early ends the read in WaitUntilReady.
  close(ready[1]);
  close(release[0]);
  ready_ = ready[0];
  release_ = release[1];
}

OtherProcess::~OtherProcess() {
  // Must come before waitpid, or both processes would wait for each other.
  close(release_);
  close(ready_);
  int status = 0;
  waitpid(pid_, &status, 0);
}

bool OtherProcess::WaitUntilReady() {
  char byte = 0;
  return read(ready_, &byte, 1) == 1;
}

bool RunInOtherProcess(const std::function<void()>& work) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    try {
      work();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace dbf_test
