// SPDX-License-Identifier: MIT
// Any bytes as the table of one of tablescope's seven views, filled through
// the view's own fill into a grid that still holds an earlier fill, then the
// whole grid copied with Control then C. The table is read in blocks of a
// few records so that small inputs cross many block ends, and the user's
// locale varies, since dates and numbers are written in it. The view is the
// one whose table the input's field names belong to, so that mutants of an
// example table stay with their view.
//
// The chemical view empties zero weights and pressures in its file as it
// reads: no other byte of the file may change.
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMimeData>
#include <QTextEdit>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_layout.h"
#include "dbf/dbf_table.h"
#include "files/error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_choices.h"
#include "fuzz/fuzz_scratch.h"
#include "grid_copy/grid_copy.h"
#include "tablescope/chemical_view.h"
#include "tablescope/environment_view.h"
#include "tablescope/fill_grid.h"
#include "tablescope/material_view.h"
#include "tablescope/people_view.h"
#include "tablescope/prod_chm_view.h"
#include "tablescope/prod_evt_view.h"
#include "tablescope/prod_for_view.h"
#include "ui/string_grid.h"

namespace {

using fuzz::Check;
using fuzz::Choices;

constexpr int kHeadingRows = 2;
// What the grid holds before a fill, in every cell: no fill writes it.
constexpr const char* kStaleText = "stale";
constexpr int kControlKey = ui::vk::kControl;
constexpr int kCKey = 67;

struct ViewUnderTest {
  const char* file;
  // A field name that only this view's table has.
  const char* field_mark;
  std::vector<std::string> top_headings;
  std::vector<std::string> bottom_headings;
  std::function<void(dbf::Table&, ui::StringGrid&)> fill;
  bool writes_back = false;
};

template <typename Record>
ViewUnderTest PlainView(const char* file, const char* field_mark,
                        const tablescope::TableView<Record>& view) {
  ViewUnderTest made{file, field_mark, {}, {}, [&view](dbf::Table& table, ui::StringGrid& grid) {
                       Record row;
                       tablescope::FillGrid(table, grid, row, view);
                     }};
  for (const tablescope::Column<Record>& column : view.columns) {
    made.top_headings.emplace_back(column.heading0);
    made.bottom_headings.emplace_back(column.heading1);
  }
  for (const char* top : {"Add", "Add", "Add", "Mod", "Mod", "Mod"}) {
    made.top_headings.emplace_back(top);
  }
  for (const char* bottom : {"Name", "Date", "Time", "Name", "Date", "Time"}) {
    made.bottom_headings.emplace_back(bottom);
  }
  return made;
}

const std::vector<ViewUnderTest>& Views() {
  static const std::vector<ViewUnderTest> views = [] {
    ViewUnderTest chemical = PlainView("CHEMICAL.DBF", "CHEM_NAME", tablescope::kChemicalView);
    chemical.fill = [](dbf::Table& table, ui::StringGrid& grid) {
      tablescope::chemical_record row;
      tablescope::FillChemicalGrid(table, grid, row);
    };
    chemical.writes_back = true;
    return std::vector<ViewUnderTest>{
        chemical,
        PlainView("ENVIRNMT.DBF", "INDR_VOLM", tablescope::kEnvironmentView),
        PlainView("MAT_EVT.DBF", "AMT_PRES", tablescope::kMaterialView),
        PlainView("PEOP_EVT.DBF", "POP_ID", tablescope::kPeopleView),
        PlainView("PROD_CHM.DBF", "WGT_FRCTN", tablescope::kProdChmView),
        PlainView("PROD_EVT.DBF", "QTY_USED", tablescope::kProdEvtView),
        PlainView("PROD_FOR.DBF", "ENVI1", tablescope::kProdForView),
    };
  }();
  return views;
}

const ViewUnderTest& ViewFor(std::string_view bytes, Choices& choose) {
  const std::string_view head = bytes.substr(0, dbf::kDbfMaxHeaderLength);
  for (const ViewUnderTest& view : Views()) {
    if (head.find(view.field_mark) != std::string_view::npos) return view;
  }
  return Views()[choose.Below(Views().size())];
}

QLocale LocaleFor(Choices& choose) {
  // A point and month first; a comma and day first; the C locale; and
  // figures and a decimal separator outside ASCII.
  const QLocale locales[] = {
      QLocale(QLocale::English, QLocale::UnitedStates),
      QLocale(QLocale::German, QLocale::Germany),
      QLocale::c(),
      QLocale(QLocale::Arabic, QLocale::Egypt),
  };
  return locales[choose.Below(std::size(locales))];
}

bool RowHolds(const ui::StringGrid& grid, int row, const std::vector<std::string>& texts) {
  return std::ranges::equal(grid.RowCells(row), texts);
}

// What the grid shows, its rows and their cells, each text after its length,
// in one string: the checks compare it whole, and thousands of small strings
// would cost more than the fill they check.
std::string Shown(const ui::StringGrid& grid) {
  std::string shown;
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (const std::string_view cell : grid.RowCells(row)) {
      shown.append(std::to_string(cell.size())).append(1, ':').append(cell);
    }
    shown.append(1, '\n');
  }
  return shown;
}

