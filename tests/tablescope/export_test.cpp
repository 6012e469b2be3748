// SPDX-License-Identifier: MIT
// The menu's Export writes the table shown, or the block selected, as CSV of
// the values its file stores (not the cells' rounded text), in the order
// shown, off the window's thread; Cancel leaves the old file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <filesystem>
#include <string>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

using host_tables::NamedValues;

// The menu's Export entry of `grid`, chosen.
void ChooseExport(ui::StringGrid& grid) {
  const QPoint at = grid.visualRect(grid.currentIndex()).center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, grid.viewport()->mapToGlobal(at));
  QApplication::sendEvent(&grid, &event);
  auto* menu = grid.findChild<QMenu*>(QStringLiteral("ViewMenu"));
  ASSERT_NE(menu, nullptr);
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("Export"))) {
      EXPECT_TRUE(action->isEnabled());
      action->trigger();
    }
  }
  menu->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stored values the cells show otherwise: numbers rounded to three digits,
// dates in the user's order, the code page's letters, blanks.
TEST(TableExport, WritesTheStoredValuesOfEveryShownColumnUnderItsHeading) {
  HostFolder folder;
  PinnedLocale locale;
  dbf_writer::TableSpec table{host_tables::EnvironmentFields(), {}};
  const NamedValues records[] = {
      {{"ENVIRMT_ID", "E1"},
       {"ENVI_NAME", "Living room, \"big\""},
       {"INDR_VOLM", "1234.5"},
       {"AIR_X_RATE", "0.75"},
       {"ADD_NAME", "jd"},
       {"ADD_DATE", "19970314"},
       {"ADD_TIME", "10:00:00"}},
      {{"ENVIRMT_ID", "E2"},
       {"ENVI_NAME",
        "K\xFC"
        "che"},
       {"INDR_VOLM", "30.0"},
       {"AIR_X_RATE", "12.25"},
       {"REPL_FACTR", "-1.50"},
       {"ADD_DATE", "20240131"},
       {"MOD_NAME", "host"},
       {"MOD_DATE", "20240201"}},
  };
  for (const NamedValues& values : records) {
    table.records.push_back(host_tables::RecordOf(table.fields, values));
  }
  folder.WriteTable("ENVIRNMT.DBF", table);
  Browser browser({"environment"});
  browser.Activate();
  ASSERT_EQ(browser.form->EnvGrid->Cell(2, 2), "  1.23E+03");
  browser.dialogs.export_answers = {ui::ExportChoice{folder.Path() / "out.csv"}};

  ChooseExport(*browser.form->EnvGrid);

  EXPECT_TRUE(browser.dialogs.errors.empty());
  EXPECT_EQ(browser.dialogs.export_names_offered, (std::vector<QString>{"envirnmt.csv"}));
  EXPECT_EQ(folder.Read("out.csv"),
            "Environment ID,Environment Name,Indoor Volume,Air Exchange Rate,"
            "Replication Factor,Add Name,Add Date,Add Time,Mod Name,Mod Date,Mod Time\r\n"
            "E1,\"Living room, \"\"big\"\"\",1234.5,0.75,,jd,1997-03-14,10:00:00,,,\r\n"
            "E2,K\xC3\xBC"
            "che,30.0,12.25,-1.50,,2024-01-31,,host,2024-02-01,\r\n");
}

class ChemicalExport : public testing::Test {
 protected:
  ChemicalExport() {
    dbf_writer::TableSpec table{host_tables::ChemicalFields(), {}};
    const NamedValues records[] = {
        {{"CAS_NUM", "r1"}, {"CHEM_NAME", "Zinn"}, {"MOLEC_WGT", "106.167"}},
        {{"CAS_NUM", "r2"}, {"CHEM_NAME", "Argon"}, {"MOLEC_WGT", "105.900"}},
        {{"CAS_NUM", "r3"}, {"CHEM_NAME", "Benzol"}},
        {{"CAS_NUM", "r4"}, {"CHEM_NAME", "Anilin"}, {"MOLEC_WGT", "106.200"}},
    };
    for (NamedValues values : records) {
      values.push_back({"CASE2_CHM", "F"});
      values.push_back({"ADD_DATE", "19970314"});
      table.records.push_back(host_tables::RecordOf(table.fields, values));
    }
    folder_.WriteTable("CHEMICAL.DBF", table);
    browser_.Activate();
  }

  ui::StringGrid& Grid() { return *browser_.form->ChemGrid; }
  void ExportTo(const std::string& name) {
    browser_.dialogs.export_answers.push_back(ui::ExportChoice{folder_.Path() / name});
    ChooseExport(Grid());
  }

  HostFolder folder_;
  PinnedLocale locale_;
  Browser browser_{{"chemical"}};
};

// A sorted view is exported as it shows, a block as selected; the stored
// weights tell apart what the cells show alike.
TEST_F(ChemicalExport, FollowsTheOrderShownAndTheSelectedBlock) {
  Grid().on_heading_click(2);
  ASSERT_EQ(Grid().SortColumn(), 2);
  Grid().SetSelection({0, 2, 2, 4});

  ExportTo("block.csv");

  EXPECT_TRUE(browser_.dialogs.errors.empty());
  EXPECT_EQ(folder_.Read("block.csv"),
            "CAS Number,Chemical Name,Molecular Weight\r\n"
            "r2,Argon,105.900\r\n"
            "r1,Zinn,106.167\r\n"
            "r4,Anilin,106.200\r\n");
}

TEST_F(ChemicalExport, CancelLeavesTheOldFileAndNoOther) {
  folder_.Write("old.csv", "old bytes");
  browser_.dialogs.progress_cancels.push_back(2);

  ExportTo("old.csv");
  ExportTo("new.csv");

  ASSERT_GE(browser_.dialogs.progress_shown.size(), 1U);
  EXPECT_TRUE(browser_.dialogs.progress_shown[0].cancelled);
  EXPECT_TRUE(browser_.dialogs.errors.empty());
  EXPECT_EQ(folder_.Read("old.csv"), "old bytes");
  // The second export ran to its end; nothing else is left in the folder.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 3);  // CHEMICAL.DBF, old.csv, new.csv
}

TEST_F(ChemicalExport, NeverOntoTheTableShown) {
  const std::string before = folder_.Read("CHEMICAL.DBF");

  ExportTo("chemical.dbf");

  ASSERT_EQ(browser_.dialogs.errors.size(), 1U);
  EXPECT_EQ(folder_.Read("CHEMICAL.DBF"), before);
}

}  // namespace
}  // namespace tablescope_test
