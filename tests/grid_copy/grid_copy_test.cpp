// SPDX-License-Identifier: MIT
#include "grid_copy/grid_copy.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

namespace {

// QApplication keeps a reference to argc and the argv pointer for as long as it lives, so these
// have static storage instead of being locals of the setup.
int argc = 1;
char arg0[] = "grid_copy_tests";
char* argv[] = {arg0, nullptr};

using ui::GridRect;
using ui::StringGrid;

// Width counts characters, not bytes. The last case keeps two characters of three, which are three
// bytes because the first takes two; the accented word before it has four characters, so width 5
// adds one blank.
TEST(PadCell, CutsOrPadsToExactWidthInCharacters) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string expected;
  };
  const Case cases[] = {
      {"TRUE", 7, "TRUE   "},
      {"Case 2", 7, "Case 2 "},
      {"abcdef", 3, "abc"},
      {"abc", 3, "abc"},
      {"", 2, "  "},
      {"  lead", 8, "  lead  "},
      {"caf\xC3\xA9", 5, "caf\xC3\xA9 "},
      {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
  };
  for (const auto& c : cases) EXPECT_EQ(grid_copy::PadCell(c.text, c.width), c.expected) << c.text;
}

class GridCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A process may hold one QApplication, and widgets cannot be made before it. It is left alive
    // after the suite, so a later setup finds it and makes no second one.
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
  // A two-heading-row grid like the table views': a flag column whose
  // widest text is its heading.
  static void FillFlags(StringGrid& grid) {
    // Rows 0 and 1 are headings, so the data starts at row 2. Blocks and selections in these tests
    // give left column, top row, right column, bottom row: {1, 2, 1, 2} is the single cell "TRUE".
    grid.SetColCount(3);
    grid.SetFixedCols(0);
    grid.SetFixedRows(2);
    grid.SetRow(0, {"CAS", "Case 2", "Add"});
    grid.SetRow(1, {"Number", "Chem", "Name"});
    grid.SetRow(2, {"50-00-0", "TRUE", "jd"});
    grid.SetRow(3, {"108-88-3", "FALSE", "administrator"});
    grid.SetRowCount(4);
  }
};

TEST_F(GridCopyTest, ColumnsAreAsWideAsTheirLongestTextPlusOne) {
  StringGrid grid;
  FillFlags(grid);
  // The block holds just "TRUE", yet the width comes from the whole column: its heading "Case 2"
  // has 6 characters, plus one makes 7, so three blanks follow. In the next check "108-88-3" gives
  // 9 and "administrator" gives 14.
  EXPECT_EQ(grid_copy::BlockText(grid, {1, 2, 1, 2}), "TRUE   \n");
  EXPECT_EQ(grid_copy::BlockText(grid, {0, 2, 2, 3}),
            "50-00-0  TRUE   jd            \n"
            "108-88-3 FALSE  administrator \n");
}

// A sorted view is copied as it shows, with and without the headings; in
// the written order again the copy is what it always was.
TEST_F(GridCopyTest, ACopyFollowsTheOrderTheRowsShow) {
  StringGrid grid;
  FillFlags(grid);
  // This number has 9 characters, one more than "108-88-3", so the first column is now 10 wide,
  // also for the rows above it.
  grid.SetRow(4, {"7732-18-5", "TRUE", "host"});
  grid.SetRowCount(5);
  const std::string written = grid_copy::BlockText(grid, {0, 2, 2, 4});

  // The order counts from the first row under the headings: entry 2 shows written row 4 at row 2,
  // entry 0 shows written row 2 at row 3, and entry 1 shows written row 3 at row 4.
  grid.SetRowOrder({2, 0, 1}, 2, false);
  EXPECT_EQ(grid_copy::BlockText(grid, {0, 2, 2, 4}),
            "7732-18-5 TRUE   host          \n"
            "50-00-0   TRUE   jd            \n"
            "108-88-3  FALSE  administrator \n");
  // Row 3 is a place in the shown order, so it gives the "50-00-0" row, which was written at row
  // 2. The heading rows keep their own order.
  EXPECT_EQ(grid_copy::BlockTextWithHeadings(grid, {0, 3, 1, 3}),
            "CAS       Case 2 \n"
            "Number    Chem   \n"
            "50-00-0   TRUE   \n");

  grid.ClearRowOrder();
  EXPECT_EQ(grid_copy::BlockText(grid, {0, 2, 2, 4}), written);
}

