#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/printer.h"

class QWidget;

namespace platform {

// The current printer (the default CUPS queue, or a file the user picks in
// the print dialog), drawn on with QPainter.
class QtPrinter : public PrintTarget {
 public:
  QtPrinter();
  ~QtPrinter() override;

  // Qt's print dialog on this printer; true when the user confirms.
  bool RunDialog(QWidget* parent);
  QPrinter& Device() { return printer_; }

  void BeginDoc() override;
  void EndDoc() override;
  void Abort() override;
  void NewPage() override;
  int PageHeight() const override;
  int LogPixelsY() const override;
  void SetFont(const PrintFont& font) override;
  int FontSize() const override { return font_.pointSize(); }
  void TextOut(int x, int y, std::string_view text) override;

 private:
  QPrinter printer_;
  std::unique_ptr<QPainter> painter_;
  QFont font_;
};

}  // namespace platform