// The view's grid, set up as the window sets it up, holding an earlier fill
// of `stale_rows` records in texts that no fill writes, headings included.
// Each view keeps one grid from input to input, as the window keeps it from
// fill to fill; making a grid costs more than most inputs' fills.
ui::StringGrid& GridOfEarlierFill(const ViewUnderTest& view, int stale_rows) {
  // Never destroyed, as the application is not.
  static std::map<const ViewUnderTest*, ui::StringGrid*> grids;
  ui::StringGrid*& grid = grids[&view];
  const int columns = static_cast<int>(view.top_headings.size());
  if (grid == nullptr) {
    grid = new ui::StringGrid;
    grid->SetColCount(columns);
    grid->SetFixedRows(kHeadingRows);
    grid->SetFixedCols(0);
  }
  const std::vector<std::string> stale(static_cast<std::size_t>(columns), kStaleText);
  for (int row = 0; row < kHeadingRows + stale_rows; ++row) grid->SetRow(row, stale);
  grid->SetRowCount(kHeadingRows + stale_rows);
  return *grid;
}

// Records a walk of the whole file passes, counted by the table layer with
// its usual blocks; when the walk stops, the records passed before.
long RecordsInTable(const char* file, bool& complete) {
  long records = 0;
  complete = false;
  try {
    dbf::Table table(file);
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) ++records;
    complete = true;
  } catch (const files::Error&) {
  }
  return records;
}

// `before` is what the grid showed before the fill; `stale` says that its
// rows are texts no fill writes.
void CheckFilledGrid(const ViewUnderTest& view, const ui::StringGrid& grid, bool filled,
                     const std::string& before, bool stale) {
  const bool headings_written = grid.RowCount() >= kHeadingRows &&
                                RowHolds(grid, 0, view.top_headings) &&
                                RowHolds(grid, 1, view.bottom_headings);
  Check(filled ? headings_written : headings_written || Shown(grid) == before,
        "a fill writes its two heading rows, or stops before it writes anything");
  if (!headings_written) return;
  const std::vector<std::string> stale_row(view.top_headings.size(), kStaleText);
  for (int row = kHeadingRows; row < grid.RowCount(); ++row) {
    Check(grid.RowCells(row).size() == view.top_headings.size(),
          "every row has a cell in every column");
    Check(!stale || !RowHolds(grid, row, stale_row), "no row of the earlier fill stays in view");
  }
  bool complete = false;
  const long records = RecordsInTable(view.file, complete);
  const long rows = grid.RowCount() - kHeadingRows;
  Check(!filled || complete, "a table a fill read whole can be walked whole");
  Check(filled ? rows == records : rows <= records,
        "the grid shows one row per record read, and no more");
}

