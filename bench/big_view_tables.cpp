// SPDX-License-Identifier: MIT
// Writes the six other tables of tablescope, N records each, for the
// benchmarks:
//   big_view_tables FOLDER N
// ENVIRNMT.DBF, MAT_EVT.DBF, PEOP_EVT.DBF, PROD_CHM.DBF, PROD_EVT.DBF and
// PROD_FOR.DBF, with the host's field layouts. The same N gives the same
// bytes on every run. Identifiers count up; other texts come from short
// lists; numbers fill their field's width, about 5% blank and 25% zero;
// every record carries its creation date and most a change.

#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/table_dice.h"
#include "tools/dbf_writer/dbf_writer.h"
#include "tools/make_examples/host_tables.h"

namespace {

constexpr std::uint64_t kSeed = 20240413;

using bench::Dice;
using dbf_writer::FieldSpec;
using dbf_writer::Value;

struct TableFile {
  const char* file;
  std::vector<FieldSpec> (*fields)();
};

const TableFile kTables[] = {
    {"ENVIRNMT.DBF", &host_tables::EnvironmentFields},
    {"MAT_EVT.DBF", &host_tables::MaterialFields},
    {"PEOP_EVT.DBF", &host_tables::PeopleFields},
    {"PROD_CHM.DBF", &host_tables::ProdChmFields},
    {"PROD_EVT.DBF", &host_tables::ProdEvtFields},
    {"PROD_FOR.DBF", &host_tables::ProdForFields},
};

constexpr std::array<const char*, 8> kWords = {
    "Office, open plan", "Classroom",         "Kitchen",     "Living room",
    "Adult, sedentary",  "Child, 6-11 years", "Floor paint", "Carpet adhesive"};
constexpr std::array<const char*, 5> kReferences = {"CRC-84", "HSDB", "MERCK-12", "EPA-600",
                                                    "NIOSH"};
constexpr std::array<const char*, 6> kUsers = {"JSMITH", "RLEE",    "KPATEL",
                                               "MCHEN",  "AGARCIA", "TNGUYEN"};

std::string Cut(std::string text, int length) {
  if (text.size() > static_cast<std::size_t>(length)) text.resize(static_cast<std::size_t>(length));
  return text;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Blank 5%, zero 25%, else a value with as many whole digits as the field
// holds, spread over the decades down to its last decimal.
Value Number(Dice& dice, const FieldSpec& spec) {
  if (spec.length == 1) return dice.Chance(0.5) ? "1" : "0";  // a yes/no flag
  const double roll = dice.Uniform();
  if (roll < 0.05) return std::nullopt;
  if (roll < 0.30) return bench::Fixed(0, spec.decimals);
  const int whole_digits = spec.length - spec.decimals - (spec.decimals > 0 ? 1 : 0);
  return bench::Fixed(dice.Decades(-spec.decimals, whole_digits - 0.05), spec.decimals);
}

Value Text(Dice& dice, const FieldSpec& spec, std::uint32_t number) {
  if (spec.name == "MAT_PROD") return dice.Chance(0.5) ? "P" : "M";
  if (EndsWith(spec.name, "_ID")) {
    return Cut(spec.name.substr(0, 1) + std::to_string(number), spec.length);
  }
  if (EndsWith(spec.name, "_R")) return std::string(dice.Pick(kReferences));
  if (dice.Chance(0.1)) return std::nullopt;
  return Cut(dice.Pick(kWords), spec.length);
}

// The audit fields close every record; 30% were never changed.
void AddAudit(Dice& dice, std::vector<Value>& values) {
  values.push_back(std::string(dice.Pick(kUsers)));
  values.push_back(bench::Date(dice));
  values.push_back(bench::Time(dice));
  if (dice.Chance(0.3)) {
    values.insert(values.end(), 3, std::nullopt);
  } else {
    values.push_back(std::string(dice.Pick(kUsers)));
    values.push_back(bench::Date(dice));
    values.push_back(bench::Time(dice));
  }
}

constexpr std::size_t kAuditFields = 6;

void WriteTable(const std::filesystem::path& path, const std::vector<FieldSpec>& fields,
                std::uint32_t records, Dice& dice) {
  dbf_writer::TableWriter writer(path, {fields, {}});
  dbf_writer::Record record;
  for (std::uint32_t number = 1; number <= records; ++number) {
    record.values.clear();
    for (std::size_t f = 0; f + kAuditFields < fields.size(); ++f) {
      const FieldSpec& spec = fields[f];
      record.values.push_back(spec.type == 'N' ? Number(dice, spec) : Text(dice, spec, number));
    }
    AddAudit(dice, record.values);
    writer.Add(record);
  }
  writer.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: big_view_tables FOLDER RECORDS\n");
    return 2;
  }
  try {
    const auto records = static_cast<std::uint32_t>(std::stoul(argv[2]));
    Dice dice(kSeed);
    for (const TableFile& table : kTables) {
      WriteTable(std::filesystem::path(argv[1]) / table.file, table.fields(), records, dice);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "big_view_tables: %s\n", error.what());
    return 1;
  }
  return 0;
}
