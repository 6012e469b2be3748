#pragma once

#include <QFont>
#include <QPrinter>
#include <QString>
#include <vector>

#include "platform/printer.h"

class QWidget;

namespace platform {

// The current printer (the default CUPS queue, or a file the user picks in
// the print dialog), drawn on with QPainter.
//
// A job's pages are kept until EndDoc and only then drawn on the printer:
// Qt cannot withdraw a job once its painter has begun (ending the painter
// always hands the pages to the queue or the file), so this is what lets
// Abort send nothing at all.
class QtPrinter : public PrintTarget {
 public:
  QtPrinter();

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
  struct Text {
    int x;
    int y;
    QString text;
    QFont font;
  };
  using Page = std::vector<Text>;

  void RequirePrinting() const;
  void DrawJob(const std::vector<Page>& pages);

  QPrinter printer_;
  QFont font_;
  bool printing_ = false;
  std::vector<Page> pages_;
};

}  // namespace platform