TEST_F(GridCopyTest, HiddenColumnsAreCopiedWithTheirText) {
  StringGrid grid;
  FillFlags(grid);
  // A width of 0 hides the column on screen. The copy's widths come from the texts instead, so
  // "FALSE" is still padded to 7.
  grid.SetColWidth(1, 0);
  EXPECT_EQ(grid_copy::BlockText(grid, {0, 3, 2, 3}), "108-88-3 FALSE  administrator \n");
}

TEST_F(GridCopyTest, FixedColumnTextCountsForItsWidth) {
  StringGrid report;
  report.SetColCount(3);
  report.SetFixedRows(1);
  report.SetFixedCols(1);
  report.SetRow(0, {"Formulation", "Description", "CAS Number"});
  report.SetRow(1, {" PAINT-01", "Latex paint", "50-00-0"});
  report.SetRowCount(2);
  // The block starts right of the fixed column and below the heading row, but the heading "CAS
  // Number" still counts: 10 characters plus one pad "50-00-0" to 11. " PAINT-01" stays out
  // because column 0 is outside the block.
  EXPECT_EQ(grid_copy::BlockText(report, {1, 1, 2, 1}), "Latex paint 50-00-0    \n");
}

TEST_F(GridCopyTest, AccentedTextStillLinesUp) {
  StringGrid grid;
  grid.SetColCount(2);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetRow(0, {"caf\xC3\xA9", "x"});
  grid.SetRow(1, {"tea", "y"});
  grid.SetRowCount(2);
  // The accented word is 5 bytes but 4 characters, so the column is 5 wide: it gets one blank and
  // "tea" gets two. Counting bytes would shift the second column.
  EXPECT_EQ(grid_copy::BlockText(grid, {0, 0, 1, 1}), "caf\xC3\xA9 x \ntea  y \n");
}

