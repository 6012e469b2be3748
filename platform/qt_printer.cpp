#include "platform/qt_printer.h"

#include <QPrintDialog>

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
}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

QtPrinter::~QtPrinter() {
  if (painter_) painter_->end();
}

bool QtPrinter::RunDialog(QWidget* parent) {
  QPrintDialog dialog(&printer_, parent);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::BeginDoc() {
  if (painter_) throw Error("A print job is already in progress.");
  if (printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName().isEmpty()) {
    throw Error("No printer is available: install a printer or choose one in the print dialog.");
  }
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&printer_)) {
    const QString where = printer_.outputFileName().isEmpty() ? printer_.printerName()
                                                              : printer_.outputFileName();
    throw Error("Cannot start printing on " + where.toStdString() + ".");
  }
  painter_ = std::move(painter);
  painter_->setFont(font_);
}

void QtPrinter::EndDoc() {
  if (!painter_) throw Error("No print job is in progress.");
  const bool ok = painter_->end();
  painter_.reset();
  if (!ok) throw Error("The printer did not accept the job.");
}

void QtPrinter::Abort() {
  if (!painter_) return;
  printer_.abort();
  painter_->end();
  painter_.reset();
}

void QtPrinter::NewPage() {
  if (!painter_) throw Error("No print job is in progress.");
  if (!printer_.newPage()) throw Error("The printer could not begin a new page.");
}

int QtPrinter::PageHeight() const { return printer_.height(); }

int QtPrinter::LogPixelsY() const { return printer_.logicalDpiY(); }

void QtPrinter::SetFont(const PrintFont& font) {
  font_ = QFont(QString::fromStdString(font.family));
  font_.setStyleHint(QFont::TypeWriter);
  font_.setPointSize(font.point_size);
  if (painter_) painter_->setFont(font_);
}

void QtPrinter::TextOut(int x, int y, std::string_view text) {
  if (!painter_) throw Error("No print job is in progress.");
  const int baseline = y + painter_->fontMetrics().ascent();
  painter_->drawText(x, baseline, PrintableText(text));
}

}  // namespace platform
