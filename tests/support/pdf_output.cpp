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
  QProcess pdftotext;
  pdftotext.start("pdftotext", {option, QString::fromStdString(pdf.string()), "-"});
  EXPECT_TRUE(pdftotext.waitForFinished(-1));
  EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace test_support
