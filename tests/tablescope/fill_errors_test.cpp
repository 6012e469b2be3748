// SPDX-License-Identifier: MIT
// A fill that fails shows the table layer's message once, with its page in
// front as the only tab and the rows read before the error in view.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

using host_tables::NamedValues;

// The list is taken by value, so the caller's stays whole. FieldNamed throws on an unknown name,
// so a misspelt one cannot quietly yield a table with no field missing.
std::vector<dbf_writer::FieldSpec> Without(std::vector<dbf_writer::FieldSpec> fields,
                                           std::string_view name) {
  fields.erase(fields.begin() + (&FieldNamed(fields, name) - fields.data()));
  return fields;
}

void ExpectOnlyPage(const tablescope::BrowseWindow& form, const std::string& caption) {
  EXPECT_EQ(VisibleTabs(form), std::vector<std::string>{caption});
  EXPECT_EQ(CurrentTab(form), caption);
}

// One way for a fill to stop, with what must be left on screen. A bad value in record n keeps the
// n - 1 records before it; a field missing from the table already stops the fill at record 1.
struct ErrorCase {
  const char* name;
  const char* mode;
  const char* file;
  // A pointer to a member that is itself a constant pointer: `form->*grid` yields the grid, so one
  // test body serves every view.
  ui::StringGrid* const tablescope::BrowseWindow::*grid;
  const char* tab;
  dbf_writer::TableSpec table;
  // What the message must name.
  std::vector<std::string> named;
  // Column 0 of the records read before the failing one.
  std::vector<std::string> rows_kept;
};

// The name becomes the end of the test's full name, as in
// Cases/FillError.ShowsOneMessageAndKeepsWhatWasWritten/MissingField. It must be unique and free
// of spaces and punctuation.
std::string NameOf(const testing::TestParamInfo<ErrorCase>& info) {
  return info.param.name;
}

// In TextInNumberField the second of three records is bad: OFF01 stays, and RES01, though sound,
// must not appear because the fill ends at the error.
const ErrorCase kCases[] = {
    {"MissingField",
     "chemical",
     "CHEMICAL.DBF",
     &tablescope::BrowseWindow::ChemGrid,
     "Chemical File",
     TableOf(Without(host_tables::ChemicalFields(), "VOL_FRC3"),
             {{{"CAS_NUM", "50-00-0"}, {"CASE2_CHM", "T"}, {"ADD_DATE", "19970314"}}}),
     {"CHEMICAL.DBF", "Record 1", "VOL_FRC3"},
     {}},
    {"MissingEnvironmentFlag",
     "product_for",
     "PROD_FOR.DBF",
     &tablescope::BrowseWindow::ProdForGrid,
     "Product Formulation File",
     TableOf(Without(host_tables::ProdForFields(), "ENVI7"),
             {{{"PRODUCT_ID", "A"}, {"ADD_DATE", "19970314"}}}),
     {"PROD_FOR.DBF", "Record 1", "ENVI7"},
     {}},
    {"TextInNumberField",
     "environment",
     "ENVIRNMT.DBF",
     &tablescope::BrowseWindow::EnvGrid,
     "Environment File",
     TableOf(host_tables::EnvironmentFields(),
             {{{"ENVIRMT_ID", "OFF01"}, {"INDR_VOLM", "1500.0"}, {"ADD_DATE", "19970314"}},
              {{"ENVIRMT_ID", "SCH01"}, {"INDR_VOLM", "abc"}, {"ADD_DATE", "19970314"}},
              {{"ENVIRMT_ID", "RES01"}, {"INDR_VOLM", "250.0"}, {"ADD_DATE", "19970314"}}}),
     {"ENVIRNMT.DBF", "Record 2", "INDR_VOLM", "abc"},
     {"OFF01"}},
    {"TextInEnvironmentFlag",
     "product_for",
     "PROD_FOR.DBF",
     &tablescope::BrowseWindow::ProdForGrid,
     "Product Formulation File",
     TableOf(host_tables::ProdForFields(),
             {{{"PRODUCT_ID", "A"}, {"ENVI2", "x"}, {"ADD_DATE", "19970314"}}}),
     {"PROD_FOR.DBF", "Record 1", "ENVI2"},
     {}},
    {"EmptyAddDate",
     "people",
     "PEOP_EVT.DBF",
     &tablescope::BrowseWindow::PeopleGrid,
     "People Environment File",
     TableOf(host_tables::PeopleFields(), {{{"ENVIRMT_ID", "RES01"}, {"ADD_DATE", "19970314"}},
                                           {{"ENVIRMT_ID", "RES02"}, {"MOD_DATE", "19970314"}}}),
     {"PEOP_EVT.DBF", "Record 2", "ADD_DATE"},
     {"RES01"}},
    // More rows before the error than the grid had before its fill.
    {"EmptyCase2Flag",
     "chemical",
     "CHEMICAL.DBF",
     &tablescope::BrowseWindow::ChemGrid,
     "Chemical File",
     TableOf(host_tables::ChemicalFields(),
             {{{"CAS_NUM", "50-00-0"}, {"CASE2_CHM", "T"}, {"ADD_DATE", "19970314"}},
              {{"CAS_NUM", "71-43-2"}, {"CASE2_CHM", "F"}, {"ADD_DATE", "19970314"}},
              {{"CAS_NUM", "67-64-1"}, {"CASE2_CHM", "F"}, {"ADD_DATE", "19970314"}},
              {{"CAS_NUM", "64-17-5"}, {"CASE2_CHM", "F"}, {"ADD_DATE", "19970314"}},
              {{"CAS_NUM", "108-88-3"}, {"ADD_DATE", "19970314"}}}),
     {"CHEMICAL.DBF", "Record 5", "CASE2_CHM"},
     {"50-00-0", "71-43-2", "67-64-1", "64-17-5"}},
};

