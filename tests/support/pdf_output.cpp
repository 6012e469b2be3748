// SPDX-License-Identifier: MIT
#include "pdf_output.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <stdexcept>

namespace test_support {

void PrintToPdf(QPrinter& device, const std::filesystem::path& pdf) {
  device.setOutputFileName(QString::fromStdString(pdf.string()));
  device.setOutputFormat(QPrinter::PdfFormat);
  if (device.outputFormat() != QPrinter::PdfFormat) {
    throw std::runtime_error("the printer would not print to a PDF file");
  }
}

QString PdfToText(const std::filesystem::path& pdf, const QString& option) {
  const ToolOutput pdftotext =
      RunTool("pdftotext", {option, QString::fromStdString(pdf.string()), "-"});
  EXPECT_EQ(pdftotext.exit_code, 0) << pdftotext.errors.toStdString();
  return pdftotext.out;
}

ToolOutput RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  EXPECT_TRUE(tool.waitForFinished(-1)) << program.toStdString();
  return ToolOutput{tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                    QString::fromUtf8(tool.readAllStandardOutput()),
                    QString::fromUtf8(tool.readAllStandardError())};
}

}  // namespace test_support
