// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPrinter>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "print/print_target.h"
#include "ui/print_job.h"

class QWidget;

namespace ui {

// The current printer: the default CUPS queue, or a file the user picks in
// the print dialog.
//
// A job's pages are kept until EndDoc and only then drawn on the printer:
// Qt cannot withdraw a job once its painter has begun (ending the painter
// always hands the pages to the queue or the file), so this is what lets
// Abort send nothing at all. Each page is then laid out once and drawn as
// one run of glyphs per font; a job for a PDF file is written as PDF
// straight from the job when its fonts allow (pdf_job_writer.h).
class QtPrinter : public print::PrintTarget {
 public:
  QtPrinter();

  // Qt's print dialog on this printer, telling the job's `page_count` when
  // it is known (0 when not); true when the user confirms.
  bool RunDialog(QWidget* parent, int page_count = 0);
  QPrinter& Device() { return printer_; }

  void BeginDoc() override;
  void EndDoc() override;
  void Abort() override;
  void NewPage() override;
  void SetOrientation(print::PageOrientation orientation) override;
  print::PageOrientation Orientation() const override;
  int PageHeight() const override;
  int PageWidth() const override;
  int LogPixelsY() const override;
  void SetFont(const print::PrintFont& font) override;
  int FontSize() const override { return font_.pointSize(); }
  int TextWidth(std::string_view text) const override;
  void TextOut(int x, int y, std::string_view text) override;
  std::filesystem::path OutputFile() const override;

 private:
  void RequirePrinting() const;

  static constexpr std::uint32_t kFontUnknown = UINT32_MAX;

  QPrinter printer_;
  QFont font_;
  // What each byte advances in font_ on this printer, measured when first
  // asked: a report of a million lines is measured without shaping each one.
  mutable std::vector<qreal> advances_;
  // font_ in job_.fonts, once a text has used it.
  std::uint32_t font_index_ = kFontUnknown;
  bool printing_ = false;
  PrintJob job_;
};

}  // namespace ui
