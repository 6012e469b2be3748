// SPDX-License-Identifier: MIT
// Finding one's way in the report: the status line, copy with headings,
// select all, the right-click menu, zoom and export.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include "grid_copy/grid_copy.h"
#include "report_folder.h"
#include "ui/status_line.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LineWith;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

// Drives a shown report window with key presses and right-click menus, then reads back what the
// user would get: status text, clipboard, exported files and grid sizes. Each test starts from
// three detail records and two summary records, already loaded by SetUp. File choices come from
// answers queued on the scripted dialogs. This helper lays out one detail line, with its four
// fields at character positions 2, 19, 50 and 125.
std::string Record(std::string_view formulation, std::string_view description, std::string_view cas,
                   std::string_view score) {
  return LineWith({{2, formulation}, {19, description}, {50, cas}, {125, score}});
}

class ReportBrowse : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default locale is shared by the whole process, so it is fixed here and TearDown sets the
    // system's again for whatever runs next.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Lines h1 to h3 come before the records and are not counted with them; the summary's two
    // records follow a title, two blank lines, the heading line and another blank.
    folder.WriteReports(CrLf({"Title", "Heading"}),
                        CrLf({"h1", "h2", "h3", Record("PAINT-01", "Toluene", "108-88-3", "12.5"),
                              Record("PAINT-02", "Formaldehyde, 37%", "50-00-0", "3"),
                              Record("PAINT-03", "Water", "7732-18-5", "0")}),
                        CrLf({"Summary", "", "", LineWith({{1, "Product"}, {14, "Name"}}), "",
                              LineWith({{1, "PAINT-01"}, {14, "Latex paint"}}),
                              LineWith({{1, "PAINT-02"}, {14, "Primer"}})}));
    loaded.form->show();
    QApplication::setActiveWindow(loaded.form.get());
    loaded.Activate();
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  scoreview::ReportWindow& form() { return *loaded.form; }
  QString Status() { return form().status_line->text(); }

  // Stays ahead of loaded: members are built in order and destroyed in reverse, so the folder is
  // in place before the form exists and until it is gone.
  ReportFolder folder;
  LoadedForm loaded;
};

TEST_F(ReportBrowse, TheStatusLineCountsTheRecordsOfEachGridAndFollowsTheUser) {
  ASSERT_NE(form().status_line, nullptr);
  // Below the designed window, which keeps its controls where they were.
  EXPECT_EQ(form().size(), QSize(769, 566 + ui::StatusLine::kHeight));
  EXPECT_EQ(form().Summary->geometry(), QRect(20, 288, 725, 205));
  EXPECT_EQ(form().status_line->y(), 566);
  // The grid the user is in gives its position, the other just its total; the form opens in the
  // report, so only that part says 1 of 3.
  EXPECT_EQ(Status(), "Report: record 1 of 3 \u00B7 Summary: 2 records");
  QTest::keyClick(form().Report, Qt::Key_Down);
  EXPECT_EQ(Status(), "Report: record 2 of 3 \u00B7 Summary: 2 records");
  // Shift+Down keeps record 2 as the anchor and extends the selection to 3, which turns the
  // position into a range.
  QTest::keyClick(form().Report, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Status(), "Report: records 2 to 3 of 3 \u00B7 Summary: 2 records");
  form().Summary->setFocus();
  form().Summary->setCurrentIndex(form().Summary->model()->index(1, 1));
  EXPECT_EQ(Status(), "Report: 3 records \u00B7 Summary: record 2 of 2");
}

TEST_F(ReportBrowse, ControlShiftCCopiesTheBlockWithItsHeadingAndControlAAll) {
  ui::StringGrid& report = *form().Report;
  report.setFocus();
  // The numbers are left, top, right and bottom, with row 0 as the heading row: column 2 of the
  // first two records, whose heading is the ten characters compared below.
  report.SetSelection({2, 1, 2, 2});
  QTest::keyClick(&report, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            grid_copy::BlockTextWithHeadings(report, {2, 1, 2, 2}));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString().substr(0, 10), "CAS Number");
  // The key before the C was Shift: a C alone now copies nothing.
  QApplication::clipboard()->clear();
  QTest::keyClick(&report, Qt::Key_C);
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

  QTest::keyClick(&report, Qt::Key_A, Qt::ControlModifier);
  // Column 0 is fixed and row 0 holds the headings, so selecting all starts at 1, 1 and ends at
  // row 3, the last record.
  EXPECT_EQ(report.Selection(), (ui::GridRect{1, 1, report.ColCount() - 1, 3}));
  // The plain copy is what it always was.
  QTest::keyClick(&report, Qt::Key_Control);
  QTest::keyClick(&report, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            grid_copy::BlockText(report, {1, 1, report.ColCount() - 1, 3}));
}