// Key-down order decides the copy: only a C right after Control copies.
TEST_F(GridCopyTest, CopiesOnlyWhenCFollowsControl) {
  struct Step {
    int grid;  // 0 or 1
    Qt::Key key;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool copies;
    // Read only when copies is true; the cases that copy nothing leave it 0.
    int copied_grid;
  };
  // In the second case the last C comes after Right, so the count stays at one. Shift between
  // Control and C breaks the pair in the same way. Control and C may come from different grids,
  // because both report to one GridCopy, and the grid that got the C is copied.
  const Case cases[] = {
      {"control then C", {{0, Qt::Key_Control}, {0, Qt::Key_C}}, true, 0},
      {"control, C, C copies once",
       {{0, Qt::Key_Control}, {0, Qt::Key_C}, {0, Qt::Key_Right}, {0, Qt::Key_C}},
       true,
       0},
      {"control released, then C alone", {{0, Qt::Key_Control}, {0, Qt::Key_C}}, true, 0},
      {"control, shift, C", {{0, Qt::Key_Control}, {0, Qt::Key_Shift}, {0, Qt::Key_C}}, false, 0},
      {"control in one grid, C in the other", {{0, Qt::Key_Control}, {1, Qt::Key_C}}, true, 1},
      {"C alone", {{0, Qt::Key_C}}, false, 0},
  };
  for (const auto& c : cases) {
    QTextEdit rich_edit;
    rich_edit.setFont(QFont("Courier New"));
    // Made anew for each case, so a key remembered from one case cannot complete a pair in the
    // next.
    grid_copy::GridCopy copy(rich_edit);
    StringGrid grids[2];
    for (auto& grid : grids) {
      FillFlags(grid);
      // The capture of grid refers to the array element, not to the loop's own name for it, so the
      // handler stays valid after this loop ends.
      grid.on_key_down = [&](int key) { copy.CopyGridSelection(key, grid); };
    }
    // The two selections hold different texts, so the clipboard shows which grid was copied:
    // "TRUE" from the first, "administrator" from the second.
    grids[0].SetSelection({1, 2, 1, 2});
    grids[1].SetSelection({2, 3, 2, 3});
    // Set before the counter is connected, so that this change is not counted as a copy. The text
    // also shows when a case has left the clipboard alone.
    QApplication::clipboard()->setText("untouched");
    int copies = 0;
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [&] { ++copies; });
    for (const auto& step : c.steps) {
      // Real key events, sent one at a time without modifiers so the order
      // is exactly the one listed.
      QKeyEvent press(QEvent::KeyPress, step.key, Qt::NoModifier);
      QApplication::sendEvent(&grids[step.grid], &press);
    }
    // The lambda refers to copies, which ends with this iteration; left connected, it would write
    // to a dead variable at the next clipboard change. The null receiver drops every connection to
    // this signal, as a lambda has no receiver object to name.
    QObject::disconnect(QApplication::clipboard(), &QClipboard::dataChanged, nullptr, nullptr);
    const QString expected = c.copied_grid == 0 ? "TRUE   \n" : "administrator \n";
    if (c.copies) {
      EXPECT_EQ(copies, 1) << c.name;
      EXPECT_EQ(QApplication::clipboard()->text(), expected) << c.name;
      const QMimeData* data = QApplication::clipboard()->mimeData();
      ASSERT_NE(data, nullptr);
      EXPECT_TRUE(data->hasHtml()) << c.name;
      EXPECT_TRUE(data->html().contains("<table>")) << c.name;
    } else {
      EXPECT_EQ(copies, 0) << c.name;
      EXPECT_EQ(QApplication::clipboard()->text(), "untouched") << c.name;
    }
  }
}

// Each window remembers the keys of its own grids: Control in one window
// and C in another copies nothing, and a new window starts with no key.
TEST_F(GridCopyTest, EachWindowRemembersOnlyItsOwnGridsKeys) {
  QTextEdit first_scratch;
  QTextEdit second_scratch;
  grid_copy::GridCopy first(first_scratch);
  grid_copy::GridCopy second(second_scratch);
  StringGrid first_grid;
  StringGrid second_grid;
  FillFlags(first_grid);
  FillFlags(second_grid);
  first_grid.on_key_down = [&](int key) { first.CopyGridSelection(key, first_grid); };
  second_grid.on_key_down = [&](int key) { second.CopyGridSelection(key, second_grid); };
  EXPECT_EQ(first.LastGridKey(), 0);
  QApplication::clipboard()->setText("untouched");

  QTest::keyClick(&first_grid, Qt::Key_Control);
  QTest::keyClick(&second_grid, Qt::Key_C);
  // Handlers get the grid's own key codes, not Qt's: Control arrives as kControl. The 67 below is
  // the code of the letter C. The click also releases Control, and the remembered key outlasts
  // that.
  EXPECT_EQ(first.LastGridKey(), ui::vk::kControl);
  EXPECT_EQ(second.LastGridKey(), 67);
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");

  // It shares the first window's scratch editor yet starts at 0, so the key memory belongs to the
  // GridCopy and not to the editor.
  grid_copy::GridCopy fresh(first_scratch);
  EXPECT_EQ(fresh.LastGridKey(), 0);
}

// The cells of the first table of an HTML text, as a reader of the
// clipboard's HTML form (a spreadsheet) takes them.
std::vector<std::vector<std::string>> HtmlTableCells(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  std::vector<std::vector<std::string>> cells;
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    // The cast gives null for a frame that is not a table, and such frames are passed over. HTML
    // without a table therefore gives an empty result, which fails the comparison with the
    // expected cells.
    if (table == nullptr) continue;
    for (int row = 0; row < table->rows(); ++row) {
      cells.emplace_back();
      for (int col = 0; col < table->columns(); ++col) {
        QTextCursor cursor = table->cellAt(row, col).firstCursorPosition();
        // Moving the position while keeping the anchor selects from the cell's start to its end,
        // so selectedText gives the whole cell.
        cursor.setPosition(table->cellAt(row, col).lastPosition(), QTextCursor::KeepAnchor);
        cells.back().push_back(cursor.selectedText().toStdString());
      }
    }
    // Stops after the first table, so the rows of a second one would not be mixed in.
    break;
  }
  return cells;
}

