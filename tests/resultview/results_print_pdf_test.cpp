// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QRegularExpression>

#include "pdf_output.h"
#include "results_folder.h"
#include "resultview/results_print.h"
#include "ui/qt_printer.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::ResultsFolder;

// A line of `chars` characters that ends in a word of its own, so a line cut
// at the edge shows as a missing word.
std::string Row(const std::string& last_word, std::size_t chars) {
  std::string row;
  while (row.size() + last_word.size() + 1 < chars) row += "abcdef ";
  row.resize(chars - last_word.size() - 1, 'x');
  return row + " " + last_word;
}

struct PrintedWords {
  double page_width = 0;
  double page_height = 0;
  double right_edge = 0;  // furthest xMax of any word
  QStringList words;
};

PrintedWords ReadBack(const std::filesystem::path& pdf) {
  PrintedWords printed;
  const QRegularExpression item(
      R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="[-\d.]+" yMin="[-\d.]+" xMax="([-\d.]+)" yMax="[-\d.]+">([^<]*)</word>)re");
  auto matches = item.globalMatch(test_support::PdfToText(pdf, "-bbox"));
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (!match.captured(1).isEmpty()) {
      printed.page_width = match.captured(1).toDouble();
      printed.page_height = match.captured(2).toDouble();
      continue;
    }
    printed.right_edge = std::max(printed.right_edge, match.captured(3).toDouble());
    printed.words.push_back(match.captured(4));
  }
  return printed;
}

// The widest lines of a detailed "tmp_res" job, through Qt's printer into a
// PDF: the job turns to landscape and shrinks its font until every word,
// the last of a 198-character line included, lies inside the printable area.
TEST(ResultsPrintPdf, EveryTextEndsInsideThePrintableWidth) {
  resultview_test::EnsureApplication();
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"Title", Row("HEADINGEND", 140)}),
                     CrLf({Row("DETAILEND", 140), "\f" + Row("FORMFEEDEND", 139), "short"}),
                     CrLf({"Summary", Row("SUMMARYEND", 198)}));
  std::vector<std::string> problems;
  const resultview::ResultsState state =
      resultview::FixResultPaths(Mode::kTmpRes, folder.Path(), problems);
  for (const int dpi : {300, 600, 1200}) {
    SCOPED_TRACE(dpi);
    const std::filesystem::path pdf = folder.Path() / ("job" + std::to_string(dpi) + ".pdf");
    ui::QtPrinter printer;
    test_support::PrintToPdf(printer.Device(), pdf);
    printer.Device().setResolution(dpi);
    ASSERT_EQ(printer.LogPixelsY(), dpi);
    resultview::PrintDetailed(printer, resultview::kPrintFont, state);

    const PrintedWords printed = ReadBack(pdf);
    EXPECT_GT(printed.page_width, printed.page_height) << "landscape";
    const QRectF printable = printer.Device().pageLayout().paintRect(QPageLayout::Point);
    EXPECT_LE(printed.right_edge, printable.right()) << "of a page " << printed.page_width;
    for (const char* last_word : {"HEADINGEND", "DETAILEND", "FORMFEEDEND", "SUMMARYEND"}) {
      EXPECT_TRUE(printed.words.contains(last_word)) << last_word;
    }
  }
}

}  // namespace
