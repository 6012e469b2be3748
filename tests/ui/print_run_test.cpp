// SPDX-License-Identifier: MIT
#include "ui/print_run.h"

#include <gtest/gtest.h>
#include <fstream>
#include <string>

#include "files/error.h"
#include "pdf_output.h"
#include "ui/qt_printer.h"
#include "work_folder.h"

namespace {

// Runs print jobs through ui::RunPrint and ui::CountPages with scripted dialogs, against a printer
// that records its pages or one that writes PDF files. A job is a layout function that draws
// itself whole on the target it is given. RunPrint goes through it once to count pages and again
// to print them, so a layout must give the same pages each time. The tests then check what was
// ended, drawn or left on disk after a whole, cancelled, partial or failing job.
const print::PrintFont kFont{"Courier New", 10};

// A job of `pages` pages, one line each.
ui::PrintJobLayout Pages(int pages) {
  // The count is captured by value, so the layout can run after Pages has returned, and more than
  // once.
  return [pages](print::PrintTarget& printer) {
    printer.BeginDoc();
    try {
      printer.SetFont(kFont);
      for (int page = 1; page <= pages; ++page) {
        // BeginDoc already gives page 1, so 3 pages take only 2 calls of NewPage.
        if (page > 1) printer.NewPage();
        printer.TextOut(10, 100, "page " + std::to_string(page));
      }
    } catch (...) {
      // Any exception from drawing drops the job here and travels on to the caller, so EndDoc is
      // reached only by a whole job.
      printer.Abort();
      throw;
    }
    printer.EndDoc();
  };
}

// Binary mode keeps the bytes as they are; a file that cannot be opened reads as empty.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrintRunTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::EnsureApplication(); }
  ui::ScriptedDialogs dialogs;
  test_support::WorkFolder scratch;
};

TEST_F(PrintRunTest, TheProgressCountsThePagesFirstThenShowsEachPrinted) {
  print::RecordingPrinter printer(600, 4800);
  EXPECT_TRUE(ui::RunPrint(dialogs, printer, "Printing", Pages(7)));
  EXPECT_EQ(printer.JobsEnded(), 1);
  EXPECT_EQ(printer.Pages().size(), 7u);
  // Counting and printing share one progress display, so a single entry is expected, its total in
  // pages.
  ASSERT_EQ(dialogs.progress_shown.size(), 1u);
  EXPECT_EQ(dialogs.progress_shown[0].caption, "Printing");
  EXPECT_EQ(dialogs.progress_shown[0].total, 7);
  EXPECT_EQ(dialogs.progress_shown[0].done, 7);
  EXPECT_FALSE(dialogs.progress_shown[0].cancelled);
}

TEST_F(PrintRunTest, CountingPagesDrawsNothing) {
  print::RecordingPrinter printer(600, 4800);
  EXPECT_EQ(ui::CountPages(dialogs, printer, "Preparing", Pages(4)), 4);
  EXPECT_EQ(printer.JobsEnded() + printer.JobsAborted(), 0);
  EXPECT_FALSE(printer.Printing());
  dialogs.progress_cancels = {1};
  // A count that is cancelled gives no number at all, not the pages reached so far.
  EXPECT_EQ(ui::CountPages(dialogs, printer, "Preparing", Pages(4)), std::nullopt);
}

// Cancel at any step, while the pages are counted or while they are
// printed, drops the job: the printer ends none.
TEST_F(PrintRunTest, ACancelledPrintSendsNothingToThePrinter) {
  // 4 steps count the pages of 5, then one step a page.
  for (const long long step : {0, 2, 4, 5, 7, 9}) {
    SCOPED_TRACE(step);
    print::RecordingPrinter printer(600, 4800);
    dialogs.progress_cancels = {step};
    EXPECT_FALSE(ui::RunPrint(dialogs, printer, "Printing", Pages(5)));
    EXPECT_EQ(printer.JobsEnded(), 0);
    EXPECT_TRUE(printer.Pages().empty());
    EXPECT_FALSE(printer.Printing());
    // The dialogs outlive the loop's printers and gather an entry from each run, so the latest is
    // at the back.
    EXPECT_TRUE(dialogs.progress_shown.back().cancelled);
  }
}

TEST_F(PrintRunTest, ACancelledPrintToAFileLeavesTheOldFileAndNoOther) {
  const auto pdf = scratch.Path() / "report.pdf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // job starts.
  std::ofstream(pdf) << "the old file";
  ui::QtPrinter printer;
  test_support::PrintToPdf(printer.Device(), pdf);
  // Counting 41 pages takes 40 steps, so this cancels about 20 pages into the printing.
  dialogs.progress_cancels = {40 + 20};
  EXPECT_FALSE(ui::RunPrint(dialogs, printer, "Printing", Pages(41)));
  EXPECT_EQ(Read(pdf), "the old file");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);

  // This run takes 40 + 41 = 81 steps and passes step 60 again, so it succeeds only if the
  // scripted cancel was used up by the first.
  EXPECT_TRUE(ui::RunPrint(dialogs, printer, "Printing", Pages(41)));
  EXPECT_EQ(test_support::PdfPages(pdf).size(), 41u);
}

// The dialog's page range: only its pages are made, whether the job is
// written as it is made or kept whole (a byte only Qt's fonts show); a
// range past the job's end prints nothing and says so.
TEST_F(PrintRunTest, APageRangePrintsOnlyItsPages) {
  const auto pdf = scratch.Path() / "pages.pdf";
  for (const bool kept_whole : {false, true}) {
    SCOPED_TRACE(kept_whole);
    ui::QtPrinter printer;
    test_support::PrintToPdf(printer.Device(), pdf);
    printer.Device().setPageRanges(QPageRanges::fromString("2,4-5"));
    ui::PrintJobLayout layout = Pages(6);
    if (kept_whole) {
      layout = [](print::PrintTarget& target) {
        target.BeginDoc();
        target.SetFont(kFont);
        for (int page = 1; page <= 6; ++page) {
          if (page > 1) target.NewPage();
          target.TextOut(10, 100, "page " + std::to_string(page) + " \x81");
        }
        target.EndDoc();
      };
    }
    ASSERT_TRUE(ui::RunPrint(dialogs, printer, "Printing", layout));
    const std::vector<QStringList> pages = test_support::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // Indexing the literal gives the page number expected: i = 1 picks '4', hence "page 4". Only
      // the start is compared, as the odd byte may follow.
      EXPECT_TRUE(pages[i].join(' ').startsWith(QString("page %1").arg("245"[i])))
          << pages[i].join(' ').toStdString();
    }
  }
  ui::QtPrinter printer;
  test_support::PrintToPdf(printer.Device(), scratch.Path() / "none.pdf");
  printer.Device().setPageRanges(QPageRanges::fromString("7-9"));
  // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
  try {
    ui::RunPrint(dialogs, printer, "Printing", Pages(6));
    ADD_FAILURE() << "no error";
  } catch (const files::Error& error) {
    EXPECT_STREQ(error.what(), "The pages chosen, 7-9, are not in this job of 6 pages.");
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "none.pdf"));
}

TEST_F(PrintRunTest, AnErrorOfTheJobReachesTheWindow) {
  print::RecordingPrinter printer(600, 4800);
  // Throws before BeginDoc, so there is no open job to abort when the error comes out.
  const ui::PrintJobLayout failing = [](print::PrintTarget&) {
    throw files::Error("report.txt cannot be read.");
  };
  EXPECT_THROW(ui::RunPrint(dialogs, printer, "Printing", failing), files::Error);
  EXPECT_EQ(printer.JobsEnded(), 0);
}

}  // namespace