// Pasted into a spreadsheet, the HTML form gives one cell per grid cell,
// blanks trimmed and markup characters kept as text; the plain text is the
// column-aligned block it always was.
TEST_F(GridCopyTest, HtmlFormIsATableOfTheBlocksCells) {
  StringGrid grid;
  grid.SetColCount(4);
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  grid.SetRow(0, {"CAS", "Name", "Weight", "Note"});
  grid.SetRow(1, {"50-00-0", "  R&D <b>mix</b>", "      30.0", ""});
  grid.SetRow(2, {"108-88-3", "caf\xC3\xA9 \"noir\"", "      92.1", "a  b"});
  grid.SetRow(3, {"7732-18-5", "water", "", "x"});
  grid.SetRowCount(4);
  grid.SetSelection({0, 1, 3, 3});
  QTextEdit rich_edit;
  grid_copy::GridCopy copy(rich_edit);
  grid.on_key_down = [&](int key) { copy.CopyGridSelection(key, grid); };
  // Control needs a press of its own: the copy goes by the key that came before, and the modifier
  // on the C event does not stand in for it.
  QTest::keyPress(&grid, Qt::Key_Control);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);

  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The plain text keeps the padding and the leading blanks of the weights, while the HTML cells
  // below lose them at both ends. The two blanks inside "a  b" stay.
  EXPECT_EQ(data->data("text/plain").toStdString(), grid_copy::BlockText(grid, {0, 1, 3, 3}));
  const std::vector<std::vector<std::string>> expected = {
      {"50-00-0", "R&D <b>mix</b>", "30.0", ""},
      {"108-88-3", "caf\xC3\xA9 \"noir\"", "92.1", "a  b"},
      {"7732-18-5", "water", "", "x"},
  };
  EXPECT_EQ(HtmlTableCells(data->html()), expected) << data->html().toStdString();
}

// Hostile cell texts reach the HTML form as text: markup and entities
// escaped, control characters (NUL, ESC, DEL, C1) written out as messages
// write them, so the form holds no control byte but its own line ends.
TEST_F(GridCopyTest, HtmlFormShowsHostileCellsAsTextWithoutControlBytes) {
  struct Case {
    std::string cell;
    std::string read_back;
  };
  // "&amp;" must read back as it was, which it does only if its ampersand is escaped once more.
  // The length 4 keeps both NULs, the last one included. C1 characters take two bytes in UTF-8 but
  // are written out as one code, and the long cell must arrive uncut.
  const Case cases[] = {
      {"<img src=/dev/zero>", "<img src=/dev/zero>"},
      {"<b>bold</b>", "<b>bold</b>"},
      {"&amp;", "&amp;"},
      {std::string("a\0b\0", 4), "a\\0b\\0"},
      {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
      {"C1 \xC2\x81 here", "C1 \\x81 here"},
      {std::string(1000, 'L'), std::string(1000, 'L')},
  };
  StringGrid grid;
  grid.SetColCount(1);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  int row = 0;
  for (const Case& c : cases) grid.SetRow(row++, {c.cell});
  grid.SetRowCount(row);
  // After the loop row is the number of cases, so the last one lies at row - 1.
  grid.SetSelection({0, 0, 0, row - 1});
  QTextEdit rich_edit;
  grid_copy::GridCopy copy(rich_edit);
  grid.on_key_down = [&](int key) { copy.CopyGridSelection(key, grid); };
  QTest::keyPress(&grid, Qt::Key_Control);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);

  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // Takes the bytes as they lie on the clipboard, so that no decoding can hide or change a control
  // byte before the check.
  const QByteArray html = data->data("text/html");
  for (const char byte : html) {
    // Without the cast, bytes of UTF-8 characters would be negative where char is signed and would
    // fail the comparison.
    EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n') << int(byte);
  }
  // Both bytes of this C1 character are above 0x20, so the loop cannot notice it and it needs its
  // own check.
  EXPECT_FALSE(html.contains("\xC2\x81"));
  std::vector<std::vector<std::string>> expected;
  for (const Case& c : cases) expected.push_back({c.read_back});
  EXPECT_EQ(HtmlTableCells(QString::fromUtf8(html)), expected) << html.toStdString();
}

