#include "ui/qt_printer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPrintDialog>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "text/codepage.h"
#include "text/error.h"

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

// The glyph and advance of every byte of host text in one font on the
// printer, found once a job: the lines are then placed glyph by glyph with
// no text layout of their own. Blanks take their room and draw nothing.
class GlyphTable {
 public:
  // The glyphs come from the font Qt itself picks for the painter's font on
  // this device, so they are those drawText would draw.
  GlyphTable(const QFont& font, QPaintDevice& device) {
    QTextLayout layout(QStringLiteral("A"), font, &device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) return;
    raw_ = runs.front().rawFont();
    for (int byte = 0; byte < 256; ++byte) {
      const QList<quint32> glyphs =
          raw_.glyphIndexesForString(PrintableText(std::string(1, static_cast<char>(byte))));
      if (glyphs.size() != 1 || glyphs.front() == 0) continue;
      const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
      glyphs_[byte] = glyphs.front();
      advances_[byte] = advances.front().x();
      known_[byte] = true;
    }
  }

  const QRawFont& Font() const { return raw_; }
  // False when a byte has no glyph of its own in this font, so the text
  // needs Qt's fallback fonts.
  bool Covers(std::string_view bytes) const {
    return std::all_of(bytes.begin(), bytes.end(),
                       [this](char c) { return known_[static_cast<unsigned char>(c)]; });
  }
  // Adds the glyphs of `bytes`, the first with its left edge at `x`. Each
  // stands on a whole printer dot, a shift no eye sees: the PDF then moves
  // from glyph to glyph by whole numbers, which are shorter to write.
  void Place(std::string_view bytes, qreal x, qreal baseline, QList<quint32>& glyphs,
             QList<QPointF>& positions) const {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte > ' ') {
        glyphs.push_back(glyphs_[byte]);
        positions.push_back(QPointF(std::round(x), std::round(baseline)));
      }
      x += advances_[byte];
    }
  }

 private:
  QRawFont raw_;
  std::array<quint32, 256> glyphs_{};
  std::array<qreal, 256> advances_{};
  std::array<bool, 256> known_{};
};

// The glyphs of one page in one font, drawn as a single run: Qt's PDF
// output then writes the font once for them all.
class PageRun {
 public:
  void Add(const GlyphTable& table, std::string_view bytes, qreal x, qreal baseline) {
    table_ = &table;
    table.Place(bytes, x, baseline, glyphs_, positions_);
  }
  void Draw(QPainter& painter) {
    if (table_ != nullptr && !glyphs_.isEmpty()) {
      QGlyphRun run;
      run.setRawFont(table_->Font());
      run.setGlyphIndexes(glyphs_);
      run.setPositions(positions_);
      painter.drawGlyphRun(QPointF(0, 0), run);
    }
    glyphs_.clear();
    positions_.clear();
  }

 private:
  const GlyphTable* table_ = nullptr;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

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
  job_ = Job{};
  job_.page_starts.push_back(0);
  font_index_ = kFontUnknown;
  printing_ = true;
}

void QtPrinter::EndDoc() {
  RequirePrinting();
  const Job job = std::exchange(job_, {});
  printing_ = false;
  DrawJob(job);
}

void QtPrinter::Abort() {
  job_ = Job{};
  printing_ = false;
}

void QtPrinter::NewPage() {
  RequirePrinting();
  job_.page_starts.push_back(job_.texts.size());
}

void QtPrinter::SetOrientation(PageOrientation orientation) {
  printer_.setPageOrientation(orientation == PageOrientation::kLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

PageOrientation QtPrinter::Orientation() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::kLandscape
                                                                       : PageOrientation::kPortrait;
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

void QtPrinter::SetFont(const PrintFont& font) {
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
  job_.texts.push_back(Text{x, y, font_index_, job_.bytes.size()});
}

void QtPrinter::RequirePrinting() const {
  if (!printing_) throw Error("No print job is in progress.");
}

void QtPrinter::DrawJob(const Job& job) {
  QPainter painter;
  if (!painter.begin(&printer_)) {
    throw Error("Cannot start printing on " + Destination(printer_).toStdString() + ".");
  }
  std::vector<std::optional<GlyphTable>> tables(job.fonts.size());
  PageRun run;
  bool drawn = true;
  std::size_t begin = 0;
  std::uint32_t font = UINT32_MAX;
  int ascent = 0;
  for (std::size_t page = 0; page < job.page_starts.size() && drawn; ++page) {
    if (page > 0) drawn = printer_.newPage();
    const std::size_t last =
        page + 1 < job.page_starts.size() ? job.page_starts[page + 1] : job.texts.size();
    for (std::size_t index = job.page_starts[page]; index < last; ++index) {
      const Text& text = job.texts[index];
      if (text.font != font) {
        run.Draw(painter);
        font = text.font;
        painter.setFont(job.fonts[font]);
        ascent = painter.fontMetrics().ascent();
        if (!tables[font]) tables[font].emplace(job.fonts[font], printer_);
      }
      const std::string_view bytes = std::string_view(job.bytes).substr(begin, text.end - begin);
      begin = text.end;
      // The point given is the text's top-left corner; Qt draws from the baseline.
      if (tables[font]->Covers(bytes)) {
        run.Add(*tables[font], bytes, text.x, text.y + ascent);
      } else {
        painter.drawText(text.x, text.y + ascent, PrintableText(bytes));
      }
    }
    run.Draw(painter);
  }
  const bool ended = painter.end();
  if (!drawn) throw Error("The printer could not begin a new page.");
  if (!ended) throw Error("The printer did not accept the job.");
}

}  // namespace platform
