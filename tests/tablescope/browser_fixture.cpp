// SPDX-License-Identifier: MIT
#include "browser_fixture.h"

#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace tablescope_test {

namespace {
// The traditional user id of "nobody".
constexpr uid_t kUnprivilegedUser = 65534;
}  // namespace

// A relative name is joined to the folder's own path, so the file lands there even if the current
// folder is another one.
void HostFolder::WriteTable(std::string_view name, const dbf_writer::TableSpec& table) const {
  dbf_writer::WriteTable(Path() / name, table);
}

// The field list moves into the table first, and every record is then laid out from
// `table.fields`; `fields` itself no longer holds the list by that time.
dbf_writer::TableSpec TableOf(std::vector<dbf_writer::FieldSpec> fields,
                              const std::vector<host_tables::NamedValues>& records) {
  dbf_writer::TableSpec table{std::move(fields), {}};
  for (const auto& values : records) {
    table.records.push_back(host_tables::RecordOf(table.fields, values));
  }
  return table;
}

// The result refers into the caller's vector, so subtracting `fields.data()` from its address
// gives the field's index. It holds until the vector reallocates.
dbf_writer::FieldSpec& FieldNamed(std::vector<dbf_writer::FieldSpec>& fields,
                                  std::string_view name) {
  const auto field =
      std::find_if(fields.begin(), fields.end(),
                   [&](const dbf_writer::FieldSpec& spec) { return spec.name == name; });
  if (field == fields.end()) throw std::invalid_argument("no field " + std::string(name));
  return *field;
}

// The default in force is copied before it is replaced, so nested pins undo each other in reverse
// order.
PinnedLocale::PinnedLocale(const QLocale& locale) : previous_(QLocale()) {
  QLocale::setDefault(locale);
}

PinnedLocale::~PinnedLocale() {
  QLocale::setDefault(previous_);
}

// The mode changes while the process still has its own rights, since the unprivileged user could
// not change a file it does not own.
WriteProtected::WriteProtected(const std::filesystem::path& file) : file_(file) {
  std::filesystem::permissions(file_, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  if (geteuid() == 0) {
    if (seteuid(kUnprivilegedUser) != 0) throw std::runtime_error("cannot drop privileges");
    dropped_privileges_ = true;
  }
}

WriteProtected::~WriteProtected() {
  // Root comes back before the mode is restored, for the same reason. Going on as the wrong user
  // would upset later tests, and a destructor cannot report it, so the process stops.
  if (dropped_privileges_ && seteuid(0) != 0) std::abort();
  std::error_code ignored;
  std::filesystem::permissions(file_, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, ignored);
}

// Qt needs its application object before the first widget is built.
Browser::Browser(const std::vector<std::string>& arguments) {
  test_support::EnsureApplication();
  form = std::make_unique<tablescope::BrowseWindow>(arguments, dialogs);
}

void Browser::Activate() {
  QEvent activate(QEvent::WindowActivate);
  // sendEvent returns after the handler has run, so a fill it started is already visible to
  // WaitForFill.
  QApplication::sendEvent(form.get(), &activate);
  WaitForFill(*form);
}

void WaitForFill(const tablescope::BrowseWindow& form) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (form.Filling() && std::chrono::steady_clock::now() < give_up) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

std::vector<std::string> RowOf(const ui::StringGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
  return cells;
}

std::vector<std::string> VisibleTabs(const tablescope::BrowseWindow& form) {
  std::vector<std::string> captions;
  for (int index = 0; index < form.BrowsePages->count(); ++index) {
    if (form.BrowsePages->isTabVisible(index)) {
      captions.push_back(form.BrowsePages->tabText(index).toStdString());
    }
  }
  return captions;
}

std::string CurrentTab(const tablescope::BrowseWindow& form) {
  return form.BrowsePages->tabText(form.BrowsePages->currentIndex()).toStdString();
}

}  // namespace tablescope_test