// The block with the grid's heading rows over its columns, in the copy's
// widths; the copy without headings is unchanged by it.
TEST_F(GridCopyTest, CopyWithHeadingsPutsTheHeadingRowsOverTheBlocksColumns) {
  StringGrid grid;
  FillFlags(grid);
  struct Case {
    GridRect block;
    std::string with_headings;
  };
  const Case cases[] = {
      {{1, 2, 1, 2}, "Case 2 \nChem   \nTRUE   \n"},
      {{0, 3, 2, 3},
       "CAS      Case 2 Add           \n"
       "Number   Chem   Name          \n"
       "108-88-3 FALSE  administrator \n"},
      {{1, 2, 2, 3},
       "Case 2 Add           \n"
       "Chem   Name          \n"
       "TRUE   jd            \n"
       "FALSE  administrator \n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid_copy::BlockTextWithHeadings(grid, c.block), c.with_headings);
    const std::string plain = grid_copy::BlockText(grid, c.block);
    // The text with headings must end in the plain block. In the first case it has 24 characters
    // and the block 8, so the comparison starts at 16. A block longer than the headed text would
    // wrap the subtraction and make substr throw.
    EXPECT_EQ(c.with_headings.substr(c.with_headings.size() - plain.size()), plain);
  }

  // On the clipboard as text and as one HTML table, headings first; the
  // key memory is left as it was.
  grid.SetSelection({0, 2, 1, 3});
  QTextEdit rich_edit;
  grid_copy::GridCopy copy(rich_edit);
  // Called directly, with no key sent, so the remembered key must still be 0 afterwards. The plain
  // Copy that follows must not keep the headings.
  copy.CopyWithHeadings(grid);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data("text/plain").toStdString(),
            "CAS      Case 2 \nNumber   Chem   \n50-00-0  TRUE   \n108-88-3 FALSE  \n");
  const std::vector<std::vector<std::string>> expected = {
      {"CAS", "Case 2"}, {"Number", "Chem"}, {"50-00-0", "TRUE"}, {"108-88-3", "FALSE"}};
  EXPECT_EQ(HtmlTableCells(data->html()), expected);
  EXPECT_EQ(copy.LastGridKey(), 0);
  copy.Copy(grid);
  EXPECT_EQ(QApplication::clipboard()->mimeData()->data("text/plain").toStdString(),
            grid_copy::BlockText(grid, {0, 2, 1, 3}));
}

TEST_F(GridCopyTest, FocusStaysInTheGridAfterACopy) {
  // Declared before its children so that it is destroyed after them; they then detach themselves,
  // and the form does not delete objects that live on the stack.
  QWidget form;
  QTextEdit rich_edit(&form);
  StringGrid grid(&form);
  FillFlags(grid);
  grid_copy::GridCopy copy(rich_edit);
  grid.on_key_down = [&](int key) { copy.CopyGridSelection(key, grid); };
  form.show();
  grid.setFocus();
  // hasFocus is true only in the active window, so the form is shown and activated before the keys
  // are sent. The scratch editor sits in the same form, where taking the focus would take it from
  // the grid.
  QApplication::setActiveWindow(&form);
  QTest::keyPress(&grid, Qt::Key_Control);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(grid.hasFocus());
  EXPECT_FALSE(rich_edit.hasFocus());
}

}  // namespace
