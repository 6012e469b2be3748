// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <functional>

namespace dbf_test {

// Another process, forked from this one, that does its part on a table at
// a chosen step of a walk: change the file, or lock bytes of it as a
// cooperating program would.
class OtherProcess {
 public:
  // Runs `work` in the child. `work` calls `ready` once the part the test
  // waits for is done (a lock taken, say); the child then keeps what it
  // holds until the object goes, and ends.
  explicit OtherProcess(const std::function<void(const std::function<void()>& ready)>& work);
  // Lets the child end, and reaps it.
  ~OtherProcess();
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // Blocks until the child has called `ready`; false when it ended first.
  bool WaitUntilReady();

 private:
  pid_t pid_ = -1;
  int ready_ = -1;    // read end: one byte when the child is ready
  int release_ = -1;  // write end: closed to let the child end
};

// Runs `work` to its end in another process, as a host tool that rewrites
// the table between two steps of our walk; true when it succeeded.
bool RunInOtherProcess(const std::function<void()>& work);

}  // namespace dbf_test
