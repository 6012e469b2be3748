// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QPageRanges>
#include <QPrinter>
#include <QString>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "print/print_target.h"
#include "ui/print_job.h"

class QWidget;

namespace ui {

// Per font of a job, the byte values its texts hold.
using FontsUsed = std::vector<std::pair<print::PrintFont, std::bitset<256>>>;

// The current printer: the default CUPS queue, or a file the user picks in
// the print dialog.
//
// A job becomes PDF by our own writer (pdf_job_writer.h), which goes to the
// file through the save's temporary, or to a spool file with no name that
// is handed to CUPS as application/pdf with the dialog's options
// (cups_job.h); either way Abort sends nothing at all. Text our embedded
// fonts cannot show is drawn by Qt's painter (job_painter.h), which needs
// the whole job at once: Qt cannot withdraw pages once its painter has
// begun, so those jobs are kept until EndDoc.
//
// A job told by PlanNextJob that our writer can show it goes out page by
// page as it is made, in little memory; any other job is kept whole until
// EndDoc. Only the pages of the dialog's page range are printed.
class QtPrinter : public print::PrintTarget {
 public:
  QtPrinter();
  ~QtPrinter() override;

  // Qt's print dialog on this printer, telling the job's `page_count` when
  // it is known (0 when not); true when the user confirms.
  bool RunDialog(QWidget* parent, int page_count = 0);
  QPrinter& Device() { return printer_; }

  // What the next job will draw, learnt from laying it out once: when our
  // writer can show every byte in each of its fonts, that job goes out page
  // by page. Holds for the next job only.
  void PlanNextJob(const FontsUsed& fonts);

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
  struct Stream;

  void RequirePrinting() const;
  bool Wanted(int page) const;
  void BeginPage();
  void WriteKeptPages();
  void EndKeptJob(const PrintJob& job);
  void PaintToFile(const PrintJob& job, const std::filesystem::path& file);
  void RefuseEmptyJob(const PrintJob& job, std::size_t pages_written) const;

  static constexpr std::uint32_t kFontUnknown = UINT32_MAX;

  QPrinter printer_;
  QFont font_;
  // What each byte advances in font_ on this printer, measured when first
  // asked: a report of a million lines is measured without shaping each one.
  mutable std::vector<qreal> advances_;
  // font_ in job_.fonts, once a text has used it.
  std::uint32_t font_index_ = kFontUnknown;
  bool printing_ = false;
  bool stream_next_ = false;
  // The whole job, or the pages of a streamed job not yet written.
  PrintJob job_;
  // The pages the dialog asked for (all when empty), the page being drawn
  // counted from 1, and whether it is one of them.
  QPageRanges ranges_;
  int page_ = 0;
  bool page_wanted_ = true;
  std::unique_ptr<Stream> stream_;
};

}  // namespace ui
