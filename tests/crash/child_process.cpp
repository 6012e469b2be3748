// SPDX-License-Identifier: MIT
#include "tests/crash/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#include <thread>

// Starts the crash child with its output on a pipe, then lets it finish or kills it part-way. Both
// runners wait for the ready line first, so start-up time counts neither in the measured span nor
// in the kill delay. Reap sets pid_ to -1 once the child is collected, which turns later Kill and
// Reap calls into no-ops, so the destructor may follow either ending.
extern char** environ;

namespace crash_test {

namespace {
constexpr char kReady[] = "ready\n";
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  int pipe_ends[2];
  // Close-on-exec keeps both original ends out of the child; the copy that dup2 makes on standard
  // output stays open.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  std::vector<std::string> args = {CRASH_CHILD};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int failed = posix_spawn(&pid_, CRASH_CHILD, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, read would not report end of file and ReadToEnd would
  // hang.
  close(pipe_ends[1]);
  out_ = pipe_ends[0];
  if (failed != 0) {
    // The destructor does not run when the constructor throws, so the read end is closed here.
    close(out_);
    throw std::runtime_error("cannot start " CRASH_CHILD);
  }
}

ChildProcess::~ChildProcess() {
  Kill();
  close(out_);
}

bool ChildProcess::WaitUntilReady() {
  std::string said;
  char c = 0;
  while (said.size() < sizeof kReady - 1) {
    // Reads single bytes so that nothing after the ready line is taken from what ReadToEnd
    // collects.
    const ssize_t got = read(out_, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    said.push_back(c);
  }
  if (said == kReady) return true;
  output_ = said;
  return false;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;  // reaped already: never signal a group or all processes
  kill(pid_, SIGKILL);
  Reap();
}

int ChildProcess::Wait() {
  // Drains the pipe before reaping, since a child blocked on a full pipe could not exit.
  ReadToEnd();
  Reap();
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::ReadToEnd() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(out_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    output_.append(buffer, static_cast<std::size_t>(got));
  }
}

void ChildProcess::Reap() {
  if (pid_ <= 0) return;
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

Microseconds UninterruptedRun(const std::vector<std::string>& arguments) {
  ChildProcess child(arguments);
  if (!child.WaitUntilReady()) throw std::runtime_error("the child failed: " + child.Output());
  const auto start = std::chrono::steady_clock::now();
  const int code = child.Wait();
  const auto span = std::chrono::steady_clock::now() - start;
  if (code != 0) throw std::runtime_error("the child failed: " + child.Output());
  return std::chrono::duration_cast<Microseconds>(span);
}

void KillAtRandomMoments(const std::vector<std::string>& arguments, Microseconds span, int kills,
                         const std::function<void()>& prepare,
                         const std::function<void(Microseconds delay)>& check) {
  // A fixed seed: the moments differ from run to run all the same, since the
  // child's pace does, but a run's sequence of delays can be repeated.
  std::mt19937 random(20240131);
  std::uniform_int_distribution<Microseconds::rep> delays(0, span.count());
  for (int kill = 0; kill < kills; ++kill) {
    prepare();
    const Microseconds delay(delays(random));
    ChildProcess child(arguments);
    if (!child.WaitUntilReady()) throw std::runtime_error("the child failed: " + child.Output());
    std::this_thread::sleep_for(delay);
    // Kill also reaps, so the child can write nothing more by the time check reads the files.
    child.Kill();
    check(delay);
  }
}

}  // namespace crash_test
