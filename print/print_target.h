// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace print {

struct PrintFont {
  std::string family;
  int point_size = 0;
};

enum class PageOrientation { kPortrait, kLandscape };

// The printer the report programs draw on: a job of pages, text placed at
// points in device units measured from the top-left of the printable area.
// Text is single-byte host text (Windows-1252).
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;

  virtual void BeginDoc() = 0;
  virtual void EndDoc() = 0;
  // Drops a begun job after an error; nothing more is sent to the printer.
  virtual void Abort() = 0;
  virtual void NewPage() = 0;

  // The orientation of the pages, as the print dialog then offers it; a job
  // begun keeps the orientation it began with.
  virtual void SetOrientation(PageOrientation orientation) = 0;
  virtual PageOrientation Orientation() const = 0;

  // Size of the printable area, in device units.
  virtual int PageHeight() const = 0;
  virtual int PageWidth() const = 0;
  // Vertical resolution in dots per inch (LOGPIXELSY).
  virtual int LogPixelsY() const = 0;

  virtual void SetFont(const PrintFont& font) = 0;
  // The font's size in points as the drawing surface reports it.
  virtual int FontSize() const = 0;
  // How far `text` reaches to the right when drawn in the current font, in
  // device units.
  virtual int TextWidth(std::string_view text) const = 0;

  virtual void TextOut(int x, int y, std::string_view text) = 0;

  // The file a job is printed to, as chosen in the print dialog; empty when
  // the job goes to a printer.
  virtual std::filesystem::path OutputFile() const { return {}; }
};

// Win32's MulDiv: a * b / c in 64 bits, rounded half away from zero;
// -1 when c is 0.
int MulDiv(int a, int b, int c);

// A printer that keeps what it was asked to draw, for tests and benchmarks.
// Its font is fixed-pitch with the advance of "Courier New" (0.6 em). A page
// given a width is given upright and turns with the orientation; one given
// only a height keeps it either way.
class RecordingPrinter : public PrintTarget {
 public:
  struct Text {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const Text&) const = default;
  };
  using Page = std::vector<Text>;

  // Wide enough for any line: only a test that measures gives a width.
  static constexpr int kUnlimitedWidth = 1 << 30;

  RecordingPrinter(int log_pixels_y, int page_height, int page_width = kUnlimitedWidth)
      : log_pixels_y_(log_pixels_y), page_height_(page_height), page_width_(page_width) {}

  void BeginDoc() override;
  void EndDoc() override;
  void Abort() override;
  void NewPage() override;
  void SetOrientation(PageOrientation orientation) override { orientation_ = orientation; }
  PageOrientation Orientation() const override { return orientation_; }
  int PageHeight() const override { return Turned() ? page_width_ : page_height_; }
  int PageWidth() const override { return Turned() ? page_height_ : page_width_; }
  int LogPixelsY() const override { return log_pixels_y_; }
  void SetFont(const PrintFont& font) override { font_ = font; }
  int FontSize() const override { return font_.point_size; }
  int TextWidth(std::string_view text) const override;
  void TextOut(int x, int y, std::string_view text) override;
  std::filesystem::path OutputFile() const override { return output_file_; }
  // As if the user chose printing to `file` in the print dialog.
  void SetOutputFile(const std::filesystem::path& file) { output_file_ = file; }

  // Pages of every job ended with EndDoc, in order.
  const std::vector<Page>& Pages() const { return pages_; }
  int JobsEnded() const { return jobs_ended_; }
  int JobsAborted() const { return jobs_aborted_; }
  bool Printing() const { return printing_; }
  const PrintFont& Font() const { return font_; }

 private:
  bool Turned() const {
    return orientation_ == PageOrientation::kLandscape && page_width_ != kUnlimitedWidth;
  }

  int log_pixels_y_;
  int page_height_;
  int page_width_;
  PageOrientation orientation_ = PageOrientation::kPortrait;
  PrintFont font_;
  bool printing_ = false;
  std::vector<Page> job_;
  std::vector<Page> pages_;
  int jobs_ended_ = 0;
  int jobs_aborted_ = 0;
  std::filesystem::path output_file_;
};

}  // namespace print
