// SPDX-License-Identifier: MIT
// A click on a heading sorts the view, never the rows as written: numbers
// by value, texts by the user's collation, empties and N/A last, ties in
// the written order; a second click reverses, a third shows the written
// order again.
#include "ui/grid_sort.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/heading_sort.h"
#include "ui/string_grid.h"
#include "ui/view_menu.h"
#include "work_folder.h"

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);

// The cells in the order SortOrder gives, each read as a cell's shown text
// (a number where it reads as one) or as text alone.
enum class ReadAs { kCell, kText };
std::vector<std::string> Sorted(const std::vector<std::string>& cells, bool descending,
                                const QLocale& locale = kGerman, ReadAs read = ReadAs::kCell) {
  ui::SortKeys keys;
  for (const std::string& cell : cells) {
    if (read == ReadAs::kCell) {
      keys.AddCell(cell);
    } else {
      keys.AddText(cell);
    }
  }
  std::vector<std::string> sorted;
  for (const std::uint32_t row : ui::SortOrder(keys, descending, locale)) {
    sorted.push_back(cells[row]);
  }
  return sorted;
}

TEST(SortOrder, OrdersNumbersTextsAndEmptiesAsASpreadsheetDoes) {
  struct Case {
    const char* what;
    std::vector<std::string> cells;
    std::vector<std::string> ascending;
    std::vector<std::string> descending;
  };
  const Case cases[] = {
      {"numbers by value, not as text",
       {"  10", "9", "1e3", "-2.5", "  0.125"},
       {"-2.5", "  0.125", "9", "  10", "1e3"},
       {"1e3", "  10", "9", "  0.125", "-2.5"}},
      {"negatives below zero, -0 and 0 one number, large and small",
       {"0", "-10", "-0", "3e300", "-2.5", "0.0", "-1e-300", "1e-300"},
       {"-10", "-2.5", "-1e-300", "0", "-0", "0.0", "1e-300", "3e300"},
       {"3e300", "1e-300", "0", "-0", "0.0", "-1e-300", "-2.5", "-10"}},
      {"ties keep the written order either way",
       {"2 b", "1", "2 a", "1"},
       {"1", "1", "2 a", "2 b"},
       {"2 b", "2 a", "1", "1"}},
      {"empties and N/A last either way, in written order",
       {"", "5", "       N/A", "3", "   "},
       {"3", "5", "", "       N/A", "   "},
       {"5", "3", "", "       N/A", "   "}},
      {"German collation: an umlaut sorts with its letter, case after letter",
       {"Zucker", "\xC3\x84pfel", "apfel", "Birne", "Apfel"},
       {"apfel", "Apfel", "\xC3\x84pfel", "Birne", "Zucker"},
       {"Zucker", "Birne", "\xC3\x84pfel", "Apfel", "apfel"}},
      {"numbers before texts, texts before empties",
       {"abc", "", "2", "1"},
       {"1", "2", "abc", ""},
       {"abc", "2", "1", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sorted(c.cells, false), c.ascending);
    EXPECT_EQ(Sorted(c.cells, true), c.descending);
  }
}

// Texts drawn from `alphabet` (UTF-8 characters), some behind a long
// shared prefix so that they differ only far into their keys, some
// repeated; the same texts on every run.
std::vector<std::string> TextsOf(const std::vector<std::string>& alphabet, std::size_t count) {
  std::mt19937 random(20261218);
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const std::vector<std::string> prefixes = {"", "", "Benzene, 1,2-dichloro-4-(methyl",
                                             "\xC3\x84thyl\xC3\xA4ther des "};
  std::vector<std::string> texts;
  while (texts.size() < count) {
    if (!texts.empty() && pick(8) == 0) {
      texts.push_back(texts[pick(texts.size())]);
      continue;
    }
    std::string text = prefixes[pick(prefixes.size())];
    for (std::size_t length = pick(9); length > 0; --length)
      text += alphabet[pick(alphabet.size())];
    texts.push_back(std::move(text));
  }
  return texts;
}

// The order QCollator gives `texts`, ties in their written order.
std::vector<std::string> CollatorOrder(std::vector<std::string> texts, const QLocale& locale,
                                       bool descending) {
  const QCollator collator(locale);
  std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
    const int compared = collator.compare(QString::fromStdString(a), QString::fromStdString(b));
    return descending ? compared > 0 : compared < 0;
  });
  return texts;
}