// The fill as the chemical view leaves the file: zero weights and pressures
// emptied, whole fields at a time, and the header's date of last update.
void CheckOnlyZeroFieldsEmptied(std::string_view before, std::string_view after) {
  Check(after.size() == before.size(), "emptying fields keeps the file's size");
  if (after == before) return;
  const char last_byte = before.empty() ? '\0' : before.back();
  dbf::DbfLayout layout;
  try {
    layout = dbf::CheckDbfHeader(before.substr(0, dbf::kDbfMaxHeaderLength), before.size(),
                                 last_byte, "CHEMICAL.DBF");
  } catch (const files::Error&) {
    Check(false, "a table whose header is refused is never written");
  }
  std::vector<char> may_change(before.size(), 0);
  for (std::size_t at = 1; at <= 3; ++at) may_change[at] = 1;
  std::vector<dbf::DbfField> emptied;
  for (const dbf::DbfField& field : layout.fields) {
    if (dbf::EqualsIgnoringCase(field.name, "MOLEC_WGT") ||
        dbf::EqualsIgnoringCase(field.name, "VAPOR_PRSS")) {
      emptied.push_back(field);
    }
  }
  for (std::uint32_t record = 0; record < layout.record_count; ++record) {
    const std::size_t start = layout.header_length + std::size_t{record} * layout.record_length;
    for (const dbf::DbfField& field : emptied) {
      const std::string_view old_field = before.substr(start + field.offset, field.width);
      const std::string_view new_field = after.substr(start + field.offset, field.width);
      if (new_field == old_field) continue;
      Check(new_field.find_first_not_of(' ') == std::string_view::npos,
            "a field is emptied whole, to blanks");
      // Whatever the notation, a zero has no other figure before its exponent.
      const std::string_view mantissa = old_field.substr(0, old_field.find_first_of("eE"));
      Check(mantissa.find_first_of("123456789") == std::string_view::npos,
            "only a field that held zero is emptied");
      for (std::size_t at = 0; at < field.width; ++at) may_change[start + field.offset + at] = 1;
    }
  }
  for (std::size_t at = 0; at < before.size(); ++at) {
    Check(may_change[at] || after[at] == before[at], "emptying fields changes no other byte");
  }
}

// Characters of UTF-8 text: every byte but the continuation bytes.
std::size_t CharsOf(std::string_view utf8) {
  std::size_t chars = 0;
  for (const char c : utf8) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return chars;
}

// Bytes of the first `chars` characters of `utf8`.
std::size_t BytesOfChars(std::string_view utf8, std::size_t chars) {
  std::size_t at = 0;
  while (at < utf8.size() && chars > 0) {
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    --chars;
  }
  return at;
}

// Control then C on the whole grid: the clipboard holds one line per row
// selected, each cell whole in a column one wider than its longest text in
// the grid, and an HTML table of the same rows and columns.
void CheckCopyOfWholeGrid(ui::StringGrid& grid, QTextEdit& scratch_editor) {
  if (grid.RowCount() > kHeadingRows) {
    grid.SetSelection({0, kHeadingRows, grid.ColCount() - 1, grid.RowCount() - 1});
  }
  const ui::GridRect block = grid.Selection();
  grid_copy::GridCopy copy(scratch_editor);
  copy.CopyGridSelection(kControlKey, grid);
  copy.CopyGridSelection(kCKey, grid);

  std::vector<std::size_t> widths(static_cast<std::size_t>(grid.ColCount()), 1);
  for (int row = 0; row < grid.RowCount(); ++row) {
    const std::span<const std::string_view> cells = grid.RowCells(row);
    for (std::size_t col = 0; col < cells.size() && col < widths.size(); ++col) {
      widths[col] = std::max(widths[col], CharsOf(cells[col]) + 1);
    }
  }
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  Check(copied != nullptr, "a copy reaches the clipboard");
  const QByteArray plain = copied->data(QStringLiteral("text/plain"));
  std::string_view text(plain.constData(), static_cast<std::size_t>(plain.size()));
  for (int row = block.top; row <= block.bottom; ++row) {
    const std::span<const std::string_view> cells = grid.RowCells(row);
    for (int col = block.left; col <= block.right; ++col) {
      const std::size_t at = static_cast<std::size_t>(col);
      const std::string_view cell = at < cells.size() ? cells[at] : std::string_view();
      const std::size_t bytes = BytesOfChars(text, widths[at]);
      const std::string_view copied_cell = text.substr(0, bytes);
      Check(CharsOf(copied_cell) == widths[at], "a column is as wide as its longest text plus one");
      Check(copied_cell.substr(0, cell.size()) == cell &&
                copied_cell.find_first_not_of(' ', cell.size()) == std::string_view::npos,
            "a cell is copied whole, padded with blanks");
      text.remove_prefix(bytes);
    }
    Check(!text.empty() && text.front() == '\n', "every row copied ends its line");
    text.remove_prefix(1);
  }
  Check(text.empty(), "the copy holds one line per row selected");

  const QByteArray html = copied->data(QStringLiteral("text/html"));
  const std::size_t rows = static_cast<std::size_t>(block.bottom - block.top + 1);
  const std::size_t columns = static_cast<std::size_t>(block.right - block.left + 1);
  Check(static_cast<std::size_t>(html.count("<tr>")) == rows &&
            static_cast<std::size_t>(html.count("<td>")) == rows * columns,
        "the HTML copy has a row per row selected and a cell per cell");
}

