#include "browser/fill_grid.h"

#include <array>

namespace browser {

namespace {
constexpr int kHeadingRows = 2;

constexpr std::array<const char*, 6> kAuditTop = {"Add", "Add", "Add", "Mod", "Mod", "Mod"};
constexpr std::array<const char*, 6> kAuditBottom = {"Name", "Date", "Time",
                                                     "Name", "Date", "Time"};
}  // namespace

void AppendAuditCells(std::vector<std::string>& cells, const AuditFields& audit) {
  cells.insert(cells.end(), {audit.add_name, audit.add_date, audit.add_time, audit.mod_name,
                             audit.mod_date, audit.mod_time});
}

void WalkTable(platform::Table& table, platform::StringGrid& grid, HeadingRows headings,
               const std::function<std::vector<std::string>()>& load_current) {
  table.Open();
  // The table layer's First reads the file as it is now, so a later fill
  // shows what the host has added, removed or replaced since.
  table.First();
  headings.top.insert(headings.top.end(), kAuditTop.begin(), kAuditTop.end());
  headings.bottom.insert(headings.bottom.end(), kAuditBottom.begin(), kAuditBottom.end());
  grid.SetRow(0, headings.top);
  grid.SetRow(1, headings.bottom);
  int row = kHeadingRows;
  while (!table.Eof()) {
    grid.SetRow(row++, load_current());
    table.Next();
  }
  grid.SetRowCount(row);
}

}  // namespace browser
