// SPDX-License-Identifier: MIT
// Writes a CHEMICAL.DBF of N records for the benchmarks:
//   big_chemical_table FILE N [ZERO_WEIGHTS]
// The same N gives the same bytes on every run (a fixed seed and our own
// arithmetic on the generator's raw output, not the library's distributions).
// About 5% of numbers are blank and 25% zero; no record holds a value that
// the chemical view's write-back would empty, so filling the grid never
// writes to the file and every run reads the same table. ZERO_WEIGHTS
// records, spread evenly, get a zero molecular weight instead, which the
// first fill empties: the table is otherwise byte for byte the one without.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "bench/table_dice.h"
#include "tools/dbf_writer/dbf_writer.h"
#include "tools/make_examples/host_tables.h"

namespace {

constexpr std::uint64_t kSeed = 20240412;

using bench::Date;
using bench::Dice;
using bench::Fixed;
using bench::Padded;
using bench::Time;

constexpr std::array<const char*, 24> kNames = {"Toluene",
                                                "Xylene (mixed isomers)",
                                                "Formaldehyde",
                                                "Acetone",
                                                "Methyl ethyl ketone",
                                                "Trichloroethylene",
                                                "2-Butoxyethanol",
                                                "Isopropanol",
                                                "n-Hexane",
                                                "Naphthalene",
                                                "Benzene",
                                                "Dichloromethane",
                                                "Ethylbenzene",
                                                "Styrene",
                                                "Tetrachloroethylene",
                                                "d-Limonene",
                                                "Ammonia",
                                                "Propylene glycol",
                                                "Diethylene glycol",
                                                "Ethanol",
                                                "Naphtha (petroleum), hydrotreated heavy",
                                                "Crystalline silica",
                                                "Titanium dioxide",
                                                "n-Butyl acetate"};
constexpr std::array<const char*, 5> kReferences = {"CRC-84", "HSDB", "MERCK-12", "EPA-600",
                                                    "NIOSH"};
constexpr std::array<const char*, 6> kUsers = {"JSMITH", "RLEE",    "KPATEL",
                                               "MCHEN",  "AGARCIA", "TNGUYEN"};

std::string CasNumber(Dice& dice) {
  return std::to_string(dice.Between(50, 99999)) + "-" + Padded(dice.Between(0, 99), 2) + "-" +
         std::to_string(dice.Between(0, 9));
}

// Blank 5%, zero 25%, else a value spread over the decades given.
dbf_writer::Value Number(Dice& dice, double low, double high, int decimals) {
  const double roll = dice.Uniform();
  if (roll < 0.05) return std::nullopt;
  if (roll < 0.30) return Fixed(0, decimals);
  return Fixed(dice.Decades(low, high), decimals);
}

dbf_writer::Record Chemical(Dice& dice, std::uint32_t number, bool zero_weight) {
  dbf_writer::Record record;
  auto& v = record.values;
  v.push_back(CasNumber(dice));
  std::string name = std::string(dice.Pick(kNames)) + " #" + std::to_string(number);
  name.resize(std::min<std::size_t>(name.size(), 40));
  v.push_back(name);
  // Never zero: a zero weight would be emptied in the file.
  v.push_back(dice.Chance(0.05) ? dbf_writer::Value() : Fixed(dice.Decades(1, 2.9), 3));
  if (zero_weight) v.back() = Fixed(0, 3);
  v.push_back(dice.Chance(0.1) ? dbf_writer::Value() : dbf_writer::Value(dice.Pick(kReferences)));
  // A zero pressure always has its reference, so it stays.
  const bool referenced = dice.Chance(0.85);
  dbf_writer::Value pressure = Number(dice, -3, 4.9, 4);
  if (!referenced && pressure && std::stod(*pressure) == 0) pressure = Fixed(1.5, 4);
  v.push_back(pressure);
  v.push_back(referenced ? dbf_writer::Value(dice.Pick(kReferences)) : dbf_writer::Value());
  v.push_back(Number(dice, -6, 0.5, 6));
  for (int rate = 0; rate < 3; ++rate) v.push_back(Number(dice, -2, 3.9, 4));
  for (int fraction = 0; fraction < 6; ++fraction) v.push_back(Number(dice, -3, -0.01, 4));
  v.push_back(dice.Chance(0.5) ? "T" : "F");
  v.push_back(dice.Pick(kUsers));
  v.push_back(Date(dice));
  v.push_back(Time(dice));
  if (dice.Chance(0.3)) {
    v.insert(v.end(), 3, std::nullopt);
  } else {
    v.push_back(dice.Pick(kUsers));
    v.push_back(Date(dice));
    v.push_back(Time(dice));
  }
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: big_chemical_table FILE RECORDS [ZERO_WEIGHTS]\n");
    return 2;
  }
  try {
    const auto records = static_cast<std::uint64_t>(std::stoul(argv[2]));
    const std::uint64_t zeros = argc == 4 ? std::stoul(argv[3]) : 0;
    dbf_writer::TableWriter writer(argv[1], {host_tables::ChemicalFields(), {}});
    Dice dice(kSeed);
    for (std::uint64_t number = 1; number <= records; ++number) {
      // Record n is one of the zeros when the n-th share of them is due.
      const bool zero = number * zeros / records != (number - 1) * zeros / records;
      writer.Add(Chemical(dice, static_cast<std::uint32_t>(number), zero));
    }
    writer.Finish();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "big_chemical_table: %s\n", error.what());
    return 1;
  }
  return 0;
}
