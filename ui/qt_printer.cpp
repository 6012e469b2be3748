// SPDX-License-Identifier: MIT
#include "ui/qt_printer.h"

#include <QFontMetricsF>
#include <QPrintDialog>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "files/atomic_file.h"
#include "files/error.h"
#include "files/message_text.h"
#include "ui/cups_job.h"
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

// A batch of pages goes out at once, packed on two threads.
constexpr std::size_t kPagesABatch = 64;

QFont QtFont(const print::PrintFont& font) {
  QFont qt_font(QString::fromStdString(font.family));
  qt_font.setStyleHint(QFont::TypeWriter);
  qt_font.setPointSize(font.point_size);
  return qt_font;
}
}  // namespace

// Where a job going out page by page is written, and the writer.
struct QtPrinter::Stream {
  std::optional<files::AtomicFileWriter> file;
  std::optional<CupsDocument> queue;
  std::optional<PdfJobWriter> writer;
};

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution) {}

QtPrinter::~QtPrinter() = default;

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

void QtPrinter::PlanNextJob(const FontsUsed& fonts) {
  stream_next_ = std::all_of(fonts.begin(), fonts.end(), [this](const auto& font) {
    return PdfCanShow(QtFont(font.first), printer_, font.second);
  });
}

void QtPrinter::BeginDoc() {
  if (printing_) throw files::Error("A print job is already in progress.");
  const bool stream = std::exchange(stream_next_, false);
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
  font_index_ = kFontUnknown;
  ranges_ = printer_.pageRanges();
  page_ = 0;
  if (stream) {
    auto out = std::make_unique<Stream>();
    if (const std::filesystem::path file = OutputFile(); !file.empty()) {
      out->file.emplace(file);
    } else {
      out->queue.emplace(printer_);
    }
    Stream* const to = out.get();
    out->writer.emplace(printer_, [to](std::string_view bytes) {
      if (to->file) return to->file->Write(bytes);
      to->queue->Write(bytes);
    });
    stream_ = std::move(out);
  }
  printing_ = true;
  BeginPage();
}

bool QtPrinter::Wanted(int page) const {
  return ranges_.isEmpty() || ranges_.contains(page);
}

// Pages the dialog's range leaves out are laid out and counted, never kept.
void QtPrinter::BeginPage() {
  ++page_;
  page_wanted_ = Wanted(page_);
  if (page_wanted_) job_.page_starts.push_back(job_.texts.size());
}

void QtPrinter::WriteKeptPages() {
  if (job_.page_starts.empty()) return;
  stream_->writer->WritePages(job_);
  job_.texts.clear();
  job_.bytes.clear();
  job_.page_starts.clear();
}

void QtPrinter::RefuseEmptyJob(const PrintJob& job, std::size_t pages_written) const {
  if (!job.page_starts.empty() || pages_written > 0) return;
  throw files::Error("The pages chosen, " + ranges_.toString().toStdString() +
                     ", are not in this job of " + std::to_string(page_) +
                     (page_ == 1 ? " page." : " pages."));
}

void QtPrinter::EndDoc() {
  RequirePrinting();
  printing_ = false;
  const std::unique_ptr<Stream> stream = std::move(stream_);
  const PrintJob job = std::exchange(job_, {});
  if (!stream) return EndKeptJob(job);
  if (!job.page_starts.empty()) stream->writer->WritePages(job);
  RefuseEmptyJob(job, stream->writer->PagesWritten());
  stream->writer->Finish();
  if (stream->file) return stream->file->Commit();
  stream->queue->Finish();
}

void QtPrinter::EndKeptJob(const PrintJob& job) {
  RefuseEmptyJob(job, 0);
  if (const std::filesystem::path file = OutputFile(); !file.empty()) {
    // Qt's own PDF output spends most of a long print writing each glyph
    // apart; a PDF file is written straight from the job where it can be.
    if (!WritePdfFile(job, printer_)) PaintToFile(job, file);
    return;
  }
  // The queue's job is made with the first bytes: a job the writer cannot
  // show goes to Qt's painter instead, and one made before that is cancelled.
  std::optional<CupsDocument> queue;
  PdfJobWriter writer(printer_, [this, &queue](std::string_view bytes) {
    if (!queue) queue.emplace(printer_);
    queue->Write(bytes);
  });
  if (!writer.CanWrite(job)) {
    queue.reset();
    return PaintJob(job, printer_);
  }
  writer.WritePages(job);
  writer.Finish();
  queue->Finish();
}

void QtPrinter::PaintToFile(const PrintJob& job, const std::filesystem::path& file) {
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
  stream_.reset();
  job_ = PrintJob{};
  printing_ = false;
  stream_next_ = false;
}

void QtPrinter::NewPage() {
  RequirePrinting();
  if (stream_ && job_.page_starts.size() >= kPagesABatch) WriteKeptPages();
  BeginPage();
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
  font_ = QtFont(font);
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
  if (!page_wanted_) return;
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
