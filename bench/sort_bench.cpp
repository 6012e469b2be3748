// SPDX-License-Identifier: MIT
// The sort behind a heading click, on the keys of N rows (default
// 1,000,000) made from cell text as a grid holds it:
//   sort_bench [N]
// Prints one BENCH line for each of
//   sort.numbers  numbers with many ties, read from their text and sorted;
//   sort.texts    names, nearly all different, collated in the user's
//                 locale and sorted;
//   sort.reverse  the texts again, descending;
//   sort.ascii-texts  the same names with no letter outside ASCII;
//   sort.czech-texts  those in Czech, where "ch" is a letter of its own.
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/measure.h"
#include "ui/grid_sort.h"

namespace {

// Cells as a fill writes them: right-aligned numbers with three
// significant digits' worth of ties, and names of a few words.
std::vector<std::string> NumberCells(std::size_t rows) {
  std::vector<std::string> cells;
  cells.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    const unsigned long long spread = (row * 2654435761ULL) % 100000;
    cells.push_back(row % 97 == 0 ? "       N/A"
                                  : "  " + std::to_string(static_cast<double>(spread) / 100.0));
  }
  return cells;
}

// With `umlaut` one word is "Äthyl", else "Ethyl": texts of ASCII alone
// are collated without the collator.
std::vector<std::string> NameCells(std::size_t rows, bool umlaut) {
  const char* const kWords[] = {"Methyl",  umlaut ? "\xC3\x84thyl" : "Ethyl",
                                "Propyl",  "Butyl",
                                "chlorid", "benzol",
                                "acetat",  "Oxid",
                                "Phenol",  "amin"};
  std::vector<std::string> cells;
  cells.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    unsigned long long mix = row * 2862933555777941757ULL + 3037000493ULL;
    std::string name;
    for (int word = 0; word < 3; ++word) {
      name += kWords[mix % 10];
      mix /= 10;
    }
    name += " " + std::to_string(row % 9973);
    cells.push_back(std::move(name));
  }
  return cells;
}

void Time(const char* name, const std::vector<std::string>& cells, bool descending) {
  const bench::Phase phase;
  ui::SortKeys keys;
  keys.Reserve(cells.size());
  for (const std::string& cell : cells) keys.AddCell(cell);
  const std::vector<std::uint32_t> order = ui::SortOrder(keys, descending, QLocale());
  bench::Print(name, phase.Stop(), order.size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const std::vector<std::string> numbers = NumberCells(rows);
  const std::vector<std::string> names = NameCells(rows, true);
  const std::vector<std::string> ascii_names = NameCells(rows, false);
  Time("sort.numbers", numbers, false);
  Time("sort.texts", names, false);
  Time("sort.reverse", names, true);
  Time("sort.ascii-texts", ascii_names, false);
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  Time("sort.czech-texts", ascii_names, false);
  return 0;
}
