// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "ui/grid_sort_keyed.h"

namespace ui {

// A column's texts, end to end: text i ends at ends[i].
struct TextList {
  std::string_view bytes;
  const std::vector<std::uint32_t>& ends;

  std::size_t Size() const { return ends.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return bytes.substr(begin, ends[i] - begin);
  }
};

// The sort keys of a column's texts, which compare as the collator
// QCollator stands on orders the texts. Where every character of the
// column has weights of its own, or makes with the next one a contraction
// of two (as Czech "ch") of the collator (no longer contraction can be
// made of the column's characters, no character is a mark that
// normalisation moves) and the collator has its default settings, a key
// is made of these units' weights, ranked among those of the column's
// units and read once from the collator, and is made again for each part
// the sort reads: no call to the collator for each text, and no memory for
// the keys. Otherwise each key is the collator's own sort key, made once
// and kept.
class TextKeys : public KeySource {
 public:
  // Keys for `texts` in `parts` parts of about equal size, each made on a
  // thread of its own. Throws std::runtime_error when there is no
  // collator for `locale`.
  TextKeys(const QLocale& locale, const TextList& texts, std::size_t parts);
  ~TextKeys() override;
  TextKeys(const TextKeys&) = delete;
  TextKeys& operator=(const TextKeys&) = delete;

  // Makes the keys of part `part` and their items (ids: the texts' places)
  // with their first chunks. Each part on one thread at most.
  void Make(std::size_t part, std::span<KeyChunk> items, Progress* progress);
  // The first text of part `part`.
  std::size_t PartBegin(std::size_t part) const { return texts_.Size() * part / part_count_; }

  void Load(std::size_t depth, KeyChunk& item) const override;

  // The keys are made of the characters' weights, not by the collator.
  bool ByCharacterWeights() const { return weights_ != nullptr; }

 private:
  class Weights;
  struct Kept;
  QLocale locale_;
  const TextList& texts_;
  std::unique_ptr<Weights> weights_;
  std::size_t part_count_;
  std::vector<Kept> kept_;  // the collator's keys of each part
};

}  // namespace ui
