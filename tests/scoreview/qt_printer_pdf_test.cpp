// SPDX-License-Identifier: MIT
#include "ui/qt_printer.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <fstream>

#include "files/codepage.h"
#include "files/error.h"
#include "pdf_output.h"
#include "report_folder.h"
#include "scoreview/report_print.h"

namespace {

using test_support::PdfToText;

const std::filesystem::path kSample = std::filesystem::path(REPORT_FIXTURES) / "sample";

// Runs of blanks as one, the ends trimmed: pdftotext spaces words by their
// position, so only the words and their order are compared.
QString Words(const QString& text) {
  QString words = text;
  for (QChar& c : words) {
    if (c.unicode() < 32) c = ' ';
  }
  return words.simplified();
}

// The non-blank lines of each page, as pdftotext reads them back.
std::vector<QStringList> PdfPages(const std::filesystem::path& pdf) {
  QStringList pages = PdfToText(pdf, "-layout").split('\f');
  pages.removeLast();  // the text after the last page's form feed
  std::vector<QStringList> result;
  for (const QString& page : pages) {
    QStringList& lines = result.emplace_back();
    for (const QString& line : page.split('\n')) {
      if (!Words(line).isEmpty()) lines.push_back(Words(line));
    }
  }
  return result;
}

// What the same print puts on each page, line by line.
std::vector<QStringList> ExpectedPages(const print::RecordingPrinter& printer) {
  std::vector<QStringList> result;
  for (const auto& page : printer.Pages()) {
    QStringList& lines = result.emplace_back();
    for (const auto& text : page) {
      const QString words = Words(QString::fromStdString(files::DecodeToUtf8(text.text)));
      if (!words.isEmpty()) lines.push_back(words);
    }
  }
  return result;
}

// The tops of the lines of words on each page, in points from the sheet's
// top edge, and the left edge of each page's first word.
struct WordPlaces {
  std::vector<std::vector<double>> line_tops;
  std::vector<double> first_left;
};

constexpr double kTolerance = 0.5;  // points

void AddTop(std::vector<double>& tops, double top) {
  for (double known : tops) {
    if (std::abs(known - top) < kTolerance) return;
  }
  tops.push_back(top);
}

WordPlaces PdfWordPlaces(const std::filesystem::path& pdf) {
  WordPlaces places;
  const QRegularExpression word(R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)")re");
  auto matches = word.globalMatch(PdfToText(pdf, "-bbox"));
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (match.captured(1).isEmpty()) {
      places.line_tops.emplace_back();
      places.first_left.push_back(-1);
      continue;
    }
    if (places.first_left.back() < 0) places.first_left.back() = match.captured(1).toDouble();
    AddTop(places.line_tops.back(), match.captured(2).toDouble());
  }
  return places;
}

void PrintToPdf(ui::QtPrinter& printer, const std::filesystem::path& pdf) {
  test_support::PrintToPdf(printer.Device(), pdf);
}

class QtPrinterPdfTest : public ::testing::Test {
 protected:
  void SetUp() override { scoreview_test::EnsureApplication(); }
  scoreview_test::ReportFolder scratch;
};

TEST_F(QtPrinterPdfTest, ReportPrintedToPdfReadsBackPageForPage) {
  const auto pdf = scratch.Path() / "report.pdf";
  ui::QtPrinter printer;
  PrintToPdf(printer, pdf);
  printer.SetOrientation(print::PageOrientation::kLandscape);
  EXPECT_EQ(printer.Orientation(), print::PageOrientation::kLandscape);
  EXPECT_GT(printer.Device().width(), printer.Device().height());
  scoreview::PrintReports(printer, kSample);

  print::RecordingPrinter reference(printer.LogPixelsY(), printer.PageHeight());
  scoreview::PrintReports(reference, kSample);
  const std::vector<QStringList> expected = ExpectedPages(reference);
  ASSERT_GE(expected.size(), 2u);

  const std::vector<QStringList> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(pages[page], expected[page]) << "page " << page + 1;
  }
  EXPECT_TRUE(pages[0].contains("Detailed Hazard Report - Indoor Products Assessment"));

  // Device units land where they should: line n of a page at n line pitches
  // below the top of the printable area, text 10 units in from its left.
  const double points_per_unit = 72.0 / printer.LogPixelsY();
  const QRectF printable = printer.Device().pageLayout().paintRect(QPageLayout::Point);
  const WordPlaces places = PdfWordPlaces(pdf);
  ASSERT_EQ(places.line_tops.size(), expected.size());
  for (std::size_t page = 0; page < expected.size(); ++page) {
    std::vector<double> tops;
    for (const auto& text : reference.Pages()[page]) {
      if (!Words(QString::fromStdString(text.text)).isEmpty()) {
        AddTop(tops, printable.top() + text.y * points_per_unit);
      }
    }
    ASSERT_EQ(places.line_tops[page].size(), tops.size()) << "page " << page + 1;
    for (std::size_t line = 0; line < tops.size(); ++line) {
      EXPECT_NEAR(places.line_tops[page][line], tops[line], kTolerance) << "page " << page + 1;
    }
  }
  EXPECT_NEAR(places.first_left[0], printable.left() + 10 * points_per_unit, kTolerance);
}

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
  printer.SetFont(scoreview::kPrintFont);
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
    printer.SetFont(scoreview::kPrintFont);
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
  printer.SetFont(scoreview::kPrintFont);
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
