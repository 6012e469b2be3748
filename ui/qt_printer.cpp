// SPDX-License-Identifier: MIT
#include "ui/qt_printer.h"

#include <QFontMetricsF>
#include <QPrintDialog>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include "files/atomic_file.h"
#include "files/error.h"
#include "files/message_text.h"
#include "ui/glyph_table.h"
#include "ui/job_painter.h"
#include "ui/pdf_job_writer.h"

namespace ui {

namespace {
bool EndsAsAPdfEnds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (!in || size < 5) return false;
  const std::streamoff tail = std::min<std::streamoff>(size, 32);
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  in.read(end.data(), tail);
  return in && end.find("%%EOF") != std::string::npos;
}
}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

bool QtPrinter::RunDialog(QWidget* parent, int page_count) {
  QPrintDialog dialog(&printer_, parent);
  if (page_count > 0) {
    // The page range offered is the job's, and the title says how long it is.
    dialog.setMinMax(1, page_count);
    dialog.setWindowTitle(page_count == 1 ? QStringLiteral("Print: 1 page")
                                          : QStringLiteral("Print: %1 pages").arg(page_count));
  }
  return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::BeginDoc() {
  if (printing_) throw files::Error("A print job is already in progress.");
  // Without a print queue Qt falls back to PDF output with no file to write;
  // starting that would fail and leave the printer refusing a file chosen later.
  const bool no_queue =
      printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName().isEmpty();
  const bool no_file =
      printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty();
  if (no_queue || no_file) {
    throw files::Error(
        "No printer is available: install a printer or choose one in the print dialog.");
  }
  job_ = PrintJob{};
  job_.page_starts.push_back(0);
  font_index_ = kFontUnknown;
  printing_ = true;
}

void QtPrinter::EndDoc() {
  RequirePrinting();
  const PrintJob job = std::exchange(job_, {});
  printing_ = false;
  // Qt's own PDF output spends most of a long print writing each glyph
  // apart; a PDF file is written straight from the job where it can be.
  if (WritePdfFile(job, printer_)) return;
  const std::filesystem::path file = OutputFile();
  if (file.empty()) return PaintJob(job, printer_);
  // Qt's painter writes into whatever file it is given as it goes, so it is
  // given the save's temporary file, which replaces the chosen one only when
  // the job is whole: a full disk or a kill leaves the old file as it was.
  files::AtomicFileWriter save(file);
  const QString chosen = printer_.outputFileName();
  printer_.setOutputFileName(QString::fromStdString(save.WritablePath().string()));
  const std::string not_whole = "Cannot print to " + files::Printable(file.string()) +
                                ": the file could not be written whole; the old file is kept.";
  bool painted = false;
  try {
    PaintJob(job, printer_, chosen);
    painted = true;
  } catch (const files::Error&) {
    // Qt's PDF output tells of a failed write (a full disk) only as a page
    // it could not begin, if at all.
  } catch (...) {
    printer_.setOutputFileName(chosen);
    throw;
  }
  printer_.setOutputFileName(chosen);
  // A file that does not end as every PDF ends is not whole either.
  if (!painted || !EndsAsAPdfEnds(save.WritablePath())) throw files::Error(not_whole);
  save.Commit();
}

std::filesystem::path QtPrinter::OutputFile() const {
  if (printer_.outputFormat() != QPrinter::PdfFormat) return {};
  return std::filesystem::path(printer_.outputFileName().toStdString());
}

void QtPrinter::Abort() {
  job_ = PrintJob{};
  printing_ = false;
}

void QtPrinter::NewPage() {
  RequirePrinting();
  job_.page_starts.push_back(job_.texts.size());
}

void QtPrinter::SetOrientation(print::PageOrientation orientation) {
  printer_.setPageOrientation(orientation == print::PageOrientation::kLandscape
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
}

print::PageOrientation QtPrinter::Orientation() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape
             ? print::PageOrientation::kLandscape
             : print::PageOrientation::kPortrait;
}

int QtPrinter::PageHeight() const {
  return printer_.height();
}

int QtPrinter::PageWidth() const {
  return printer_.width();
}

int QtPrinter::LogPixelsY() const {
  return printer_.logicalDpiY();
}

void QtPrinter::SetFont(const print::PrintFont& font) {
  font_ = QFont(QString::fromStdString(font.family));
  font_.setStyleHint(QFont::TypeWriter);
  font_.setPointSize(font.point_size);
  font_index_ = kFontUnknown;
  advances_.clear();
}

int QtPrinter::TextWidth(std::string_view text) const {
  if (advances_.empty()) {
    const QFontMetricsF metrics(font_, &printer_);
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      advances_.push_back(metrics.horizontalAdvance(PrintableText(std::string_view(&c, 1))));
    }
  }
  qreal width = 0;
  for (const char c : text) width += advances_[static_cast<unsigned char>(c)];
  return static_cast<int>(std::ceil(width));
}

void QtPrinter::TextOut(int x, int y, std::string_view text) {
  RequirePrinting();
  // Fonts are few; the one in use is looked up once after each change.
  if (font_index_ == kFontUnknown) {
    const auto known = std::find(job_.fonts.begin(), job_.fonts.end(), font_);
    font_index_ = static_cast<std::uint32_t>(known - job_.fonts.begin());
    if (known == job_.fonts.end()) job_.fonts.push_back(font_);
  }
  job_.bytes.append(text);
  job_.texts.push_back(PrintJob::Text{x, y, font_index_, job_.bytes.size()});
}

void QtPrinter::RequirePrinting() const {
  if (!printing_) throw files::Error("No print job is in progress.");
}

}  // namespace ui
