// SPDX-License-Identifier: MIT
// Every field type and null state, written by dbf_writer and read back.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "dbf/dbf_table.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

using dbf_test::Contains;
using dbf_test::ErrorOf;
using dbf_test::TableDir;
using dbf_writer::Value;
using std::nullopt;

// Writes tables with dbf_writer and checks how dbf::Table gives them back: null state, text, typed
// values, conversions and error sentences. The table built here serves the DbfValues tests, which
// reach a record and field through At; the later tests write small tables of their own for field
// order, code pages and damaged bytes. A file has to be written before the table is opened, and
// the directory must outlive the table.
dbf_writer::TableSpec AllTypes() {
  dbf_writer::TableSpec table;
  table.fields = {{"NAME", 'C', 12, 0}, {"WEIGHT", 'N', 10, 3}, {"RATE", 'F', 12, 4},
                  {"ADDED", 'D', 8, 0}, {"FLAG", 'L', 1, 0},    {"NOTES", 'M', 10, 0},
                  {"CODE", 'C', 6, 0}};
  // Record 1 holds ordinary values and record 2 is blank throughout. Record 4 has the null marks
  // that are not blank: a date of eight zeros and the logical "?".
  table.records = {
      {{"  Lead  ", "12.500", "1.5E-03", "20240229", "T", nullopt, "  42.5"}},
      {{nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt}},
      {{"Caf\xE9", "-0.001", "0", "19991231", "F", "1", "abc"}},
      {{"x", "1", "2", "00000000", "?", nullopt, "1e3"}},
  };
  return table;
}

class DbfValues : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("all_types.dbf", AllTypes());
    table_.Open();
  }
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. The Field reads
  // from the table's current record, so use it before the next call of At moves the table.
  dbf::Field At(long record, const char* field) {
    EXPECT_TRUE(dbf_test::GoTo(table_, record));
    return table_.FieldByName(field);
  }
  // The order matters: members are destroyed in reverse, so the table goes before its directory is
  // removed.
  TableDir dir_;
  dbf::Table table_{"all_types.dbf"};
};

TEST_F(DbfValues, NullStateAndTextOfEveryType) {
  struct Case {
    long record;
    const char* field;
    bool null;
    const char* text;
  };
  // Text loses its trailing blanks but keeps the leading ones: "  Lead  " reads as "  Lead".
  // Numbers keep their stored spelling, dates come out as YYYY-MM-DD, logicals as True or False,
  // and bytes beyond ASCII as UTF-8.
  const Case cases[] = {
      {1, "NAME", false, "  Lead"},
      {1, "WEIGHT", false, "12.500"},
      {1, "RATE", false, "1.5E-03"},
      {1, "ADDED", false, "2024-02-29"},
      {1, "FLAG", false, "True"},
      {1, "CODE", false, "  42.5"},
      {2, "NAME", true, ""},
      {2, "WEIGHT", true, ""},
      {2, "RATE", true, ""},
      {2, "ADDED", true, ""},
      {2, "FLAG", true, ""},
      {3, "NAME", false, "Caf\xC3\xA9"},
      {3, "WEIGHT", false, "-0.001"},
      {3, "RATE", false, "0"},
      {3, "ADDED", false, "1999-12-31"},
      {3, "FLAG", false, "False"},
      {4, "ADDED", true, ""},
      {4, "FLAG", true, ""},
  };
  for (const Case& c : cases) {
    const dbf::Field field = At(c.record, c.field);
    EXPECT_EQ(field.IsNull(), c.null) << c.record << " " << c.field;
    EXPECT_EQ(field.AsText(), c.text) << c.record << " " << c.field;
  }
  // A blank memo is null like any blank field, though its text is never read.
  EXPECT_TRUE(At(2, "NOTES").IsNull());
  EXPECT_FALSE(At(3, "NOTES").IsNull());
}

