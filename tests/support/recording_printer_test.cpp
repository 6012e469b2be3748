// SPDX-License-Identifier: MIT
#include "print/print_target.h"

#include <gtest/gtest.h>

namespace {

// Pins down the arithmetic and the bookkeeping that print tests rest on: how MulDiv rounds, and
// which pages the recording printer keeps after jobs that end or are aborted.
TEST(MulDiv, RoundsHalfAwayFromZeroLikeWin32) {
  struct Case {
    int a, b, c, expected;
  };
  // 8 * 600 / 72 is 66.67 and gives 67. Halves move away from zero on both sides: 1.5 gives 2 and
  // -10.5 gives -11. A zero divisor gives -1.
  const Case cases[] = {
      {8, 600, 72, 67}, {10, 300, 72, 42}, {10, 600, 72, 83}, {10, 1200, 72, 167}, {1, 3, 2, 2},
      {-1, 3, 2, -2},   {5, 1, 0, -1},     {7, -3, 2, -11},   {8, 1200, 72, 133},  {8, 300, 72, 33},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(print::MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
  }
}

TEST(RecordingPrinter, KeepsPagesOfEndedJobsOnly) {
  print::RecordingPrinter printer(600, 4800);
  printer.BeginDoc();
  printer.TextOut(10, 93, "one");
  printer.NewPage();
  printer.TextOut(10, 186, "two");
  printer.EndDoc();
  printer.BeginDoc();
  printer.TextOut(10, 93, "lost");
  printer.Abort();
  ASSERT_EQ(printer.Pages().size(), 2u);
  EXPECT_EQ(printer.Pages()[1].front(), (print::RecordingPrinter::Text{10, 186, "two"}));
  EXPECT_EQ(printer.JobsEnded(), 1);
  EXPECT_EQ(printer.JobsAborted(), 1);
  // The abort closed the job, so there is no page to write on.
  EXPECT_THROW(printer.TextOut(1, 1, "x"), std::exception);
}

}  // namespace
