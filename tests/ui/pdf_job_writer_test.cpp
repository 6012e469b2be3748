// SPDX-License-Identifier: MIT
// A job written as a PDF file by our own writer reads back, renders and
// measures as the same job painted through Qt's PDF output.
#include "ui/pdf_job_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/error.h"
#include "pdf_output.h"
#include "ui/glyph_table.h"
#include "ui/job_painter.h"
#include "work_folder.h"

namespace {

using test_support::RunTool;
using ui::PrintJob;

// One run of text to print: `font` is an index into the job's font list, and `x` and `y` count
// printer dots, so the same numbers land elsewhere at another resolution. At 1200 dots an inch, x
// 3000 is 2.5 inches.
struct Line {
  std::uint32_t font;
  int x;
  int y;
  std::string text;
};
using Page = std::vector<Line>;

// The style hint only steers Qt's choice when the family is not installed, towards a fixed pitch.
// The size is in points, so it stays the same on paper whatever the case's resolution.
QFont PrintFont(const char* family, int point_size) {
  QFont font{QString(family)};
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(point_size);
  return font;
}

// Flattens the pages into one byte string and one list of texts. Pages holding "plain" and "odd
// \x81 byte" give page starts 0 and 1 and text ends 5 and 15; a text begins where the one before
// it ended.
PrintJob JobOf(std::vector<QFont> fonts, const std::vector<Page>& pages) {
  PrintJob job;
  job.fonts = std::move(fonts);
  for (const Page& page : pages) {
    // Taken before the page's own texts are added, so an empty page gets the same start as the
    // page after it: two lines, none, two lines give 0, 2, 2.
    job.page_starts.push_back(job.texts.size());
    for (const Line& line : page) {
      job.bytes += line.text;
      // The size is read after the append, which makes it the end of this text and not its
      // beginning.
      job.texts.push_back(PrintJob::Text{line.x, line.y, line.font, job.bytes.size()});
    }
  }
  return job;
}

struct Word {
  QString text;
  double x_min, y_min, x_max, y_max;
};

// The words of each page with their boxes, in points from the sheet's top-left.
std::vector<std::vector<Word>> PageWords(const std::filesystem::path& pdf) {
  std::vector<std::vector<Word>> pages;
  // The first alternative captures nothing, which is how the loop tells a page's start from a
  // word. Words keep the tool's XML escapes, which does no harm as both files are read the same
  // way.
  const QRegularExpression item(
      R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  auto matches = item.globalMatch(test_support::PdfToText(pdf, "-bbox"));
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (match.captured(1).isEmpty()) {
      pages.emplace_back();
    } else {
      // Relies on the page tag coming before its words in the output; without one there would be
      // no last page to add to.
      pages.back().push_back(Word{match.captured(5), match.captured(1).toDouble(),
                                  match.captured(2).toDouble(), match.captured(3).toDouble(),
                                  match.captured(4).toDouble()});
    }
  }
  return pages;
}

// Page `page` (from 1) as a grey picture, as a reader shows it.
QImage Rendered(const std::filesystem::path& pdf, int page) {
  const QString number = QString::number(page);
  // The stem holds the file's name and the page number, so pictures of the two files and of their
  // pages do not overwrite each other: page 1 of ours.pdf becomes ours.pdf-1.png.
  const QString stem = QString::fromStdString(pdf.string()) + "-" + number;
  const auto pdftoppm =
      RunTool("pdftoppm", {"-r", "150", "-gray", "-png", "-singlefile", "-f", number, "-l", number,
                           QString::fromStdString(pdf.string()), stem});
  EXPECT_EQ(pdftoppm.exit_code, 0);
  // A font a reader cannot use is told here, though it still shows a stand-in.
  EXPECT_EQ(pdftoppm.errors, "");
  return QImage(stem + ".png");
}

// How much of the ink of two pictures of a page lies elsewhere in the other,
// seen at half their resolution: a glyph that is missing, another
// glyph or one out of place shows; a shift within a dot does not.
double InkDifference(const QImage& a, const QImage& b) {
  // Smooth scaling averages neighbouring dots, so an edge that moved by a fraction of a dot
  // becomes a slight change of grey, below the limit used further down.
  const auto coarse = [](const QImage& picture) {
    return picture.scaled(picture.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
  };
  const QImage coarse_a = coarse(a);
  const QImage coarse_b = coarse(b);
  int ink = 0;
  int differ = 0;
  // Both pictures are walked by the size of the first, so the caller must have checked that the
  // sizes are equal.
  for (int y = 0; y < coarse_a.height(); ++y) {
    for (int x = 0; x < coarse_a.width(); ++x) {
      const int grey_a = qGray(coarse_a.pixel(x, y));
      const int grey_b = qGray(coarse_b.pixel(x, y));
      // A dot is ink if the darker of the two pictures is below 192 there. Greys more than 64
      // apart put the darker at 190 or less, so a differing dot is also an ink dot and the result
      // stays between 0 and 1. White against 150 counts in both.
      ink += std::min(grey_a, grey_b) < 192;
      differ += std::abs(grey_a - grey_b) > 64;
    }
  }
  // Two blank pages agree, and the division by zero is avoided. If only one is blank, the other's
  // ink still counts and the difference is large.
  return ink == 0 ? 0 : static_cast<double>(differ) / ink;
}

std::string Bytes(int first, int last) {
  std::string bytes;
  // Both ends are included. The counter is an int because a single byte could not pass 0xff to end
  // the loop.
  for (int byte = first; byte <= last; ++byte) bytes.push_back(static_cast<char>(byte));
  return bytes;
}

struct WriterCase {
  const char* name;
  QPageLayout::Orientation orientation;
  int dpi;
  std::vector<QFont> fonts;
  std::vector<Page> pages;
  std::size_t faces;  // each embedded once, however many sizes of it print
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const WriterCase& job_case, std::ostream* out) {
  *out << job_case.name;
}

// The first case's high bytes leave out 0x81, 0x8d, 0x8f, 0x90 and 0x9d, which Windows-1252 does
// not assign. A byte without a glyph would make the writer decline the job, as the choice test
// below shows for 0x81.
std::vector<WriterCase> Cases() {
  const QFont courier10 = PrintFont("Courier New", 10);
  const QFont courier8 = PrintFont("Courier New", 8);
  const QFont sans = PrintFont("DejaVu Sans", 11);
  return {
      {"PortraitEveryPrintableByte",
       QPageLayout::Portrait,
       1200,
       {courier10},
       {{{0, 10, 0, "Detailed Hazard Report (draft) \\ 100%"},
         {0, 10, 200, "   leading blanks,  inner   blanks,\ta tab and\fa form feed   "},
         {0, 10, 400, "          "},
         {0, 10, 600, Bytes(0x21, 0x50)},
         {0, 10, 800, Bytes(0x51, 0x7e)},
         {0, 10, 1000,
          Bytes(0x80, 0x80) + Bytes(0x82, 0x8c) + Bytes(0x8e, 0x8e) + Bytes(0x91, 0x9c) +
              Bytes(0x9e, 0xbf)},
         {0, 10, 1200, Bytes(0xc0, 0xff)},
         {0, 3000, 9000, "far down the page"}}},
       1},
      {"LandscapeSeveralPagesOneEmpty",
       QPageLayout::Landscape,
       300,
       {courier10},
       {{{0, 10, 0, "first page"}, {0, 10, 50, " CLEANER-0001     Titanium dioxide   13463-67-7"}},
        {},
        {{0, 10, 0, "third page"}, {0, 2500, 2000, "bottom right"}}},
       1},
      {"TwoFacesAndTwoSizesOfOneTakingTurns",
       QPageLayout::Portrait,
       600,
       {courier8, sans, courier10},
       {{{0, 10, 0, "small fixed pitch"},
         {1, 10, 100, "Proportional text: Wellington, illicit, MMMM iiii."},
         {2, 10, 200, "larger fixed pitch"},
         {0, 2000, 200, "small again on the same line"},
         {1, 10, 300, "proportional again"}},
        {{2, 10, 0, "second page"}}},
       2},
  };
}

class PdfJobWriterTest : public ::testing::TestWithParam<WriterCase> {
 protected:
  void SetUp() override { test_support::EnsureApplication(); }

  // A printer set as the case sets it, printing into `name`.
  std::filesystem::path Print(const char* name, bool own_writer) {
    const WriterCase& job_case = GetParam();
    QPrinter printer(QPrinter::HighResolution);
    const auto pdf = folder.Path() / name;
    test_support::PrintToPdf(printer, pdf);
    // The case's coordinates are dots at this resolution, so it replaces the one the high
    // resolution mode chose.
    printer.setResolution(job_case.dpi);
    printer.setPageOrientation(job_case.orientation);
    const PrintJob job = JobOf(job_case.fonts, job_case.pages);
    if (own_writer) {
      // False would mean that the writer declined the job, leaving no file of its own to compare.
      EXPECT_TRUE(ui::WritePdfFile(job, printer));
    } else {
      ui::PaintJob(job, printer);
    }
    return pdf;
  }

  test_support::WorkFolder folder;
};

TEST_P(PdfJobWriterTest, ReadsBackRendersAndPlacesAsQtsOutput) {
  const auto ours = Print("ours.pdf", true);
  const auto qts = Print("qt.pdf", false);

  EXPECT_EQ(test_support::PdfToText(ours, "-layout"), test_support::PdfToText(qts, "-layout"));
  const auto our_pages = PageWords(ours);
  const auto qt_pages = PageWords(qts);
  // Checked against the case as well, so a page lost by both outputs is noticed. The assertions
  // stop the test here because the loops index both lists by our counts.
  ASSERT_EQ(our_pages.size(), GetParam().pages.size());
  ASSERT_EQ(our_pages.size(), qt_pages.size());
  // A printer dot, and what the two files' font measures may differ by.
  const double tolerance = 72.0 / GetParam().dpi + 0.02;
  for (std::size_t page = 0; page < our_pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    ASSERT_EQ(our_pages[page].size(), qt_pages[page].size());
    for (std::size_t word = 0; word < our_pages[page].size(); ++word) {
      const Word& our = our_pages[page][word];
      const Word& qt = qt_pages[page][word];
      SCOPED_TRACE(qt.text.toStdString());
      EXPECT_EQ(our.text, qt.text);
      // At 300 dots an inch the edges may lie 0.26 points apart, at 1200 only 0.08.
      EXPECT_NEAR(our.x_min, qt.x_min, tolerance);
      EXPECT_NEAR(our.x_max, qt.x_max, tolerance);
      EXPECT_NEAR(our.y_min, qt.y_min, tolerance);
      EXPECT_NEAR(our.y_max, qt.y_max, tolerance);
    }
    const QImage our_picture = Rendered(ours, static_cast<int>(page) + 1);
    const QImage qt_picture = Rendered(qts, static_cast<int>(page) + 1);
    ASSERT_EQ(our_picture.size(), qt_picture.size());
    // Less than one inked dot in a hundred may differ: with 5000 of them, at most 49.
    EXPECT_LT(InkDifference(our_picture, qt_picture), 0.01);
  }

  // qpdf also ends with a nonzero code for mere warnings, so a file that readers would quietly
  // repair fails here.
  const auto check = RunTool("qpdf", {"--check", QString::fromStdString(ours.string())});
  EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.errors.toStdString();
  const auto info = RunTool("pdfinfo", {QString::fromStdString(ours.string())});
  EXPECT_EQ(info.exit_code, 0);
  EXPECT_EQ(info.errors, "");
  // Takes what follows the label up to the end of its line, so the sheet's size and orientation
  // must read the same in both files.
  EXPECT_EQ(info.out.section(QRegularExpression("Page size: +"), 1).section('\n', 0, 0),
            RunTool("pdfinfo", {QString::fromStdString(qts.string())})
                .out.section(QRegularExpression("Page size: +"), 1)
                .section('\n', 0, 0));
  // Every face embedded whole, once, with its map back to text.
  const auto fonts = RunTool("pdffonts", {QString::fromStdString(ours.string())});
  // The first two lines are the column headings and the dashes under them.
  const QStringList rows = fonts.out.split('\n', Qt::SkipEmptyParts).mid(2);
  // Three fonts can mean two faces: Courier New at 8 and 10 points must share one embedded face.
  EXPECT_EQ(static_cast<std::size_t>(rows.size()), GetParam().faces);
  for (const QString& row : rows) {
    // The yes, no, yes columns are embedded, subset and Unicode map.
    EXPECT_TRUE(row.contains(QRegularExpression(R"(CID TrueType +Identity-H +yes no +yes)")))
        << row.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, PdfJobWriterTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WriterCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // and each must be unique.
                           return std::string(info.param.name);
                         });

class PdfJobWriterChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::EnsureApplication(); }
  test_support::WorkFolder folder;
};

