// SPDX-License-Identifier: MIT
#include "bench/measure.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace bench {

namespace {
// CPU time is summed over the threads of the process, so with work in parallel cpu_s can exceed
// wall_s.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The value in kB of the line starting with `key` in a /proc file; 0 when absent.
long ProcValue(const char* file, std::string_view key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0) {
      // The key has to include its colon: stol then skips the blanks and stops at the unit, so
      // "VmHWM:   2048 kB" gives 2048. Without the colon it would meet ':' first and throw.
      return std::stol(line.substr(key.size()));
    }
  }
  return 0;
}

double Megabytes(long kb) {
  return static_cast<double>(kb) / 1024.0;
}
}  // namespace

Phase::Phase() : wall_start_(std::chrono::steady_clock::now()), cpu_start_(CpuSeconds()) {}

Figures Phase::Stop() const {
  Figures figures;
  // Both clocks are read before the /proc files, which keeps the cost of reading those out of the
  // timings. Nothing is reset, so a second call measures from the same start.
  figures.wall_s =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
  figures.cpu_s = CpuSeconds() - cpu_start_;
  figures.peak_rss_kb = ProcValue("/proc/self/status", "VmHWM:");
  figures.rss_file_kb = ProcValue("/proc/self/status", "RssFile:");
  figures.private_kb = ProcValue("/proc/self/smaps_rollup", "Private_Clean:") +
                       ProcValue("/proc/self/smaps_rollup", "Private_Dirty:");
  figures.anonymous_kb = ProcValue("/proc/self/smaps_rollup", "Anonymous:");
  return figures;
}

// The private peak is an estimate, since it takes the file pages resident at the stop from a peak
// that may have come earlier. With no items the time per item prints as 0 instead of dividing by
// zero; 2.5 s over 1,000,000 items prints 2.5.
void Print(std::string_view name, const Figures& figures, std::size_t items) {
  std::printf(
      "BENCH %.*s wall_s=%.4f cpu_s=%.4f peak_rss_mb=%.1f peak_private_mb=%.1f private_mb=%.1f "
      "anon_mb=%.1f items=%zu us_per_item=%.4f\n",
      static_cast<int>(name.size()), name.data(), figures.wall_s, figures.cpu_s,
      Megabytes(figures.peak_rss_kb), Megabytes(figures.peak_rss_kb - figures.rss_file_kb),
      Megabytes(figures.private_kb), Megabytes(figures.anonymous_kb), items,
      items > 0 ? figures.wall_s * 1e6 / static_cast<double>(items) : 0.0);
  std::fflush(stdout);
}

double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which may hold blanks, begin past its ')'.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  // starttime is field 22 of the line, the 20th after the name.
  for (int i = 0; i < 20; ++i) fields >> field;
  // The start is in clock ticks since boot, so at 100 ticks a second 12345 means 123.45 s. The
  // clock read below must count from boot too, suspended time included.
  const double start = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start;
}

}  // namespace bench
