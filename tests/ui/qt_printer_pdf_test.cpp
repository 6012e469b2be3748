// SPDX-License-Identifier: MIT
#include "ui/qt_printer.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QStringList>
#include <fstream>

#include "files/error.h"
#include "pdf_output.h"
#include "work_folder.h"

namespace {

using test_support::PdfPages;

// The reports' print font: one with no glyph for some bytes.
const print::PrintFont kFont{"Courier New", 8};

void PrintToPdf(ui::QtPrinter& printer, const std::filesystem::path& pdf) {
  test_support::PrintToPdf(printer.Device(), pdf);
}

class QtPrinterPdfTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::EnsureApplication(); }
  test_support::WorkFolder scratch;
};

TEST_F(QtPrinterPdfTest, PdfOutputWithoutAFileIsRefusedAndAFileChosenLaterIsTaken) {
  ui::QtPrinter printer;
  PrintToPdf(printer, {});
  ASSERT_TRUE(printer.Device().outputFileName().isEmpty());
  EXPECT_THROW(
      {
        printer.BeginDoc();
        printer.EndDoc();
      },
      files::Error);

  const auto pdf = scratch.Path() / "later.pdf";
  PrintToPdf(printer, pdf);
  printer.BeginDoc();
  printer.SetFont(kFont);
  printer.TextOut(10, 100, "later");
  printer.EndDoc();
  ASSERT_EQ(PdfPages(pdf).size(), 1u);
  EXPECT_EQ(PdfPages(pdf)[0], QStringList{"later"});
}

// A PDF file is written by our own writer, fast for a long job; a job with a
// byte the font has no glyph for is drawn by Qt, whose fallback fonts have one.
TEST_F(QtPrinterPdfTest, PdfFileIsWrittenByOwnWriterUnlessQtsFallbackFontsAreNeeded) {
  const auto producer = [](const std::filesystem::path& pdf) {
    const test_support::ToolOutput info =
        test_support::RunTool("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_EQ(info.exit_code, 0) << info.errors.toStdString();
    const QRegularExpressionMatch line =
        QRegularExpression("^Producer: *(.*)$", QRegularExpression::MultilineOption)
            .match(info.out);
    return line.captured(1);
  };
  struct Job {
    const char* text;
    bool ours;
  };
  for (const Job job : {Job{"plain text", true}, Job{"odd \x81 byte", false}}) {
    SCOPED_TRACE(job.text);
    const auto pdf = scratch.Path() / "job.pdf";
    ui::QtPrinter printer;
    PrintToPdf(printer, pdf);
    printer.BeginDoc();
    printer.SetFont(kFont);
    printer.TextOut(10, 100, job.text);
    printer.NewPage();
    printer.TextOut(10, 100, "second page");
    printer.EndDoc();
    EXPECT_EQ(producer(pdf).startsWith("Qt"), !job.ours);
    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].join(' ').startsWith(job.ours ? "plain text" : "odd"));
    EXPECT_EQ(pages[1], QStringList{"second page"});
  }
}

// Qt's painter, like our writer, writes a temporary file that replaces the
// chosen one only when the job is whole: the file is the old one until then,
// keeps its mode, and no temporary is left beside it.
TEST_F(QtPrinterPdfTest, QtsPainterReplacesAnExistingFileOnlyWithAWholeJob) {
  const auto pdf = scratch.Path() / "job.pdf";
  std::ofstream(pdf) << "the user's old file";
  std::filesystem::permissions(pdf, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_read);
  ui::QtPrinter printer;
  PrintToPdf(printer, pdf);
  printer.BeginDoc();
  printer.SetFont(kFont);
  printer.TextOut(10, 100, "odd \x7F byte");
  printer.EndDoc();
  EXPECT_EQ(PdfPages(pdf).size(), 1u);
  EXPECT_EQ(std::filesystem::status(pdf).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"job.pdf"});
}

TEST_F(QtPrinterPdfTest, DroppedJobReachesNoFile) {
  const auto dropped = scratch.Path() / "dropped.pdf";
  {
    ui::QtPrinter printer;
    PrintToPdf(printer, dropped);
    printer.BeginDoc();
    printer.TextOut(10, 100, "aborted");
    printer.Abort();
    printer.BeginDoc();
    printer.TextOut(10, 100, "abandoned");
  }
  EXPECT_FALSE(std::filesystem::exists(dropped));

  const auto kept = scratch.Path() / "kept.pdf";
  ui::QtPrinter printer;
  PrintToPdf(printer, kept);
  printer.BeginDoc();
  printer.TextOut(10, 100, "aborted");
  printer.Abort();
  printer.BeginDoc();
  printer.TextOut(10, 100, "kept");
  printer.EndDoc();
  EXPECT_EQ(PdfPages(kept), std::vector<QStringList>{QStringList{"kept"}});
}

}  // namespace