// A byte the font has no glyph for needs Qt's fallback fonts: the writer
// leaves the whole job to Qt's painting, and so does a printer that is no file.
TEST_F(PdfJobWriterChoiceTest, LeavesToQtWhatItCannotWriteAlike) {
  QPrinter printer(QPrinter::HighResolution);
  const auto pdf = folder.Path() / "job.pdf";
  test_support::PrintToPdf(printer, pdf);
  const QFont courier = PrintFont("Courier New", 10);
  // Makes sure of the premise: if the font had this glyph, the refusal below would not be about a
  // missing one.
  ASSERT_FALSE(ui::GlyphTable(courier, printer).Covers("\x81"));

  // The odd byte is on the second page, so finding no file afterwards shows that the printable
  // first page was not written out before the refusal.
  const PrintJob lacking = JobOf({courier}, {{{0, 10, 0, "plain"}}, {{0, 10, 0, "odd \x81 byte"}}});
  EXPECT_FALSE(ui::WritePdfFile(lacking, printer));
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // The font covers this text, so a refusal can only come from the printer's settings.
  const PrintJob plain = JobOf({courier}, {{{0, 10, 0, "plain"}}});
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName({});
  EXPECT_FALSE(ui::WritePdfFile(plain, printer));
}

TEST_F(PdfJobWriterChoiceTest, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  QPrinter printer(QPrinter::HighResolution);
  // The parent folder does not exist, so opening the file fails with ENOENT.
  const auto pdf = folder.Path() / "no such folder" / "job.pdf";
  test_support::PrintToPdf(printer, pdf);
  const PrintJob job = JobOf({PrintFont("Courier New", 10)}, {{{0, 10, 0, "text"}}});
  try {
    ui::WritePdfFile(job, printer);
    // Reached only when nothing was thrown; an exception of another type passes the handler and
    // fails the test by itself.
    ADD_FAILURE() << "no error";
  } catch (const files::Error& error) {
    // The reason is taken from strerror here too, so the expected sentence follows the platform's
    // own wording.
    EXPECT_EQ(std::string(error.what()),
              "Cannot save " + pdf.string() + ": " + std::strerror(ENOENT) + ".");
  }
}

}  // namespace
