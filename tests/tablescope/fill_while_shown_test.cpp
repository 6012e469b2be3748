// SPDX-License-Identifier: MIT
// A big table shows its first rows while the rest is read, the window
// answers meanwhile, and closing it stops the walk with every write whole
// and on the disk.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "dbf/dbf_table.h"
#include "ui/status_line.h"

namespace {
std::atomic<int> flushes = 0;
}  // namespace

// Takes the place of the C library's function in this test program, so the
// table layer's flushes can be counted.
extern "C" int fdatasync(int fd) {
  ++flushes;
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace tablescope_test {
namespace {

constexpr int kRecords = 100000;
constexpr int kHeadingRows = 2;

bool HasZeroWeight(int record) {
  return record % 10 == 0;
}

// Record r (1-based) has CAS number r; every tenth a zero weight, which the
// chemical view empties in the file as it reads it.
dbf_writer::TableSpec BigChemicalTable() {
  dbf_writer::TableSpec table{host_tables::ChemicalFields(), {}};
  table.records.reserve(kRecords);
  for (int r = 1; r <= kRecords; ++r) {
    const std::string cas = std::to_string(r);
    table.records.push_back(
        host_tables::RecordOf(table.fields, {{"CAS_NUM", cas},
                                             {"MOLEC_WGT", HasZeroWeight(r) ? "0.000" : "92.141"},
                                             {"CASE2_CHM", "F"},
                                             {"ADD_DATE", "19970314"}}));
  }
  return table;
}

void RunEventsUntil(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < give_up) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
}

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
}

// The zero weights emptied in the file, in record order.
std::vector<int> EmptiedWeights(const HostFolder& folder) {
  dbf::Table table((folder.Path() / "CHEMICAL.DBF").string());
  table.Open();
  std::vector<int> emptied;
  for (table.First(); !table.Eof(); table.Next()) {
    if (table.FieldByName("MOLEC_WGT").IsNull()) emptied.push_back(static_cast<int>(table.RecNo()));
  }
  return emptied;
}

TEST(FillWhileShown, TheFirstRowsShowAndCanBeCopiedWhileTheRestIsRead) {
  HostFolder folder;
  PinnedLocale english;
  folder.WriteTable("CHEMICAL.DBF", BigChemicalTable());
  Browser browser({"chemical"});
  tablescope::BrowseWindow& form = *browser.form;
  ui::StringGrid& grid = *form.ChemGrid;
  form.show();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);

  EXPECT_EQ(VisibleTabs(form), std::vector<std::string>{"Chemical File"}) << "at once";
  RunEventsUntil([&] { return grid.RowCount() > kHeadingRows + 100 || !form.Filling(); });
  ASSERT_TRUE(form.Filling()) << "the first rows show before the fill ends";
  EXPECT_EQ(grid.Cell(0, 1), "Number");
  EXPECT_EQ(grid.Cell(0, 2), "1");
  EXPECT_EQ(grid.Cell(0, 3), "2");
  const QString progress = form.status_line->text();
  EXPECT_TRUE(progress.startsWith("Reading CHEMICAL.DBF: ")) << progress.toStdString();
  EXPECT_TRUE(progress.endsWith(" of 100,000 records")) << progress.toStdString();

  grid.setFocus();
  grid.SetSelection({0, 2, 0, 3});
  Press(&grid, Qt::Key_Control, Qt::ControlModifier);
  Press(&grid, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("1 ")) << copied.toStdString();
  EXPECT_EQ(copied.count('\n'), 2) << copied.toStdString();

  WaitForFill(form);
  EXPECT_TRUE(browser.dialogs.errors.empty());
  EXPECT_EQ(grid.RowCount(), kRecords + kHeadingRows);
  EXPECT_EQ(grid.Cell(0, kRecords + 1), "100000");
  EXPECT_EQ(form.status_line->text(), "Record 1 of 100,000 \u00B7 CHEMICAL.DBF");
  Press(&grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(form.status_line->text(), "Record 100,000 of 100,000 \u00B7 CHEMICAL.DBF");
  EXPECT_EQ(EmptiedWeights(folder).size(), static_cast<std::size_t>(kRecords / 10));
}

// Closing mid-fill ends the walk between two records: each zero weight is
// emptied whole or not at all, those emptied lead in record order and are
// on the disk, and the next fill empties the rest.
TEST(FillWhileShown, ClosingMidFillStopsTheWalkWithItsWritesWholeAndSynced) {
  HostFolder folder;
  folder.WriteTable("CHEMICAL.DBF", BigChemicalTable());
  const std::string before = folder.Read("CHEMICAL.DBF");
  {
    Browser browser({"chemical"});
    browser.form->show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(browser.form.get(), &activate);
    RunEventsUntil([&] { return browser.form->ChemGrid->RowCount() > kHeadingRows + 100; });
    ASSERT_TRUE(browser.form->Filling());
    const int flushes_before = flushes;

    browser.form->close();

    EXPECT_FALSE(browser.form->Filling());
    EXPECT_GE(flushes, flushes_before + 1) << "what was written is on the disk";
    EXPECT_TRUE(browser.dialogs.errors.empty());
  }
  const std::vector<int> emptied = EmptiedWeights(folder);
  ASSERT_FALSE(emptied.empty());
  ASSERT_LT(emptied.size(), static_cast<std::size_t>(kRecords / 10)) << "the walk stopped";
  for (std::size_t i = 0; i < emptied.size(); ++i) {
    ASSERT_EQ(emptied[i], static_cast<int>(i + 1) * 10) << "emptied in order, none skipped";
  }
  dbf_writer::TableSpec expected = BigChemicalTable();
  const std::size_t weight =
      static_cast<std::size_t>(&FieldNamed(expected.fields, "MOLEC_WGT") - expected.fields.data());
  for (int record : emptied) {
    expected.records[static_cast<std::size_t>(record - 1)].values[weight].reset();
  }
  std::string on_disk = folder.Read("CHEMICAL.DBF");
  std::string whole = dbf_writer::TableBytes(expected);
  // The date of last update, which a write sets.
  on_disk.replace(1, 3, "___");
  whole.replace(1, 3, "___");
  EXPECT_TRUE(on_disk == whole) << "every field written is whole, and nothing else changed";

  Browser again({"chemical"});
  again.Activate();
  EXPECT_EQ(EmptiedWeights(folder).size(), static_cast<std::size_t>(kRecords / 10));
}

}  // namespace
}  // namespace tablescope_test