TEST_F(DbfValues, TypedValues) {
  EXPECT_DOUBLE_EQ(At(1, "WEIGHT").AsFloat(), 12.5);
  EXPECT_DOUBLE_EQ(At(1, "RATE").AsFloat(), 0.0015);
  EXPECT_EQ(At(1, "ADDED").AsDate(), (dbf::DbfDate{2024, 2, 29}));
  EXPECT_TRUE(At(1, "FLAG").AsBoolean());
  EXPECT_DOUBLE_EQ(At(3, "WEIGHT").AsFloat(), -0.001);
  // The stored "0" is a value and not a null, so it reads as exactly 0.0.
  EXPECT_EQ(At(3, "RATE").AsFloat(), 0.0);
  EXPECT_EQ(At(3, "ADDED").AsDate(), (dbf::DbfDate{1999, 12, 31}));
  EXPECT_FALSE(At(3, "FLAG").AsBoolean());
}

// A character field holding a number converts, as the host's general value
// conversion does; anything else read as the wrong kind names the field's type.
TEST_F(DbfValues, ConversionsAcrossTypes) {
  // The leading blanks that AsText keeps are skipped when the same field is read as a number.
  EXPECT_DOUBLE_EQ(At(1, "CODE").AsFloat(), 42.5);
  EXPECT_DOUBLE_EQ(At(4, "CODE").AsFloat(), 1000.0);
  struct Case {
    long record;
    const char* field;
    std::function<void(const dbf::Field&)> read;
    const char* sentence;
  };
  // The conversion goes one way: a character field may be read as a number, but not as a date.
  // 'abc' fails for its content, the other cases for their field type, whatever they hold.
  const Case cases[] = {
      {3, "CODE", [](const dbf::Field& f) { f.AsFloat(); },
       "Record 3 of all_types.dbf: 'abc' in CODE is not a number."},
      {1, "FLAG", [](const dbf::Field& f) { f.AsFloat(); },
       "Record 1 of all_types.dbf: FLAG is a logical field, not a number."},
      {1, "ADDED", [](const dbf::Field& f) { f.AsFloat(); },
       "ADDED is a date field, not a number."},
      {1, "NAME", [](const dbf::Field& f) { f.AsDate(); },
       "NAME is a character field, not a date."},
      {1, "WEIGHT", [](const dbf::Field& f) { f.AsBoolean(); },
       "WEIGHT is a numeric field, not a logical value."},
      {3, "NOTES", [](const dbf::Field& f) { f.AsText(); },
       "NOTES is a memo field, which this program cannot read."},
  };
  for (const Case& c : cases) {
    const dbf::Field field = At(c.record, c.field);
    EXPECT_TRUE(Contains(ErrorOf([&] { c.read(field); }), c.sentence));
  }
}

// AsFloatOr reads as IsNull and AsFloat together: the stand-in for a blank
// field of any type, else the number or AsFloat's own error.
TEST_F(DbfValues, AsFloatOrIsTheNumberOrTheStandInForABlank) {
  EXPECT_DOUBLE_EQ(At(1, "WEIGHT").AsFloatOr(-9), 12.5);
  EXPECT_DOUBLE_EQ(At(1, "RATE").AsFloatOr(-9), 0.0015);
  EXPECT_EQ(At(3, "RATE").AsFloatOr(-9), 0.0);
  EXPECT_DOUBLE_EQ(At(1, "CODE").AsFloatOr(-9), 42.5);
  for (const char* field : {"NAME", "WEIGHT", "RATE", "ADDED", "FLAG", "NOTES"}) {
    EXPECT_EQ(At(2, field).AsFloatOr(-9), -9) << field;
    EXPECT_EQ(At(2, field).AsFloatOr(0), 0) << field;
  }
  EXPECT_TRUE(Contains(ErrorOf([&] { At(3, "CODE").AsFloatOr(0); }),
                       "Record 3 of all_types.dbf: 'abc' in CODE is not a number."));
  EXPECT_TRUE(Contains(ErrorOf([&] { At(1, "FLAG").AsFloatOr(0); }),
                       "FLAG is a logical field, not a number."));
  EXPECT_TRUE(Contains(ErrorOf([&] { At(1, "ADDED").AsFloatOr(0); }),
                       "ADDED is a date field, not a number."));
}

