// SPDX-License-Identifier: MIT
#include "bench/print_target.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ui/qt_printer.h"

namespace bench {

namespace {
// At this resolution 8.5 inches are 5100 dots, so the height below leaves 300 dots, half an inch,
// for the margins together.
constexpr int kDotsPerInch = 600;
// 8.5 inches less the margins a printer keeps.
constexpr int kLandscapeLetterHeight = 4800;
}  // namespace

std::unique_ptr<print::PrintTarget> MakePrintTarget(const std::string& kind,
                                                    const std::string& pdf_file) {
  // The recorder ignores the file name. A "pdf" without one falls through to the null result, so
  // callers must test the pointer before using it.
  if (kind == "record") {
    return std::make_unique<print::RecordingPrinter>(kDotsPerInch, kLandscapeLetterHeight);
  }
  if (kind == "pdf" && !pdf_file.empty()) {
    auto printer = std::make_unique<ui::QtPrinter>();
    printer->Device().setOutputFormat(QPrinter::PdfFormat);
    printer->Device().setOutputFileName(QString::fromStdString(pdf_file));
    return printer;
  }
  return nullptr;
}

std::size_t LineCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Counts newline bytes, so a last line without one is left out: "a\nb" gives 1. A file that
  // can't be opened gives 0.
  return static_cast<std::size_t>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

}  // namespace bench