// Whatever way the keys are made, texts sort as QCollator compares them,
// in locales that tailor letters of ASCII (Danish "aa", Czech "ch") and
// those that do not; ties keep their written order.
TEST(SortOrder, SortsTextsAsTheLocalesCollatorComparesThem) {
  const std::vector<std::string> texts = {
      "abc",       "ABC", "Abc", "a-b",     "a b",     "ab",      "a.b",
      "a_b",       "10",  "9",   "1,2-Di",  "1,3-Di",  "aa",      "Aachen",
      "zz",        "ch",  "cz",  "h",       "Ch",      "x\ty",    "",
      "#1",        "(x)", "z~",  "Benzene", "benzene", "BENZENE", "Benzene, 1,2-dichloro-",
      "Benzene,1", "abc",
  };
  for (const char* name : {"de_DE", "en_US", "da_DK", "cs_CZ", "sv_SE"}) {
    SCOPED_TRACE(name);
    const QLocale locale(QString::fromLatin1(name));
    EXPECT_EQ(Sorted(texts, false, locale, ReadAs::kText), CollatorOrder(texts, locale, false));
  }
}

// Letters with accents and of both cases, ligatures, letters that some
// locales sort as their own (\xC3\xA5, \xC3\xB8, \xC4\x8D, \xC5\x82), pairs that some
// contract ("ch", "aa"), digits and punctuation; once more with marks
// written apart from their letters and characters that contract with a
// neighbour in every locale (L and a middle dot).
TEST(SortOrder, SortsAccentedTextsInEachOrderAsTheLocalesCollatorComparesThem) {
  const std::vector<std::string> letters = {
      "a",        "A",        "b",        "c",        "C",        "h",        "e",
      "E",        "o",        "s",        "S",        "z",        "Z",        " ",
      "-",        ",",        ".",        "'",        "(",        "0",        "1",
      "9",        "\xC3\xA4", "\xC3\x84", "\xC3\xB6", "\xC3\x96", "\xC3\xBC", "\xC3\x9F",
      "\xC3\xA9", "\xC3\xA8", "\xC3\xAA", "\xC3\xA0", "\xC3\xA7", "\xC3\xB1", "\xC3\xA5",
      "\xC3\x85", "\xC3\xA6", "\xC3\xB8", "\xC5\x93", "\xC4\x8D", "\xC5\x99", "\xC5\xA1",
      "\xC5\x82", "\xC4\xB1", "\xC4\xB0", "ch",       "aa",       "\xCE\xB1", "\xD0\x96"};
  std::vector<std::string> with_marks = letters;
  with_marks.insert(with_marks.end(), {"\xCC\x88", "\xCC\x81", "\xCC\x96", "L", "l", "\xC2\xB7"});
  // Each locale on a few hundred texts; two on thousands, which both cores
  // sort a side each of.
  struct Run {
    std::vector<const char*> locales;
    std::size_t texts;
  };
  const Run runs[] = {
      {{"de_DE", "en_US", "da_DK", "cs_CZ", "sv_SE", "fr_FR", "fr_CA", "es_ES", "pl_PL", "tr_TR"},
       600},
      {{"de_DE", "cs_CZ"}, 6000}};
  for (const Run& run : runs) {
    for (const std::vector<std::string>* alphabet :
         {&letters, static_cast<const std::vector<std::string>*>(&with_marks)}) {
      const std::vector<std::string> texts = TextsOf(*alphabet, run.texts);
      for (const char* name : run.locales) {
        SCOPED_TRACE(name);
        const QLocale locale(QString::fromLatin1(name));
        for (const bool descending : {false, true}) {
          SCOPED_TRACE(descending ? "descending" : "ascending");
          EXPECT_EQ(Sorted(texts, descending, locale, ReadAs::kText),
                    CollatorOrder(texts, locale, descending));
        }
      }
    }
  }
}

class GridSortTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::EnsureApplication(); }
  void SetUp() override {
    grid.SetColCount(3);
    grid.SetFixedRows(2);
    grid.SetFixedCols(0);
    grid.SetRow(0, {"Name", "Weight", "Note"});
    grid.SetRow(1, {"", "", ""});
    grid.SetRow(2, {"Zinc", "  65.4", "a"});
    grid.SetRow(3, {"\xC3\x84thanol", "  46.1", ""});
    grid.SetRow(4, {"Argon", "   N/A", "b"});
    grid.SetRow(5, {"Benzol", "  78.1", "c"});
    grid.SetRowCount(6);
    grid.resize(400, 300);
    QLocale::setDefault(kGerman);
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  std::vector<std::string> Column(int col) const {
    std::vector<std::string> cells;
    for (int row = 2; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
    return cells;
  }

  ui::StringGrid grid;
  ui::ScriptedDialogs dialogs;
};

TEST_F(GridSortTest, ClicksSortAscendingThenDescendingThenShowTheWrittenOrder) {
  ui::HeadingSort sort(grid, dialogs);
  const std::vector<std::string> written = Column(0);

  sort.Click(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Argon", "\xC3\x84thanol", "Benzol", "Zinc"}));
  EXPECT_EQ(grid.SortColumn(), 0);
  EXPECT_FALSE(grid.SortDescending());

  sort.Click(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Zinc", "Benzol", "\xC3\x84thanol", "Argon"}));
  EXPECT_TRUE(grid.SortDescending());

  sort.Click(0);
  EXPECT_EQ(Column(0), written);
  EXPECT_EQ(grid.SortColumn(), -1);

  // Another column starts ascending again; N/A stays last.
  sort.Click(0);
  sort.Click(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"  46.1", "  65.4", "  78.1", "   N/A"}));
  EXPECT_EQ(grid.SortColumn(), 1);
  EXPECT_TRUE(dialogs.errors.empty());
}

// What the user sees is what a copy, a find or an export reads; writes go
// to the rows as written, whatever the order shown.
TEST_F(GridSortTest, ReadsFollowTheViewAndWritesTheWrittenRows) {
  grid.SetRowOrder({3, 1, 0, 2}, 0, false);

  EXPECT_EQ(grid.Cell(0, 2), "Benzol");
  EXPECT_EQ(grid.RowCells(3)[0], "\xC3\x84thanol");
  ui::RowRoom room;
  EXPECT_EQ(grid.ReadRow(4, room)[0], "Zinc");
  EXPECT_EQ(grid.ReadWrittenRow(4, room)[0], "Argon");
  EXPECT_EQ(grid.WrittenRow(2), 5);
  EXPECT_EQ(grid.Cell(0, 0), "Name");  // the headings never move

  grid.SetCell(2, 2, "changed");  // row 2 as written: Zinc, shown third
  EXPECT_EQ(grid.Cell(2, 4), "changed");

  // A new row count shows the written order again.
  grid.SetRowCount(7);
  EXPECT_EQ(grid.SortColumn(), -1);
  EXPECT_EQ(grid.Cell(0, 2), "Zinc");
}

TEST_F(GridSortTest, TheCurrentCellStaysOnItsRow) {
  ui::HeadingSort sort(grid, dialogs);
  grid.SetSelection({0, 2, 1, 3});
  grid.selectionModel()->setCurrentIndex(grid.model()->index(3, 1),  // Benzol's weight
                                         QItemSelectionModel::NoUpdate);

  sort.Click(0);

  EXPECT_EQ(grid.currentIndex().row(), 2);
  EXPECT_EQ(grid.currentIndex().column(), 1);
  EXPECT_EQ(grid.Cell(0, grid.currentIndex().row() + 2), "Benzol");
  EXPECT_TRUE(grid.selectionModel()->selection().isEmpty());
}

// A press on a heading that is not at its edge sorts once released; one at
// the edge widens the column instead.
TEST_F(GridSortTest, AClickOnAHeadingSortsAndAPressAtItsEdgeDoesNot) {
  ui::HeadingSort sort(grid, dialogs);
  grid.show();
  QHeaderView* header = grid.horizontalHeader();
  const int middle = header->sectionViewportPosition(0) + header->sectionSize(0) / 2;
  const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;

  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.SortColumn(), -1);

  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(middle, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.SortColumn(), 0);
  EXPECT_EQ(grid.Cell(0, 2), "Argon");
}