// Its tests register under the prefix Cases/, so the plain TEST(FillError, ...) cases below form a
// suite of their own and do not clash with this fixture.
class FillError : public testing::TestWithParam<ErrorCase> {};

TEST_P(FillError, ShowsOneMessageAndKeepsWhatWasWritten) {
  const ErrorCase& c = GetParam();
  HostFolder folder;
  // The table has to be in place before Activate, which starts the reading and returns once the
  // fill has ended.
  folder.WriteTable(c.file, c.table);
  Browser browser({c.mode});

  browser.Activate();

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  const std::string message = browser.dialogs.errors.front().toStdString();
  // Each part is looked for by itself, so the message may be reworded as long as it names the
  // file, the record and the field.
  for (const std::string& name : c.named)
    EXPECT_NE(message.find(name), std::string::npos) << message;
  const ui::StringGrid& grid = *(browser.form.get()->*c.grid);
  // Two heading rows come before the records: one record kept makes 3 rows, four make 6, and a
  // stop at record 1 leaves the 2 headings alone.
  EXPECT_EQ(grid.RowCount(), static_cast<int>(c.rows_kept.size()) + 2);
  EXPECT_FALSE(grid.Cell(0, 0).empty()) << "the heading rows are written before the records";
  for (std::size_t i = 0; i < c.rows_kept.size(); ++i) {
    EXPECT_EQ(grid.Cell(0, static_cast<int>(i) + 2), c.rows_kept[i]);
  }
  ExpectOnlyPage(*browser.form, c.tab);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillError, testing::ValuesIn(kCases), NameOf);

TEST(MissingTable, IsNamedInOneMessageAndNothingIsWritten) {
  HostFolder folder;
  Browser browser({"environment"});

  browser.Activate();

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_NE(browser.dialogs.errors.front().indexOf("ENVIRNMT.DBF"), -1);
  EXPECT_TRUE(browser.dialogs.errors.front().endsWith(
      " Start tablescope in the folder that holds the host's tables."))
      << browser.dialogs.errors.front().toStdString();
  // Nine rows and an empty heading cell are the grid before any fill. A fill that reaches the
  // records writes the headings first and would leave 2 rows here.
  EXPECT_EQ(browser.form->EnvGrid->RowCount(), 9);
  EXPECT_EQ(browser.form->EnvGrid->Cell(0, 0), "");
  ExpectOnlyPage(*browser.form, "Environment File");
}

