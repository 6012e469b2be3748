// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <vector>

namespace test_support {

// Points a printer at a PDF file, never at a print queue: with a queue
// installed, Qt turns PDF output without a file name back into the queue.
void PrintToPdf(QPrinter& device, const std::filesystem::path& pdf);

// pdftotext's output of one run with `option` ("-layout", "-bbox").
QString PdfToText(const std::filesystem::path& pdf, const QString& option);

// What a tool (pdfinfo, qpdf...) prints on its standard output and error.
struct ToolOutput {
  int exit_code = -1;
  QString out;
  QString errors;
};
ToolOutput RunTool(const QString& program, const QStringList& arguments);

// Runs of blanks as one, the ends trimmed: pdftotext spaces words by their
// position, so only the words and their order are compared.
QString Words(const QString& text);

// The non-blank lines of each page, as pdftotext reads them back.
std::vector<QStringList> PdfPages(const std::filesystem::path& pdf);

}  // namespace test_support
