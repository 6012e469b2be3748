// SPDX-License-Identifier: MIT
// The reports printed through Qt's printer into a PDF file, read back.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "files/codepage.h"
#include "pdf_output.h"
#include "report_folder.h"
#include "scoreview/report_print.h"
#include "ui/qt_printer.h"

namespace {

using test_support::PdfPages;
using test_support::PdfToText;
using test_support::Words;

const std::filesystem::path kSample = std::filesystem::path(REPORT_FIXTURES) / "sample";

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

class ReportPrintPdfTest : public ::testing::Test {
 protected:
  void SetUp() override { scoreview_test::EnsureApplication(); }
  scoreview_test::ReportFolder scratch;
};

TEST_F(ReportPrintPdfTest, ReportPrintedToPdfReadsBackPageForPage) {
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

}  // namespace