// Fields are found by the order a view asks for them; any other order, a
// name asked twice, a name the table lacks and a new field list after the
// table is opened again must still find each field by its name.
TEST(DbfFieldOrder, EveryOrderOfAskingFindsTheNamedField) {
  TableDir dir;
  dbf_writer::TableSpec table;
  table.fields = {{"A", 'C', 4, 0}, {"B", 'C', 4, 0}, {"C", 'C', 4, 0}};
  table.records = {{{"a1", "b1", "c1"}}, {{"a2", "b2", "c2"}}, {{"a3", "b3", "c3"}}};
  dir.Write("order.dbf", table);
  dbf::Table walk("order.dbf");
  walk.Open();
  // Holds the table by reference, so the same call follows the walk from record to record and
  // through the reopening.
  const auto text = [&](const char* name) { return walk.FieldByName(name).AsText(); };
  EXPECT_EQ(text("A") + text("B") + text("C"), "a1b1c1");
  walk.Next();
  EXPECT_EQ(text("A") + text("B") + text("C"), "a2b2c2");
  // Asks for one field twice running and in both cases of its letter.
  EXPECT_EQ(text("C") + text("A") + text("A") + text("b") + text("B"), "c2a2a2b2b2");
  EXPECT_TRUE(Contains(ErrorOf([&] { text("D"); }), "order.dbf has no field named D."));
  walk.Next();
  EXPECT_EQ(text("A") + text("C") + text("B") + text("C"), "a3c3b3c3");
  walk.Close();
  // The same fields in other places. Positions remembered from the first opening would give
  // "c9a9b9", as A stood first then and C stands first now.
  table.fields = {{"C", 'C', 4, 0}, {"A", 'C', 4, 0}, {"B", 'C', 4, 0}};
  table.records = {{{"c9", "a9", "b9"}}};
  dir.Write("order.dbf", table);
  walk.Open();
  EXPECT_EQ(text("A") + text("B") + text("C"), "a9b9c9");
}

TEST_F(DbfValues, FieldsAreFoundByNameInAnyCase) {
  // Name gives the spelling stored in the table, not the one asked with.
  EXPECT_EQ(table_.FieldByName("weight").Name(), "WEIGHT");
  EXPECT_EQ(table_.FieldByName("Added").Type(), 'D');
  // One letter more than a real name: the whole name has to match, not just its beginning.
  EXPECT_TRUE(Contains(ErrorOf([&] { table_.FieldByName("WEIGHTS"); }),
                       "all_types.dbf has no field named WEIGHTS."));
}

TEST_F(DbfValues, NothingIsReadPastTheLastRecord) {
  // Taken while record 1 is current and used after the end. The Field holds no copy of the value,
  // so reading it then is an error and not record 1's name.
  const dbf::Field name = table_.FieldByName("NAME");
  while (!table_.Eof()) table_.Next();
  // Physical numbers start at 1, so 0 means that no record is current.
  EXPECT_EQ(table_.RecNo(), 0);
  EXPECT_TRUE(Contains(ErrorOf([&] { name.AsText(); }),
                       "all_types.dbf has no current record to read NAME"));
}

// Qt sets the process locale from the environment; a German one must not
// turn "12.50" into 12 or accept "1,5".
TEST_F(DbfValues, NumbersReadTheSameUnderAGermanLocale) {
  // Copied into a string, because a later setlocale call may overwrite the text behind the
  // returned pointer.
  const std::string old_c_locale = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  }
  // Sets the C++ side as well, so that neither C functions nor new streams would read numbers the
  // usual way.
  const std::locale old_global = std::locale::global(std::locale("de_DE.UTF-8"));
  const double weight = At(1, "WEIGHT").AsFloat();
  const double rate = At(1, "RATE").AsFloat();
  const std::string comma_error = ErrorOf([&] { At(3, "CODE").AsFloat(); });
  std::locale::global(old_global);
  // Comes last, because setting a named global C++ locale also changes the C locale. Both are back
  // before the checks, so a failed one does not leave German settings to later tests.
  std::setlocale(LC_ALL, old_c_locale.c_str());

  EXPECT_DOUBLE_EQ(weight, 12.5);
  EXPECT_DOUBLE_EQ(rate, 0.0015);
  EXPECT_TRUE(Contains(comma_error, "is not a number"));
}

