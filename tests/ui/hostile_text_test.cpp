// SPDX-License-Identifier: MIT
// Text from a file through every ui place that shows it: the tips of cut
// cells and the message boxes. The process runs under a memory limit, so
// a tip that loaded /dev/zero as an image would fail here instead of
// taking the machine's memory.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <string>

#include "ui/plain_text.h"
#include "ui/string_grid.h"

namespace {

struct Hostile {
  const char* name;
  std::string text;
  // The text as shown: control characters written out.
  QString shown;
};

std::vector<Hostile> HostileTexts() {
  const std::string long_text(1000, 'W');
  return {
      {"image", "<img src=/dev/zero>x", QStringLiteral("<img src=/dev/zero>x")},
      {"bold", "<b>bold</b> text", QStringLiteral("<b>bold</b> text")},
      {"entity", "&amp; &lt;b&gt;", QStringLiteral("&amp; &lt;b&gt;")},
      {"nul", std::string("before\0after", 12), QStringLiteral("before\\0after")},
      {"escape", "\x1B[31mred", QStringLiteral("\\x1B[31mred")},
      {"long", long_text, QString::fromStdString(long_text)},
  };
}

QString WithoutBreaks(QString text) {
  return text.remove(QChar(0x200B));
}

// What a rich text tip shows, as text.
QString TipAsShown(const QString& tip) {
  QTextDocument document;
  document.setHtml(tip);
  return WithoutBreaks(document.toPlainText());
}

QLabel* ShownTipLabel() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QTipLabel") && widget->isVisible()) return static_cast<QLabel*>(widget);
  }
  return nullptr;
}

// A cell its column cuts shows its whole text as a tip, as text and never
// as markup, whatever it holds; the tip fits the screen.
TEST(HostileText, ACutCellsTipShowsItAsTextInTheBodyAndTheFixedCells) {
  for (const Hostile& hostile : HostileTexts()) {
    ui::StringGrid grid;
    grid.SetColCount(3);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRowCount(3);
    for (int col = 0; col < 3; ++col) grid.SetColWidth(col, 30);
    grid.SetCell(1, 1, hostile.text);
    grid.SetCell(0, 2, hostile.text);
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    struct Place {
      QWidget* viewport;
      QPoint pos;
    };
    const Place places[] = {
        {grid.viewport(), grid.visualRect(grid.model()->index(0, 0)).center()},
        {grid.verticalHeader()->viewport(),
         {10, grid.verticalHeader()->sectionViewportPosition(1) + grid.DefaultRowHeight() / 2}},
    };
    for (const Place& place : places) {
      QToolTip::hideText();
      QHelpEvent help(QEvent::ToolTip, place.pos, place.viewport->mapToGlobal(place.pos));
      QApplication::sendEvent(place.viewport, &help);
      EXPECT_EQ(TipAsShown(QToolTip::text()), hostile.shown) << hostile.name;
      QLabel* label = ShownTipLabel();
      ASSERT_NE(label, nullptr) << hostile.name;
      EXPECT_LE(label->width(), label->screen()->geometry().width()) << hostile.name;
    }
    QToolTip::hideText();
  }
}

// Message boxes show their text as plain text, a file's control bytes
// written out, the message's own line feeds kept, and a long name wrapped
// inside the box.
TEST(HostileText, AMessageBoxShowsItAsPlainTextInsideTheBox) {
  for (const Hostile& hostile : HostileTexts()) {
    const QString text = QStringLiteral("Cannot read ") + QString::fromStdString(hostile.text) +
                         QStringLiteral(".\nNothing was changed.");
    const auto box =
        ui::PlainMessageBox(QMessageBox::Critical, QStringLiteral("tablescope"), text, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText) << hostile.name;
    EXPECT_EQ(WithoutBreaks(box->text()), QStringLiteral("Cannot read ") + hostile.shown +
                                              QStringLiteral(".\nNothing was changed."))
        << hostile.name;
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->geometry().right(), box->width()) << hostile.name;
    // Tall enough for the whole text at the width it was given.
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << hostile.name;
    EXPECT_LE(box->width(), box->screen()->geometry().width()) << hostile.name;
  }
}

// A 245-byte file name, as the save's sentence names it, wraps in its box.
TEST(HostileText, ALongFileNameWrapsInItsMessageBox) {
  const QString name = QStringLiteral("/home/user/") + QString(245, QLatin1Char('n'));
  const auto box = ui::PlainMessageBox(
      QMessageBox::Critical, QStringLiteral("scoreview"),
      QStringLiteral("Cannot save ") + name + QStringLiteral(": the folder is full."), nullptr);
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  EXPECT_LT(box->width(), label->fontMetrics().horizontalAdvance(name));
  EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
}

}  // namespace

int main(int argc, char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
  // Far more than the widgets need, far less than /dev/zero as an image.
  const rlimit limit{4ull << 30, 4ull << 30};
  setrlimit(RLIMIT_AS, &limit);
#endif
  // Listing the tests at build time runs this without a display too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