// Fills `grid` through `table` from the file the host wrote as `on_disk`,
// and checks what the fill leaves in the grid and in the file. Returns
// whether the fill went through.
bool FillAndCheck(const ViewUnderTest& view, dbf::Table& table, ui::StringGrid& grid,
                  std::string_view on_disk, bool grid_stale) {
  const std::string before = Shown(grid);
  bool filled = false;
  try {
    view.fill(table, grid);
    filled = true;
  } catch (const files::Error&) {
    // The usual way a table the view cannot show is reported.
  }
  if (view.writes_back) {
    CheckOnlyZeroFieldsEmptied(on_disk, fuzz::ReadBytes(view.file));
  } else {
    Check(fuzz::ReadBytes(view.file) == on_disk, "only the chemical view writes its table");
  }
  CheckFilledGrid(view, grid, filled, before, grid_stale);
  return filled;
}

// `file` with only its first records kept, as a host leaves a table after
// removing records from its end; `file` as it is when its header is refused.
std::string WithRecordsCut(const std::string& file, Choices& choose) {
  dbf::DbfLayout layout;
  try {
    layout = dbf::CheckDbfHeader(std::string_view(file).substr(0, dbf::kDbfMaxHeaderLength),
                                 file.size(), file.empty() ? '\0' : file.back(), "cut");
  } catch (const files::Error&) {
    return file;
  }
  const std::uint32_t kept = static_cast<std::uint32_t>(choose.Below(layout.record_count + 1));
  std::string cut = file.substr(0, layout.header_length + std::size_t{kept} * layout.record_length);
  for (int at = 0; at < 4; ++at) cut[4 + at] = static_cast<char>(kept >> (8 * at));
  return cut + '\x1A';
}

}  // namespace

// fontconfig keeps its configuration and font cache for the life of the
// process; Qt's font database loads it on the first widget.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No display: widgets are made and filled, never shown.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char program[] = "table_views_fuzz";
  static char* argv[] = {program, nullptr};
  // Lives for the whole run: Qt allows one application object per process.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  fuzz::ScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed, as the application is not.
  static QTextEdit* const scratch_editor = new QTextEdit;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Choices choose(bytes);
  const ViewUnderTest& view = ViewFor(bytes, choose);
  QLocale::setDefault(LocaleFor(choose));
  // Blocks of one record up to whole tables, and now and then the usual size.
  const std::size_t read_block_bytes =
      choose.Below(8) == 0 ? dbf::kDbfReadBlockBytes : 1 + choose.Below(600);

  fuzz::WriteBytes(view.file, bytes);
  ui::StringGrid& grid = GridOfEarlierFill(view, static_cast<int>(choose.Below(40)));
  // Kept open from fill to fill, as the window keeps it.
  dbf::Table table(view.file, read_block_bytes);
  const bool filled_first = FillAndCheck(view, table, grid, bytes, true);

  // The window activated again: the same table fills the same grid, after
  // the host left the file as the fill left it, wrote the table again as it
  // first was, or cut records off its end.
  const std::string after_first = fuzz::ReadBytes(view.file);
  const std::string shown_first = Shown(grid);
  switch (choose.Below(4)) {
    case 0: {
      const bool filled = FillAndCheck(view, table, grid, after_first, false);
      Check(!filled_first || filled, "a table filled once fills again");
      if (filled_first && view.writes_back) {
        Check(fuzz::ReadBytes(view.file) == after_first,
              "a second fill finds nothing more to empty");
      } else if (filled_first) {
        Check(Shown(grid) == shown_first, "a second fill of an unchanged table shows the same");
      }
      break;
    }
    case 1:
      fuzz::WriteBytes(view.file, bytes);
      FillAndCheck(view, table, grid, bytes, false);
      break;
    case 2: {
      const std::string cut = WithRecordsCut(after_first, choose);
      fuzz::WriteBytes(view.file, cut);
      FillAndCheck(view, table, grid, cut, false);
      break;
    }
    default:
      break;
  }
  CheckCopyOfWholeGrid(grid, *scratch_editor);
  return 0;
}