TEST(DbfCodePage, LanguageDriverChoosesTheCodePage) {
  struct Case {
    std::uint8_t driver;
    const char* stored;
    const char* utf8;
  };
  // The same byte means different letters: 0x80 is € under 0x57 but a Cyrillic А under 0x65. An
  // unknown or absent driver is no error; the text is read as 1252.
  const Case cases[] = {
      {0x01, "\x8E", "\xC3\x84"},      // 437: Ä
      {0x02, "\x9D", "\xC3\x98"},      // 850: Ø
      {0x03, "\xE9", "\xC3\xA9"},      // 1252: é
      {0x57, "\x80", "\xE2\x82\xAC"},  // 1252: €
      {0x64, "\xA5", "\xC4\x85"},      // 852: ą
      {0x65, "\x80", "\xD0\x90"},      // 866: А
      {0x26, "\x80", "\xD0\x90"},      // 866: А
      {0xC8, "\x8A", "\xC5\xA0"},      // 1250: Š
      {0xC9, "\xC0", "\xD0\x90"},      // 1251: А
      {0x00, "\x80", "\xE2\x82\xAC"},  // none given: 1252
      {0x7D, "\x80", "\xE2\x82\xAC"},  // a code page we lack: 1252
  };
  for (const Case& c : cases) {
    TableDir dir;
    dbf_writer::TableSpec written;
    written.language_driver = c.driver;
    written.fields = {{"NAME", 'C', 4, 0}};
    written.records = {{{std::string(c.stored)}}};
    dir.Write("t.dbf", written);
    dbf::Table table("t.dbf");
    table.Open();
    // The driver is shown as an int, since a uint8_t would print as a character.
    EXPECT_EQ(table.FieldByName("NAME").AsText(), c.utf8) << int{c.driver};
  }
}

}  // namespace

// After a crash a record often holds NUL bytes. Shown as they stand, the
// first NUL would end the sentence before its field and its problem.
TEST(DbfDamagedRecord, ControlBytesAreShownEscapedInSentences) {
  TableDir dir;
  dbf_writer::TableSpec spec;
  spec.fields = {{"WEIGHT", 'N', 6, 2}, {"ADDED", 'D', 8, 0}, {"FLAG", 'L', 1, 0}};
  spec.records = {{{"1.00", "20240101", "T"}}, {{"1.00", "20240101", "T"}}};
  std::string bytes = dbf_test::ReadBytes(dir.Write("t.dbf", spec));
  // Header 32 + 3 * 32 + 1 = 129 bytes, then record 1 with 1 + 6 + 8 + 1 = 16, so record 2 begins
  // at byte 145.
  constexpr std::size_t kRecord2 = 32 + 3 * 32 + 1 + 16;
  // Starts one byte in, to leave the deletion flag whole; otherwise the walk would stop before the
  // fields are read. The 15 bytes fill WEIGHT (6), ADDED (8) and FLAG (1). The length is given
  // because the text would end at its first NUL, and the literal is split because "\x1A1" would
  // take the digit into the escape.
  bytes.replace(kRecord2 + 1, 15,
                std::string("\0\0\x1A"
                            "1.0"
                            "2024\0\0\0\0"
                            "\x01",
                            15));
  dir.WriteBytes("t.dbf", bytes);
  dbf::Table table("t.dbf");
  table.Open();
  ASSERT_TRUE(dbf_test::GoTo(table, 2));
  // A NUL is shown as \0 and other control bytes as \x with two hex digits, while the readable
  // part "1.0" stays as it is.
  EXPECT_EQ(ErrorOf([&] { table.FieldByName("WEIGHT").AsFloat(); }),
            "Record 2 of t.dbf: '\\0\\0\\x1A1.0' in WEIGHT is not a number.");
  EXPECT_EQ(ErrorOf([&] { table.FieldByName("ADDED").AsDate(); }),
            "Record 2 of t.dbf: '2024\\0\\0\\0\\0' in ADDED is not a valid date (YYYYMMDD).");
  EXPECT_EQ(ErrorOf([&] { table.FieldByName("FLAG").AsBoolean(); }),
            "Record 2 of t.dbf: '\\x01' in FLAG is not a logical value (T, F, Y, N or ?).");
}
