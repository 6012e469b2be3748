// SPDX-License-Identifier: MIT
#include "pdf_output.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <stdexcept>

namespace test_support {

// Prints to a PDF file and reads it back as text through outside tools. RunTool starts a program
// and collects its output, PdfToText runs pdftotext with it, and PdfPages cuts that text into
// pages at the form feeds and into lines, cleaned by Words.
void PrintToPdf(QPrinter& device, const std::filesystem::path& pdf) {
  device.setOutputFileName(QString::fromStdString(pdf.string()));
  device.setOutputFormat(QPrinter::PdfFormat);
  // The setter returns nothing, so the format is read back to learn whether it was taken.
  if (device.outputFormat() != QPrinter::PdfFormat) {
    throw std::runtime_error("the printer would not print to a PDF file");
  }
}

QString PdfToText(const std::filesystem::path& pdf, const QString& option) {
  // The "-" makes pdftotext write to standard output, where RunTool collects it.
  const ToolOutput pdftotext =
      RunTool("pdftotext", {option, QString::fromStdString(pdf.string()), "-"});
  EXPECT_EQ(pdftotext.exit_code, 0) << pdftotext.errors.toStdString();
  return pdftotext.out;
}

ToolOutput RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  // -1 waits without a time limit; the result is false when the program could not be started.
  EXPECT_TRUE(tool.waitForFinished(-1)) << program.toStdString();
  // An exit code means something only after a normal exit, so a crash is given as -1 and cannot
  // pass for 0.
  return ToolOutput{tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                    QString::fromUtf8(tool.readAllStandardOutput()),
                    QString::fromUtf8(tool.readAllStandardError())};
}

QString Words(const QString& text) {
  QString words = text;
  for (QChar& c : words) {
    // simplified() merges white space only; other control characters have to become blanks first.
    if (c.unicode() < 32) c = ' ';
  }
  return words.simplified();
}

std::vector<QStringList> PdfPages(const std::filesystem::path& pdf) {
  QStringList pages = PdfToText(pdf, "-layout").split('\f');
  pages.removeLast();  // the text after the last page's form feed
  std::vector<QStringList> result;
  for (const QString& page : pages) {
    QStringList& lines = result.emplace_back();
    for (const QString& line : page.split('\n')) {
      if (!Words(line).isEmpty()) lines.push_back(Words(line));
    }
  }
  return result;
}

}  // namespace test_support
