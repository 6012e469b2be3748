#include "browser/fill_grid.h"

#include <array>

namespace browser {

namespace {
constexpr int kHeadingRows = 2;

constexpr std::array<const char*, kAuditColumns> kAuditTop = {"Add", "Add", "Add",
                                                              "Mod", "Mod", "Mod"};
constexpr std::array<const char*, kAuditColumns> kAuditBottom = {"Name", "Date", "Time",
                                                                 "Name", "Date", "Time"};
}  // namespace

void SetAuditCells(std::span<std::string_view, kAuditColumns> cells, const AuditFields& audit) {
  cells[0] = audit.add_name;
  cells[1] = audit.add_date;
  cells[2] = audit.add_time;
  cells[3] = audit.mod_name;
  cells[4] = audit.mod_date;
  cells[5] = audit.mod_time;
}

void WalkTable(platform::Table& table, platform::StringGrid& grid, HeadingRows headings,
               const std::function<std::span<const std::string_view>()>& load_current) {
  table.Open();
  // The table layer's First reads the file as it is now, so a later fill
  // shows what the host has added, removed or replaced since.
  table.First();
  headings.top.insert(headings.top.end(), kAuditTop.begin(), kAuditTop.end());
  headings.bottom.insert(headings.bottom.end(), kAuditBottom.begin(), kAuditBottom.end());
  grid.SetRow(0, headings.top);
  grid.SetRow(1, headings.bottom);
  int row = kHeadingRows;
  try {
    while (!table.Eof()) {
      grid.SetRow(row, load_current());
      ++row;
      table.Next();
    }
  } catch (...) {
    // The rows read before the error stay in view beside its message.
    grid.SetRowCount(row);
    throw;
  }
  grid.SetRowCount(row);
}

}  // namespace browser
