// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace bench {

// What one timed phase cost: wall and CPU time, and the process's memory at
// its end. Memory figures are in kilobytes, as /proc gives them.
struct Figures {
  double wall_s = 0;
  double cpu_s = 0;
  // The highest resident set so far (VmHWM).
  long peak_rss_kb = 0;
  // Resident pages backed by a file (libraries, fonts); the process's own
  // memory is what the peak holds beyond them.
  long rss_file_kb = 0;
  // Private_Clean + Private_Dirty of smaps_rollup, and its anonymous part
  // (heap and stacks, no file pages).
  long private_kb = 0;
  long anonymous_kb = 0;
};

// Starts timing when made.
class Phase {
 public:
  Phase();
  Figures Stop() const;

 private:
  std::chrono::steady_clock::time_point wall_start_;
  double cpu_start_;
};

// One line for compare.sh to read:
//   BENCH name wall_s=.. cpu_s=.. peak_rss_mb=.. peak_private_mb=.. private_mb=..
//         anon_mb=.. items=N us_per_item=..
void Print(std::string_view name, const Figures& figures, std::size_t items);

// Seconds since this process was started by the kernel, to 10 ms.
double SecondsSinceProcessStart();

}  // namespace bench
