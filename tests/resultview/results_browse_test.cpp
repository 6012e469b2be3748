// SPDX-License-Identifier: MIT
// Finding one's way in the results: the status line, the lists' copy and
// menu, zoom and export.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "results_folder.h"
#include "ui/status_line.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::NumberedLines;
using resultview_test::ResultsFolder;
using resultview_test::Viewer;

// The expected texts group digits with commas, as in "70,000", which depends on the default
// locale. It is fixed for each test here and set to the system's again afterwards, so that later
// tests do not inherit it.
class ResultsBrowse : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// Opens the view's menu as a right click on its first line does.
QMenu* OpenMenu(QAbstractScrollArea& view) {
  const QPoint at(5, 5);
  // A scroll area receives mouse and menu events on its viewport, so the position is in viewport
  // coordinates and the event is sent there.
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
  QApplication::sendEvent(view.viewport(), &event);
  // The result is null when no menu of that name was made, so callers assert on it before use.
  return view.findChild<QMenu*>(QStringLiteral("ViewMenu"));
}

// Matches by prefix, so "Export" finds "Export..." and a shortcut after a tab in the text does not
// get in the way. A caption has to be long enough to fit just the entry meant, since each match is
// triggered.
void Choose(QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text().startsWith(caption)) action->trigger();
  }
  menu.close();
  // Deletes at once what closing the menu put off with deleteLater(). Otherwise the next OpenMenu
  // could find the old menu under the same name.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ResultsBrowse, TheStatusLineNamesTheLineInTheFileWhicheverPageShowsIt) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), NumberedLines("line ", 70000), CrLf({"Summary", "total"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  // The designed window keeps its controls; the line is below them.
  EXPECT_EQ(form.size(), QSize(784, 461 + ui::StatusLine::kHeight));
  EXPECT_EQ(form.status_line->y(), 461);

  struct Case {
    QWidget* page;
    ui::LineList* list;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {form.Detailed, form.Details, 0,
       "Title line 1 of 2 \u00B7 This page holds lines 1 to 32,000"},
      {form.Detailed, form.Details, 2, "Line 1 of 70,000 \u00B7 This page holds lines 1 to 32,000"},
      {form.DetailedTab2, form.Details2, 5,
       "Line 32,006 of 70,000 \u00B7 This page holds lines 32,001 to 64,000"},
      {form.DetailedTab3, form.Details3, 11,
       "Line 64,012 of 70,000 \u00B7 This page holds lines 64,001 to 70,000"},
      {form.DetailedTab3, form.Details3, 6000,
       "End of the file, after line 70,000 \u00B7 This page holds lines 64,001 to 70,000"},
  };
  for (const Case& c : cases) {
    // The page is turned first, because the status line speaks for the page that is shown.
    form.Reports->setCurrentWidget(c.page);
    c.list->setCurrentIndex(c.list->model()->index(c.row, 0));
    EXPECT_EQ(form.status_line->text().toStdString(), c.text);
  }
  form.Reports->setCurrentWidget(form.summary_page);
  QTextCursor cursor = form.SummaryList->textCursor();
  cursor.movePosition(QTextCursor::Down);
  form.SummaryList->setTextCursor(cursor);
  EXPECT_EQ(form.status_line->text().toStdString(), "Line 2 of 2 \u00B7 The summary has 2 lines");
}

TEST_F(ResultsBrowse, ListsAndTheSummaryHaveTheMenuWithoutCopyWithHeadings) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"first", "second"}), CrLf({"Summary", "total"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  QApplication::setActiveWindow(&form);
  for (QAbstractScrollArea* view :
       std::initializer_list<QAbstractScrollArea*>{form.Details, form.SummaryList}) {
    // Each of the two views sits directly on its tab page, so its parent is the page to turn to.
    form.Reports->setCurrentWidget(view->parentWidget());
    QMenu* menu = OpenMenu(*view);
    ASSERT_NE(menu, nullptr);
    std::vector<QString> enabled;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator() && action->isEnabled()) {
        // Keeps the caption and drops the shortcut that may follow it after a tab.
        enabled.push_back(action->text().section('\t', 0, 0));
      }
    }
    // The whole list is compared, so a further enabled entry, such as a copy with headings, would
    // fail the test.
    EXPECT_EQ(enabled, (std::vector<QString>{"Copy", "Select all", "Find...", "Export..."}));
    Choose(*menu, "Select all");
    // Choosing an entry closed the first menu, so it is opened again for the second choice.
    menu = OpenMenu(*view);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, "Copy");
  }
  // The summary's whole text; before it the detail list's lines.
  EXPECT_EQ(QApplication::clipboard()->text(), "Summary\ntotal\n ");
  form.Reports->setCurrentWidget(form.Detailed);
  // A list's copy ends each row with a newline, the closing blank's row included, whereas the
  // summary's copy above stops at the blank itself.
  form.Details->selectAll();
  QTest::keyClick(form.Details, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "T1\nT2\nfirst\nsecond\n \n");
}

