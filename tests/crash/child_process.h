// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace crash_test {

// The crash child (tests/crash/crash_child.cpp) running with `arguments`,
// its standard output read through a pipe.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Blocks until the child says its work begins; false when it ended first.
  bool WaitUntilReady();
  // Ends the child with SIGKILL, wherever it is.
  void Kill();
  // Waits for the child to end by itself: its exit code, or -1 for a signal.
  int Wait();
  // What the child wrote after "ready", once it has ended.
  const std::string& Output() const { return output_; }

 private:
  void ReadToEnd();
  void Reap();

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = 0;
  std::string output_;
};

using Microseconds = std::chrono::microseconds;

// Runs the child with `arguments` to its end, expecting exit code 0, and
// returns how long its work took after it said "ready".
Microseconds UninterruptedRun(const std::vector<std::string>& arguments);

// Runs the child with `arguments` `kills` times, each time killed with
// SIGKILL at a random moment within `span` after it said "ready". `prepare`
// sets the files up before each run; `check` looks at what each kill left.
void KillAtRandomMoments(const std::vector<std::string>& arguments, Microseconds span, int kills,
                         const std::function<void()>& prepare,
                         const std::function<void(Microseconds delay)>& check);

}  // namespace crash_test
