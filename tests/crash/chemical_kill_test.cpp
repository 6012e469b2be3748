// SPDX-License-Identifier: MIT
// tablescope's chemical view, killed at random moments while it empties zero
// values in CHEMICAL.DBF: the file differs from the original only in whole
// emptied fields, and only in fields that the view empties.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/crash/child_process.h"
#include "tests/crash/crash_files.h"
#include "tools/dbf_writer/dbf_writer.h"
#include "tools/make_examples/host_tables.h"

namespace crash_test {
namespace {

constexpr int kKills = 50;
// Enough records that the fill takes a while: each emptying is flushed to disk.
constexpr int kRecords = 1000;

// What a record holds and which of its fields the view empties.
struct Kind {
  const char* weight;
  const char* pressure;
  const char* reference;
  bool weight_emptied;
  bool pressure_emptied;
};
const Kind kKinds[] = {
    {"0.000", "5.0000", "", true, false}, {"30.026", "0.0000", "", false, true},
    {"0.000", "0.0000", "", true, true},  {"79.866", "0.0000", "SOLID", false, false},
    {"", "", "", false, false},           {"12.500", "1.2500", "CRC", false, false},
};
const Kind& KindOf(std::size_t record) {
  return kKinds[record % std::size(kKinds)];
}

dbf_writer::TableSpec Chemicals() {
  dbf_writer::TableSpec table;
  table.fields = host_tables::ChemicalFields();
  for (std::size_t r = 0; r < kRecords; ++r) {
    const Kind& kind = KindOf(r);
    const std::string cas = std::to_string(r);
    host_tables::NamedValues values = {
        {"CAS_NUM", cas}, {"CASE2_CHM", "F"}, {"ADD_DATE", "19970314"}};
    if (*kind.weight != '\0') values.emplace_back("MOLEC_WGT", kind.weight);
    if (*kind.pressure != '\0') values.emplace_back("VAPOR_PRSS", kind.pressure);
    if (*kind.reference != '\0') values.emplace_back("VAPOR_REF", kind.reference);
    table.records.push_back(host_tables::RecordOf(table.fields, values));
  }
  return table;
}

// The table as an uninterrupted fill leaves it.
dbf_writer::TableSpec Emptied(dbf_writer::TableSpec table) {
  const auto index = [&](std::string_view name) {
    const auto field = std::find_if(table.fields.begin(), table.fields.end(),
                                    [&](const auto& f) { return f.name == name; });
    return static_cast<std::size_t>(field - table.fields.begin());
  };
  const std::size_t weight = index("MOLEC_WGT");
  const std::size_t pressure = index("VAPOR_PRSS");
  for (std::size_t r = 0; r < kRecords; ++r) {
    if (KindOf(r).weight_emptied) table.records[r].values[weight].reset();
    if (KindOf(r).pressure_emptied) table.records[r].values[pressure].reset();
  }
  return table;
}

// Where one field lies in the file, worked out from the field list alone.
class Layout {
 public:
  explicit Layout(const std::vector<dbf_writer::FieldSpec>& fields)
      : fields_(fields),
        header_(32 + 32 * fields.size() + 1),
        record_(std::accumulate(fields.begin(), fields.end(), std::size_t{1},
                                [](std::size_t sum, const auto& f) { return sum + f.length; })) {}

  // First byte and width of field `name` in record `record` (0-based).
  std::pair<std::size_t, std::size_t> Field(std::size_t record, std::string_view name) const {
    std::size_t offset = 1;  // the deletion flag
    for (const dbf_writer::FieldSpec& field : fields_) {
      const auto width = static_cast<std::size_t>(field.length);
      if (field.name == name) return {header_ + record * record_ + offset, width};
      offset += width;
    }
    throw std::invalid_argument(std::string(name));
  }

 private:
  std::vector<dbf_writer::FieldSpec> fields_;
  std::size_t header_;
  std::size_t record_;
};

// The bytes of `after`, with the header's date of last update and every
// field the view may empty put back as in `before`, once each such field is
// found whole: all as it was, or all blank where the view empties it.
std::string WithEmptiableFieldsRestored(const std::string& before, const std::string& after,
                                        const Layout& layout) {
  std::string restored = after;
  restored.replace(1, 3, before, 1, 3);
  for (std::size_t r = 0; r < kRecords; ++r) {
    const Kind& kind = KindOf(r);
    const std::pair<const char*, bool> fields[] = {{"MOLEC_WGT", kind.weight_emptied},
                                                   {"VAPOR_PRSS", kind.pressure_emptied}};
    for (const auto& [name, emptied] : fields) {
      const auto [at, width] = layout.Field(r, name);
      const std::string was = before.substr(at, width);
      const std::string now = after.substr(at, width);
      EXPECT_TRUE(now == was || (emptied && now == std::string(width, ' ')))
          << "record " << r + 1 << " " << name << ": '" << now << "', was '" << was << "'";
      restored.replace(at, width, was);
    }
  }
  return restored;
}

TEST(ChemicalKill, OnlyWholeZeroFieldsAreEverEmptied) {
  TempFolder dir;
  const dbf_writer::TableSpec table = Chemicals();
  const Layout layout(table.fields);
  const std::string original = dbf_writer::TableBytes(table);
  const auto path = dir / "CHEMICAL.DBF";

  WriteBytes(path, original);
  const Microseconds fill = UninterruptedRun({"fill-chemical", dir.Path()});
  std::string expected = dbf_writer::TableBytes(Emptied(table));
  const std::string filled = ReadBytes(path);
  ASSERT_EQ(filled.size(), expected.size());
  expected.replace(1, 3, filled, 1, 3);
  ASSERT_TRUE(filled == expected) << "an uninterrupted fill empties every zero field";

  KillAtRandomMoments(
      {"fill-chemical", dir.Path()}, fill, kKills, [&] { WriteBytes(path, original); },
      [&](Microseconds delay) {
        const std::string left = ReadBytes(path);
        ASSERT_EQ(left.size(), original.size()) << "killed after " << delay.count() << " us";
        EXPECT_TRUE(WithEmptiableFieldsRestored(original, left, layout) == original)
            << "killed after " << delay.count() << " us, a byte outside those fields changed";
      });
}

}  // namespace
}  // namespace crash_test
