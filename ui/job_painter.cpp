// SPDX-License-Identifier: MIT
#include "ui/job_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <optional>

#include "files/error.h"
#include "files/message_text.h"
#include "ui/glyph_table.h"

namespace ui {

namespace {

// The glyphs of one page in one font, drawn as a single run: Qt's PDF
// output then writes the font once for them all.
class PageRun {
 public:
  // Only the last table is remembered, so everything added between two calls of Draw must come
  // from the same one.
  void Add(const GlyphTable& table, std::string_view bytes, qreal x, qreal baseline) {
    table_ = &table;
    table.Place(bytes, x, baseline, glyphs_, positions_);
  }
  // Empties the run after drawing it; with nothing gathered it paints nothing, so a font change
  // right at the start of a page does no harm.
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

void PaintJob(const PrintJob& job, QPrinter& printer, const QString& destination) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString named = destination.isEmpty() ? Destination(printer) : destination;
    throw files::Error("Cannot start printing on " + files::Printable(named.toStdString()) + ".");
  }
  // One slot per font, filled at its first use and kept for all pages. The vector is never
  // resized, so the pointer PageRun holds stays good.
  std::vector<std::optional<GlyphTable>> tables(job.fonts.size());
  PageRun run;
  bool drawn = true;
  // Matches no font index, so the first text takes the branch that sets the font and fills its
  // table.
  std::uint32_t font = UINT32_MAX;
  int ascent = 0;
  for (std::size_t page = 0; page < job.page_starts.size() && drawn; ++page) {
    if (page > 0) drawn = printer.newPage();
    for (std::size_t index = job.page_starts[page]; index < job.PageEnd(page); ++index) {
      const PrintJob::Text& text = job.texts[index];
      if (text.font != font) {
        // The glyphs gathered so far belong to the previous font and must be drawn before the next
        // table takes its place.
        run.Draw(painter);
        font = text.font;
        painter.setFont(job.fonts[font]);
        ascent = painter.fontMetrics().ascent();
        if (!tables[font]) tables[font].emplace(job.fonts[font], printer);
      }
      const std::string_view bytes = job.TextBytes(index);
      // The point given is the text's top-left corner; Qt draws from the baseline.
      if (tables[font]->Covers(bytes)) {
        run.Add(*tables[font], bytes, text.x, text.y + ascent);
      } else {
        // Painted at once, ahead of glyphs still waiting in the run.
        painter.drawText(text.x, text.y + ascent, PrintableText(bytes));
      }
    }
    run.Draw(painter);
  }
  // Ended before either error is thrown; a failed page is reported ahead of a failed end.
  const bool ended = painter.end();
  if (!drawn) throw files::Error("The printer could not begin a new page.");
  if (!ended) throw files::Error("The printer did not accept the job.");
}

}  // namespace ui