// A table the file damaged can only be read again from a sound copy; one
// of another format, or a field the view lacks, is no damage.
TEST(DamagedTable, TheMessageSaysASoundCopyIsNeeded) {
  // The leading space belongs to the hint, which follows the error's own sentence. The check is on
  // the end of the message, so the hint must also come last.
  const std::string kHint =
      " The host's own copy of the table, or a backup of it, is needed to read it.";
  struct Case {
    const char* fixture;
    bool damaged;
  };
  // The cases marked false must still fail with one message; only the hint is withheld from them.
  const Case cases[] = {
      {"empty.dbf", true},           {"short_31.dbf", true},
      {"count_past_end.dbf", true},  {"last_record_cut_short.dbf", true},
      {"widths_mismatch.dbf", true}, {"unknown_version.dbf", false},
      {"numbers.dbf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Each case gets a fresh folder, because copy_file throws when the target already exists.
    HostFolder folder;
    // The fixture takes the name of the table that the environment view opens. A fixture that
    // cannot be found throws and so fails the test.
    std::filesystem::copy_file(std::filesystem::path(BAD_FIXTURES) / c.fixture,
                               folder.Path() / "ENVIRNMT.DBF");
    Browser browser({"environment"});
    browser.Activate();
    ASSERT_EQ(browser.dialogs.errors.size(), 1u);
    const std::string message = browser.dialogs.errors.front().toStdString();
    EXPECT_EQ(message.ends_with(kHint), c.damaged) << message;
  }
}

// The first fill leaves 4 + 2 = 6 rows. The second stops at its record 2, so 1 + 2 = 3 must
// remain; a grid that was not cut back would still show rows of the first fill.
TEST(FillError, AfterAFullerFillLeavesNoEarlierRowInView) {
  HostFolder folder;
  const NamedValues good = {{"ENVIRMT_ID", "OFF01"}, {"ADD_DATE", "19970314"}};
  folder.WriteTable("ENVIRNMT.DBF",
                    TableOf(host_tables::EnvironmentFields(), {good, good, good, good}));
  Browser browser({"environment"});
  browser.Activate();
  folder.WriteTable("ENVIRNMT.DBF", TableOf(host_tables::EnvironmentFields(),
                                            {good, {{"ENVIRMT_ID", "BAD"}, {"INDR_VOLM", "x"}}}));
  browser.Activate();

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_EQ(browser.form->EnvGrid->RowCount(), 3);
}

TEST(ReadOnlyTable, ChemicalViewShowsEveryRecordWithItsZerosAndWritesNothing) {
  HostFolder folder;
  PinnedLocale locale;
  const NamedValues zeros = {{"CAS_NUM", "0-zeros"},
                             {"MOLEC_WGT", "0.000"},
                             {"VAPOR_PRSS", "0.0000"},
                             {"CASE2_CHM", "F"},
                             {"ADD_DATE", "19970314"}};
  const NamedValues toluene = {{"CAS_NUM", "108-88-3"},
                               {"MOLEC_WGT", "92.141"},
                               {"VAPOR_PRSS", "28.4000"},
                               {"CASE2_CHM", "F"},
                               {"ADD_DATE", "19970314"}};
  folder.WriteTable("CHEMICAL.DBF",
                    TableOf(host_tables::ChemicalFields(), {zeros, toluene, zeros}));
  // The whole file is compared later, the header's date of last update included, since even a
  // write that changed no field could alter that date.
  const std::string before = folder.Read("CHEMICAL.DBF");
  Browser browser({"chemical"});
  {
    // The protection covers the fill alone and ends with the block, so the checks below run with
    // the process's usual rights.
    WriteProtected read_only(folder.Path() / "CHEMICAL.DBF");
    browser.Activate();
  }

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  const std::string message = browser.dialogs.errors.front().toStdString();
  EXPECT_NE(message.find("CHEMICAL.DBF cannot be written"), std::string::npos) << message;
  EXPECT_NE(message.find("zero molecular weights and vapour pressures were left as they are"),
            std::string::npos)
      << message;
  const ui::StringGrid& grid = *browser.form->ChemGrid;
  ASSERT_EQ(grid.RowCount(), 5);
  // Rows 2 and 4 hold the first and third records. Their cells show 0.00 and not N/A because the
  // zeros are still in the file.
  for (int row : {2, 4}) {
    EXPECT_EQ(grid.Cell(0, row), "0-zeros");
    EXPECT_EQ(grid.Cell(2, row), "      0.00");
    EXPECT_EQ(grid.Cell(4, row), "      0.00");
  }
  EXPECT_EQ(grid.Cell(2, 3), "      92.1");
  // The date in the last row shows that the fill went on to the end of the last record after it
  // had found the file read-only.
  EXPECT_EQ(grid.Cell(18, 4), "3/14/1997");
  EXPECT_EQ(folder.Read("CHEMICAL.DBF"), before);
  ExpectOnlyPage(*browser.form, "Chemical File");
}

// Another program keeps a record of CHEMICAL.DBF locked: the fill still
// shows every record, empties the zeros of every other record, and says
// once, at the end, what it left.
TEST(LockedRecord, ChemicalViewShowsEveryRecordAndNamesTheOneItLeft) {
  HostFolder folder;
  // Only the weight is zero; the vapour pressure is not, so the message has a single field to name
  // for the locked record.
  const NamedValues zeros = {{"CAS_NUM", "0-zeros"},
                             {"MOLEC_WGT", "0.000"},
                             {"VAPOR_PRSS", "28.4000"},
                             {"CASE2_CHM", "F"},
                             {"ADD_DATE", "19970314"}};
  folder.WriteTable("CHEMICAL.DBF", TableOf(host_tables::ChemicalFields(), {zeros, zeros, zeros}));
  const std::string before = folder.Read("CHEMICAL.DBF");
  // Bytes 8 and 9 of a DBF header give the header's length and bytes 10 and 11 a record's, low
  // byte first. Bytes 0x41 and 0x01 make 0x41 | 0x100 = 321. The casts keep bytes from 0x80 up
  // from turning negative.
  const auto header = static_cast<unsigned char>(before[8]) | static_cast<unsigned char>(before[9])
                                                                  << 8;
  const auto record =
      static_cast<unsigned char>(before[10]) | static_cast<unsigned char>(before[11]) << 8;
  // The child reports through `locked` whether it holds the lock, then keeps it until the parent
  // closes its end of `release`.
  int locked[2];
  int release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const std::string table = (folder.Path() / "CHEMICAL.DBF").string();
  // The lock is held by a separate process, as another program would hold it. The child leaves
  // through _exit, so it runs none of the test program's cleanup.
  const pid_t host = fork();
  if (host == 0) {
    // The child has to close its own copy of the write end. Otherwise its read below would never
    // see the end of the pipe, and waitpid would hang.
    close(release[1]);
    const int fd = open(table.c_str(), O_RDWR);
    // The braces zero the whole structure; F_OFD_SETLK requires l_pid to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = header + record;  // the second record
    lock.l_len = record;
    // F_OFD_SETLK does not wait: if the lock cannot be had at once, the child answers 'n' and the
    // parent's check ends the test.
    const char said = fd >= 0 && fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 'y' : 'n';
    if (write(locked[1], &said, 1) != 1) _exit(1);
    char done = 0;
    // No byte is ever sent. The read blocks until the parent closes the pipe and then returns 0,
    // and the lock goes when the child exits.
    if (read(release[0], &done, 1) < 0) _exit(1);
    _exit(0);
  }
  close(release[0]);
  char said = 0;
  // This blocks until the child has answered, so the fill cannot start before the lock is in
  // place.
  ASSERT_EQ(read(locked[0], &said, 1), 1);
  ASSERT_EQ(said, 'y');
  Browser browser({"chemical"});
  // The write-back waits up to two seconds for the record, off the
  // window's thread: the window's event loop goes on turning meanwhile.
  int turns = 0;
  QTimer turn;
  QObject::connect(&turn, &QTimer::timeout, [&] { ++turns; });
  // A wait of two seconds has room for about 40 turns of 50 ms. The check asks for 10, which
  // leaves slack for a busy machine yet fails if the wait blocks the event loop.
  turn.start(50);
  browser.Activate();
  turn.stop();
  // Closing the pipe lets the child go, and waitpid then collects it before the file is compared.
  close(release[1]);
  waitpid(host, nullptr, 0);
  EXPECT_GE(turns, 10) << "the window answered while the write-back waited";

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_EQ(browser.dialogs.errors.front().toStdString(),
            "Cannot write CHEMICAL.DBF: another program kept a record locked, so MOLEC_WGT of "
            "record 2 was not emptied; they are tried again at the next fill. Every other record "
            "was read and written as usual.");
  EXPECT_EQ(browser.form->ChemGrid->RowCount(), 5);
  const std::string after = folder.Read("CHEMICAL.DBF");
  // The index counts from 0 and the message from 1: the message's record 2 is index 1, which
  // starts at header + record, where the lock began.
  const auto bytes_of = [&](const std::string& file, int index) {
    return file.substr(static_cast<std::size_t>(header + index * record),
                       static_cast<std::size_t>(record));
  };
  EXPECT_EQ(bytes_of(after, 1), bytes_of(before, 1)) << "the locked record is left";
  EXPECT_NE(bytes_of(after, 0), bytes_of(before, 0));
  EXPECT_NE(bytes_of(after, 2), bytes_of(before, 2));
}

TEST(ReadOnlyTable, ChemicalViewWritesOnceTheFileCanBeWrittenAgain) {
  HostFolder folder;
  folder.WriteTable("CHEMICAL.DBF",
                    TableOf(host_tables::ChemicalFields(), {{{"CAS_NUM", "0-zeros"},
                                                             {"MOLEC_WGT", "0.000"},
                                                             {"CASE2_CHM", "F"},
                                                             {"ADD_DATE", "19970314"}}}));
  Browser browser({"chemical"});
  {
    WriteProtected read_only(folder.Path() / "CHEMICAL.DBF");
    browser.Activate();
  }
  // The window is told it lost the focus, so the next Activate is a real return to it, now with a
  // file that can be written.
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(browser.form.get(), &deactivate);
  browser.Activate();
  // The write-back itself is no reason to read the table again; a change
  // by the host is, and that fill shows what was written.
  const std::filesystem::path table = folder.Path() / "CHEMICAL.DBF";
  std::filesystem::last_write_time(
      table, std::filesystem::last_write_time(table) + std::chrono::seconds(1));
  browser.Activate();

  // The one error is from the protected fill; neither later activation may add another.
  EXPECT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_EQ(browser.form->ChemGrid->Cell(2, 2), "       N/A");
}

TEST(ReadOnlyTable, IsStillShownByTheViewsThatOnlyRead) {
  struct ReadingView {
    const char* mode;
    const char* file;
    // A function pointer, so that each view's field list is built when its turn comes.
    std::vector<dbf_writer::FieldSpec> (*fields)();
    ui::StringGrid* const tablescope::BrowseWindow::*grid;
  };
  const ReadingView views[] = {
      {"environment", "ENVIRNMT.DBF", &host_tables::EnvironmentFields,
       &tablescope::BrowseWindow::EnvGrid},
      {"material", "MAT_EVT.DBF", &host_tables::MaterialFields, &tablescope::BrowseWindow::MatGrid},
      {"people", "PEOP_EVT.DBF", &host_tables::PeopleFields, &tablescope::BrowseWindow::PeopleGrid},
      {"prod_chm", "PROD_CHM.DBF", &host_tables::ProdChmFields,
       &tablescope::BrowseWindow::ProdChmGrid},
      {"product_evt", "PROD_EVT.DBF", &host_tables::ProdEvtFields,
       &tablescope::BrowseWindow::ProdEvtGrid},
      {"product_for", "PROD_FOR.DBF", &host_tables::ProdForFields,
       &tablescope::BrowseWindow::ProdForGrid},
  };
  for (const ReadingView& view : views) {
    SCOPED_TRACE(view.mode);
    HostFolder folder;
    // One record with just its ADD_DATE: a blank date can stop a fill, as EmptyAddDate shows,
    // while the other fields may stay blank here. With the headings it makes 3 rows.
    folder.WriteTable(view.file, TableOf(view.fields(), {{{"ADD_DATE", "19970314"}}}));
    Browser browser({view.mode});
    {
      WriteProtected read_only(folder.Path() / view.file);
      browser.Activate();
    }

    EXPECT_TRUE(browser.dialogs.errors.empty());
    EXPECT_EQ((browser.form.get()->*view.grid)->RowCount(), 3);
  }
}

// A big table is read in batches of rows; a stop far into it keeps every
// row before it, each in its place, and writes back nothing past it.
TEST(FillError, DeepInABigTableKeepsEveryRowBeforeItAndWritesNothingAfter) {
  constexpr int kRecords = 10000;
  constexpr int kBad = 9500;  // 1-based
  // Records 1000, 2000 and so on up to 9000 lie before the stop and lose their zeros. Record 10000
  // lies past it and must keep its own, which shows that nothing is written after the error.
  const auto has_zero_weight = [](int record) { return record % 1000 == 0; };
  HostFolder folder;
  PinnedLocale locale;
  dbf_writer::TableSpec table{host_tables::ChemicalFields(), {}};
  for (int r = 1; r <= kRecords; ++r) {
    // The values view their texts, which must outlive them.
    const std::string cas = std::to_string(r);
    NamedValues values = {{"CAS_NUM", cas},
                          {"MOLEC_WGT", has_zero_weight(r) ? "0.000" : "92.141"},
                          {"ADD_DATE", "19970314"}};
    // The missing CASE2_CHM is what stops the fill at record 9500.
    if (r != kBad) values.push_back({"CASE2_CHM", "F"});
    table.records.push_back(host_tables::RecordOf(table.fields, values));
  }
  folder.WriteTable("CHEMICAL.DBF", table);
  Browser browser({"chemical"});

  browser.Activate();

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_NE(browser.dialogs.errors.front().indexOf("Record 9500"), -1);
  const ui::StringGrid& grid = *browser.form->ChemGrid;
  ASSERT_EQ(grid.RowCount(), kBad - 1 + 2);
  // Record r stands in row r + 1, so record 1 is in row 2 and record 9499 in row 9500. ASSERT ends
  // the test at the first wrong row, where EXPECT could report thousands.
  for (int r = 1; r < kBad; ++r) {
    ASSERT_EQ(grid.Cell(0, r + 1), std::to_string(r)) << "row of record " << r;
    ASSERT_EQ(grid.Cell(2, r + 1), has_zero_weight(r) ? "       N/A" : "      92.1")
        << "row of record " << r;
  }
  const std::size_t weight =
      static_cast<std::size_t>(&FieldNamed(table.fields, "MOLEC_WGT") - table.fields.data());
  // The expected table is the one written, with the zero weights before the stop blanked; the loop
  // ends at 9499 and so leaves record 10000 alone.
  for (int r = 1; r < kBad; ++r) {
    if (has_zero_weight(r)) table.records[static_cast<std::size_t>(r - 1)].values[weight].reset();
  }
  std::string on_disk = folder.Read("CHEMICAL.DBF");
  std::string expected = dbf_writer::TableBytes(table);
  // The date of last update, which a write sets.
  on_disk.replace(1, 3, "___");
  expected.replace(1, 3, "___");
  // Compared as a plain truth value, so that a failure does not print two files of 10000 records.
  EXPECT_TRUE(on_disk == expected) << "only the zero weights before record 9500 are emptied";
}

}  // namespace
}  // namespace tablescope_test