TEST_F(ResultsBrowse, ExportsTheWholeDetailedReportAndNeverOverAResultFile) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), NumberedLines("line ", 32001) + "x, \"y\"\r\n",
                     CrLf({"Summary", "total"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  const std::filesystem::path csv = folder.Path() / "details.csv";
  const std::filesystem::path text = folder.Path() / "summary-copy.txt";
  // One answer for each of the three exports below, in order. The third names a file that the
  // window itself is showing.
  viewer.dialogs.export_answers = {
      ui::ExportChoice{csv, ui::ExportFormat::kCsv},
      ui::ExportChoice{text, ui::ExportFormat::kText},
      ui::ExportChoice{folder.Path() / "dettitle.txt", ui::ExportFormat::kText}};
  form.Reports->setCurrentWidget(form.DetailedTab2);
  QMenu* menu = OpenMenu(*form.Details2);
  ASSERT_NE(menu, nullptr);
  Choose(*menu, "Export");
  const std::string written = folder.Read("details.csv");
  // Title lines without a number; the blank after the last line left out.
  const std::string first = "Line,Text\r\n,T1\r\n,T2\r\n1,line 1\r\n2,line 2\r\n";
  // The last line holds a comma and quotes, so its CSV field is put in quotes and the quotes
  // inside are doubled: x, "y" is written as "x, ""y""".
  const std::string last = "32000,line 32000\r\n32001,line 32001\r\n32002,\"x, \"\"y\"\"\"\r\n";
  // If the file were shorter than `last`, the subtraction below would wrap round to a huge offset
  // and substr would throw.
  ASSERT_GT(written.size(), first.size() + last.size());
  EXPECT_EQ(written.substr(0, first.size()), first);
  EXPECT_EQ(written.substr(written.size() - last.size()), last);

  form.Reports->setCurrentWidget(form.summary_page);
  menu = OpenMenu(*form.SummaryList);
  ASSERT_NE(menu, nullptr);
  Choose(*menu, "Export");
  // The text box separates lines with a bare LF, but the file gets CR LF, and the closing blank is
  // left out.
  EXPECT_EQ(folder.Read("summary-copy.txt"), "Summary\r\ntotal\r\n");

  // Read beforehand, to show that the refused export leaves the file's bytes as they were.
  const std::string title = folder.Read("dettitle.txt");
  menu = OpenMenu(*form.SummaryList);
  ASSERT_NE(menu, nullptr);
  Choose(*menu, "Export");
  // One error in all, so the two exports before this one raised none.
  ASSERT_EQ(viewer.dialogs.errors.size(), 1u);
  EXPECT_EQ(viewer.dialogs.errors[0].toStdString(),
            "dettitle.txt is one of the report files shown here; choose another name.");
  EXPECT_EQ(folder.Read("dettitle.txt"), title);
}

// One key pressed in one view changes the others too. The lists need not share a row height: the
// same step leaves Details at 15 and Details2 at 18.
TEST_F(ResultsBrowse, ZoomScalesEveryListAndTheSummary) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  QTest::keyClick(form.Details, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(form.Details->ItemHeight(), 15);
  EXPECT_EQ(form.Details2->ItemHeight(), 18);
  EXPECT_EQ(form.SummaryList->font().pixelSize(), 14);
  // The reset is pressed in the summary, not in the list where the zoom began, and still takes
  // Details from 15 back to 14.
  QTest::keyClick(form.SummaryList, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form.Details->ItemHeight(), 14);
  EXPECT_EQ(form.Details->font().pixelSize(), 11);
}

}  // namespace
