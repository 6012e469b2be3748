#include "platform/qt_printer.h"

#include <QPainter>
#include <QPrintDialog>
#include <utility>

#include "platform/codepage.h"
#include "platform/error.h"

namespace platform {

namespace {
// Control characters (a form feed inside a page, say) have no glyph; a blank
// in their place keeps the rest of the line in its columns.
QString PrintableText(std::string_view bytes) {
  std::string utf8 = DecodeToUtf8(bytes);
  for (char& c : utf8) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return QString::fromStdString(utf8);
}

QString Destination(const QPrinter& printer) {
  return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}
}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

bool QtPrinter::RunDialog(QWidget* parent) {
  QPrintDialog dialog(&printer_, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::BeginDoc() {
  if (printing_) throw Error("A print job is already in progress.");
  // Without a print queue Qt falls back to PDF output with no file to write;
  // starting that would fail and leave the printer refusing a file chosen later.
  const bool no_queue =
      printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName().isEmpty();
  const bool no_file =
      printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty();
  if (no_queue || no_file) {
    throw Error("No printer is available: install a printer or choose one in the print dialog.");
  }
  pages_.assign(1, Page{});
  printing_ = true;
}

void QtPrinter::EndDoc() {
  RequirePrinting();
  const std::vector<Page> pages = std::exchange(pages_, {});
  printing_ = false;
  DrawJob(pages);
}

void QtPrinter::Abort() {
  pages_.clear();
  printing_ = false;
}

void QtPrinter::NewPage() {
  RequirePrinting();
  pages_.emplace_back();
}

int QtPrinter::PageHeight() const {
  return printer_.height();
}

int QtPrinter::LogPixelsY() const {
  return printer_.logicalDpiY();
}

void QtPrinter::SetFont(const PrintFont& font) {
  font_ = QFont(QString::fromStdString(font.family));
  font_.setStyleHint(QFont::TypeWriter);
  font_.setPointSize(font.point_size);
}

void QtPrinter::TextOut(int x, int y, std::string_view text) {
  RequirePrinting();
  pages_.back().push_back(Text{x, y, PrintableText(text), font_});
}

void QtPrinter::RequirePrinting() const {
  if (!printing_) throw Error("No print job is in progress.");
}

void QtPrinter::DrawJob(const std::vector<Page>& pages) {
  QPainter painter;
  if (!painter.begin(&printer_)) {
    throw Error("Cannot start printing on " + Destination(printer_).toStdString() + ".");
  }
  bool drawn = true;
  for (std::size_t page = 0; page < pages.size() && drawn; ++page) {
    if (page > 0) drawn = printer_.newPage();
    for (const Text& text : pages[page]) {
      painter.setFont(text.font);
      // The point given is the text's top-left corner; Qt draws from the baseline.
      painter.drawText(text.x, text.y + painter.fontMetrics().ascent(), text.text);
    }
  }
  const bool ended = painter.end();
  if (!drawn) throw Error("The printer could not begin a new page.");
  if (!ended) throw Error("The printer did not accept the job.");
}

}  // namespace platform