TEST_F(GridSortTest, AClickWhileTheGridIsWrittenWaitsForIt) {
  ui::HeadingSort sort(grid, dialogs);
  sort.SetReady(false);

  sort.Click(0);
  EXPECT_TRUE(sort.Waiting());
  EXPECT_EQ(grid.SortColumn(), -1);
  EXPECT_EQ(grid.Cell(0, 2), "Zinc");

  sort.SetReady(true);
  EXPECT_FALSE(sort.Waiting());
  EXPECT_EQ(grid.SortColumn(), 0);
  EXPECT_EQ(grid.Cell(0, 2), "Argon");

  // Being written again shows the written order: the keys read no longer
  // stand for the rows.
  sort.SetReady(false);
  EXPECT_EQ(grid.SortColumn(), -1);
  EXPECT_EQ(grid.Cell(0, 2), "Zinc");
}

// The keyboard's way: Shift+F10 opens the grid's menu, whose entries sort
// by the current cell's column, either way, or show the written order.
TEST_F(GridSortTest, TheMenuSortsByTheCurrentCellsColumnFromTheKeyboard) {
  ui::HeadingSort sort(grid, dialogs);
  ui::ViewMenuActions actions;
  sort.AddMenuEntries(actions);
  ui::AddViewMenu(grid, actions);
  grid.show();
  grid.selectionModel()->setCurrentIndex(grid.model()->index(0, 1),  // Zinc's weight
                                         QItemSelectionModel::NoUpdate);
  const std::vector<std::string> written = Column(1);
  const auto choose = [&](const QString& caption) {
    QTest::keyClick(&grid, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = grid.findChild<QMenu*>(QStringLiteral("ViewMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text().section('\t', 0, 0) == caption) chosen = action;
    }
    ASSERT_NE(chosen, nullptr) << caption.toStdString();
    EXPECT_TRUE(chosen->isEnabled());
    chosen->trigger();
    menu->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  choose(ui::kSortDescendingCaption);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"  78.1", "  65.4", "  46.1", "   N/A"}));
  EXPECT_EQ(grid.SortColumn(), 1);
  EXPECT_TRUE(grid.SortDescending());

  choose(ui::kSortAscendingCaption);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"  46.1", "  65.4", "  78.1", "   N/A"}));
  EXPECT_FALSE(grid.SortDescending());

  choose(ui::kFileOrderCaption);
  EXPECT_EQ(Column(1), written);
  EXPECT_EQ(grid.SortColumn(), -1);

  // While the grid is written the entry waits, as a click does.
  sort.SetReady(false);
  choose(ui::kSortAscendingCaption);
  EXPECT_TRUE(sort.Waiting());
  EXPECT_EQ(grid.SortColumn(), -1);
  sort.SetReady(true);
  EXPECT_EQ(grid.SortColumn(), 1);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(GridSortTest, CancelLeavesTheViewAsItWas) {
  ui::HeadingSort sort(grid, dialogs);
  dialogs.progress_cancels.push_back(1);

  sort.Click(0);

  ASSERT_EQ(dialogs.progress_shown.size(), 1U);
  EXPECT_TRUE(dialogs.progress_shown[0].cancelled);
  EXPECT_EQ(grid.SortColumn(), -1);
  EXPECT_EQ(grid.Cell(0, 2), "Zinc");
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
