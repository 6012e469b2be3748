// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPrinter>
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/print_job.h"

namespace ui {

class PdfFile;
struct Sheet;

// Writes a print job as PDF for `printer`'s sheet and fonts, page by page as
// the job is made: each line one run of text in the font Qt picks for it,
// each face embedded whole. The pages go to `out` as they are packed, a
// megabyte at a time, so a long job never holds its whole file in memory.
class PdfJobWriter {
 public:
  using Sink = std::function<void(std::string_view bytes)>;

  PdfJobWriter(QPrinter& printer, Sink out);
  ~PdfJobWriter();
  PdfJobWriter(const PdfJobWriter&) = delete;
  PdfJobWriter& operator=(const PdfJobWriter&) = delete;

  // Whether every text of `job` shows in the PDF: each font is one Qt can
  // hand over as TrueType tables and has a glyph for each byte (else Qt's
  // fallback fonts would draw it). Writes nothing.
  bool CanWrite(const PrintJob& job);
  // Writes the pages of `job`, after those written before. A job given
  // again keeps its fonts (job.fonts only grows); its texts and pages are
  // new. Call only with a job CanWrite accepts.
  void WritePages(const PrintJob& job);
  // Ends the file after the last page. At least one page must be written.
  void Finish();
  std::size_t PagesWritten() const { return page_objects_.size(); }

 private:
  struct Fonts;
  bool AddFonts(const PrintJob& job);

  QPrinter& printer_;
  std::unique_ptr<PdfFile> pdf_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Sheet> sheet_;
  std::size_t catalog_ = 0;
  std::size_t page_tree_ = 0;
  std::size_t info_ = 0;
  std::size_t resources_ = 0;
  std::vector<std::size_t> page_objects_;
};

// Whether PdfJobWriter can show `bytes` (a set of byte values) in `font` on
// `printer`.
bool PdfCanShow(const QFont& font, QPrinter& printer, const std::bitset<256>& bytes);

// Writes `job` as the PDF file that `printer` prints into. Returns false,
// having written nothing, when the printer is not printing into a PDF file
// or PdfJobWriter cannot show the job. Throws files::Error naming the file
// when it cannot be written; the old file then stays as it was.
bool WritePdfFile(const PrintJob& job, QPrinter& printer);

}  // namespace ui
