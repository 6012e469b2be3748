// SPDX-License-Identifier: MIT
// A print handed to the e2e queue that scripts/start-cups.sh runs: the job
// arrives as our PDF with the options the print dialog chose. Needs root
// and the queue (the ctest fixture e2e_print_queue); skipped without them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "pdf_output.h"
#include "ui/dialogs.h"
#include "ui/print_run.h"
#include "ui/qt_printer.h"
#include "work_folder.h"

namespace {

const std::filesystem::path kJobs = "/var/spool/e2e-pdf";
const char kQueue[] = "e2e-pdf";

std::set<std::filesystem::path> KeptJobs() {
  std::set<std::filesystem::path> jobs;
  for (const auto& entry : std::filesystem::directory_iterator(kJobs)) {
    if (entry.path().extension() == ".pdf") jobs.insert(entry.path());
  }
  return jobs;
}

// The one job kept since `before`, waited for.
std::filesystem::path NewJob(const std::set<std::filesystem::path>& before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    std::set<std::filesystem::path> now = KeptJobs();
    for (const auto& job : before) now.erase(job);
    if (now.size() == 1) return *now.begin();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A job of `pages` pages, "page N" on each.
ui::PrintJobLayout Pages(int pages) {
  return [pages](print::PrintTarget& printer) {
    printer.BeginDoc();
    try {
      printer.SetFont({"Courier New", 10});
      for (int page = 1; page <= pages; ++page) {
        if (page > 1) printer.NewPage();
        printer.TextOut(10, 200, "page " + std::to_string(page));
      }
    } catch (...) {
      printer.Abort();
      throw;
    }
    printer.EndDoc();
  };
}

class CupsHandOver : public ::testing::Test {
 protected:
  // Before the printer of the first test is made.
  static void SetUpTestSuite() { test_support::EnsureApplication(); }

  void SetUp() override {
    if (::geteuid() != 0 || !std::filesystem::is_directory(kJobs)) {
      GTEST_SKIP() << "needs root and the e2e print queue (scripts/start-cups.sh)";
    }
    printer.Device().setPrinterName(kQueue);
  }

  ui::ScriptedDialogs dialogs;
  ui::QtPrinter printer;
};

// Media, orientation, copies, collation, sides and the page range reach the
// queue with the job, which is our PDF of the chosen pages.
TEST_F(CupsHandOver, SendsTheDialogsOptionsWithOurPdf) {
  QPrinter& device = printer.Device();
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageOrientation(QPageLayout::Landscape);
  device.setCopyCount(2);
  device.setCollateCopies(true);
  device.setDuplex(QPrinter::DuplexLongSide);
  device.setPageRanges(QPageRanges::fromString("2-3"));
  const auto before = KeptJobs();
  ASSERT_TRUE(ui::RunPrint(dialogs, printer, "Printing", Pages(4)));

  const std::filesystem::path job = NewJob(before);
  ASSERT_FALSE(job.empty()) << "no job reached " << kJobs;
  const std::filesystem::path options_file =
      std::filesystem::path(job).replace_extension(".options");
  const std::string options = Read(options_file);
  EXPECT_NE(options.find("copies=2\n"), std::string::npos) << options;
  // CUPS passes true options by their bare names.
  for (const char* option : {" media=A4 ", " Collate ", " landscape "}) {
    EXPECT_NE((" " + options.substr(options.find('=', 9) + 1)).find(option), std::string::npos)
        << option << " in " << options;
  }
  // A queue that cannot print on both sides keeps its own setting.
  const std::string sides =
      device.duplex() == QPrinter::DuplexLongSide ? "sides=two-sided-long-edge" : "sides=one-sided";
  EXPECT_NE(options.find(sides), std::string::npos) << options;

  const std::vector<QStringList> pages = test_support::PdfPages(job);
  EXPECT_EQ(pages, (std::vector<QStringList>{{"page 2"}, {"page 3"}}));
  const test_support::ToolOutput info =
      test_support::RunTool("pdfinfo", {QString::fromStdString(job.string())});
  EXPECT_FALSE(
      info.out.contains(QRegularExpression("^Producer: *Qt", QRegularExpression::MultilineOption)))
      << "Qt's painter wrote the job";
  std::filesystem::remove(job);
  std::filesystem::remove(options_file);
}

// Cancel while the pages are made, before the first megabyte went to the
// queue or after several had: the queue prints nothing at all.
TEST_F(CupsHandOver, ACancelledPrintSendsNothingToTheQueue) {
  const auto before = KeptJobs();
  for (const auto& [pages, cancelled_at] : {std::pair{100, 50}, std::pair{20000, 15000}}) {
    // The pages are counted first, a step each but the first.
    dialogs.progress_cancels = {pages - 1 + cancelled_at};
    EXPECT_FALSE(ui::RunPrint(dialogs, printer, "Printing", Pages(pages))) << pages;
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(KeptJobs(), before);
}

}  // namespace
