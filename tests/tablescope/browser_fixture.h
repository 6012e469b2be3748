// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tablescope/browse_window.h"
#include "tools/dbf_writer/dbf_writer.h"
#include "tools/make_examples/host_tables.h"
#include "ui/dialogs.h"
#include "ui/string_grid.h"
#include "work_folder.h"

namespace tablescope_test {

// The host's data folder, current while it lives.
class HostFolder : public test_support::WorkFolder {
 public:
  void WriteTable(std::string_view name, const dbf_writer::TableSpec& table) const;
};

// A table of `fields` holding one record per list of named values.
dbf_writer::TableSpec TableOf(std::vector<dbf_writer::FieldSpec> fields,
                              const std::vector<host_tables::NamedValues>& records);

// The one field of `fields` named `name`.
dbf_writer::FieldSpec& FieldNamed(std::vector<dbf_writer::FieldSpec>& fields,
                                  std::string_view name);

// Dates and numbers in the user's format are pinned to US English while it
// lives: 3/14/1997, and a point.
class PinnedLocale {
 public:
  explicit PinnedLocale(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates));
  ~PinnedLocale();

 private:
  QLocale previous_;
};

// Makes `name` in the current folder read-only for this process while it
// lives. A superuser writes through file modes, so it acts as an ordinary
// user for the time.
class WriteProtected {
 public:
  explicit WriteProtected(const std::filesystem::path& file);
  ~WriteProtected();
  WriteProtected(const WriteProtected&) = delete;
  WriteProtected& operator=(const WriteProtected&) = delete;

 private:
  std::filesystem::path file_;
  bool dropped_privileges_ = false;
};

// A browser window on scripted dialogs, started with `arguments`.
struct Browser {
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<tablescope::BrowseWindow> form;

  explicit Browser(const std::vector<std::string>& arguments);
  // What the window system sends whenever the window becomes active; then
  // waits for the fill it starts to end.
  void Activate();
};

// Runs the event loop until the fill under way, if any, has ended.
void WaitForFill(const tablescope::BrowseWindow& form);

// The cells of one grid row, column 0 first.
std::vector<std::string> RowOf(const ui::StringGrid& grid, int row);
// The captions of the tabs the user can reach.
std::vector<std::string> VisibleTabs(const tablescope::BrowseWindow& form);
std::string CurrentTab(const tablescope::BrowseWindow& form);

}  // namespace tablescope_test