TEST_F(ReportBrowse, EachGridHasTheMenuAndItsEntriesWork) {
  for (ui::StringGrid* grid : {form().Report, form().Summary}) {
    const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
    // visualRect answers in viewport coordinates, so the event goes to the viewport and not to the
    // grid itself.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    auto* menu = grid->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    ASSERT_NE(menu, nullptr);
    std::vector<QString> enabled;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator() && action->isEnabled()) enabled.push_back(action->text());
    }
    EXPECT_EQ(enabled.size(), 8u);
    for (QAction* action : menu->actions()) {
      if (action->text().startsWith("Copy with headings")) action->trigger();
    }
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              grid_copy::BlockTextWithHeadings(*grid, grid->Selection()));
    for (QAction* action : menu->actions()) {
      if (action->text().startsWith("Find")) action->trigger();
    }
    EXPECT_TRUE(form().SearchBar->isVisible());
    // Above the status line, which stays readable.
    EXPECT_LT(form().SearchBar->geometry().bottom(), form().status_line->y());
    form().SearchBar->Close();
    menu->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(ReportBrowse, ExportsAGridAsCsvOrTextAndNeverOverAReportFile) {
  const std::filesystem::path csv = folder.Path() / "out.csv";
  const std::filesystem::path text = folder.Path() / "out.txt";
  // One answer per export, in order: the CSV for the report, the text file for the summary, then
  // the summary's own source file, which must be refused.
  loaded.dialogs.export_answers = {
      ui::ExportChoice{csv, ui::ExportFormat::kCsv},
      ui::ExportChoice{text, ui::ExportFormat::kText},
      ui::ExportChoice{folder.Path() / "summary.txt", ui::ExportFormat::kText}};
  const auto export_grid = [&](ui::StringGrid* grid) {
    const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    auto* menu = grid->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (action->text().startsWith("Export")) action->trigger();
    }
    menu->close();
    // Flushes deferred deletions at once: the summary is exported twice, and a closed menu still
    // alive would be found again under the same name.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  export_grid(form().Report);
  // Formaldehyde, 37% is quoted because of its comma, and the columns with no data, Weight
  // Fraction and Source, leave adjoining commas.
  EXPECT_EQ(folder.Read("out.csv"),
            "Formulation,Description,CAS Number,Weight Fraction,Source,Haz Score\r\n"
            "PAINT-01,Toluene,108-88-3,,,12.5\r\n"
            "PAINT-02,\"Formaldehyde, 37%\",50-00-0,,,3\r\n"
            "PAINT-03,Water,7732-18-5,,,0\r\n");
  // The summary's records only, not its empty rows.
  export_grid(form().Summary);
  const std::string summary = folder.Read("out.txt");
  // Three line ends: the heading line and the two records.
  EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 3) << summary;
  EXPECT_EQ(summary.substr(0, 7), "Product");
  EXPECT_NE(summary.find("Primer"), std::string::npos);

  const std::string before = folder.Read("summary.txt");
  export_grid(form().Summary);
  // One error in all shows that the first two exports passed without any.
  ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
  EXPECT_EQ(loaded.dialogs.errors[0].toStdString(),
            "summary.txt is one of the report files shown here; choose another name.");
  EXPECT_EQ(folder.Read("summary.txt"), before);
  EXPECT_EQ(
      loaded.dialogs.export_names_offered,
      (std::vector<QString>{"hazard-report.csv", "hazard-summary.csv", "hazard-summary.csv"}));
}

TEST_F(ReportBrowse, ZoomScalesBothGridsAndZeroGivesTheDesignBack) {
  const int pixels = form().Report->font().pixelSize();
  QTest::keyClick(form().Summary, Qt::Key_Equal, Qt::ControlModifier);
  QTest::keyClick(form().Summary, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(form().zoom.Level(), 2);
  EXPECT_GT(form().Report->font().pixelSize(), pixels);
  // The keys went to the summary, yet the report's font grew too: the level is shared. Two steps
  // take the row height from 24 to 29.
  EXPECT_EQ(form().Summary->DefaultRowHeight(), 29);
  QTest::keyClick(form().Report, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form().Report->font().pixelSize(), pixels);
  EXPECT_EQ(form().Summary->DefaultRowHeight(), 24);
  EXPECT_EQ(form().Report->ColWidth(1), 184);
}

}  // namespace
