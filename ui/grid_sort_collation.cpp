// SPDX-License-Identifier: MIT
#include "ui/grid_sort_collation.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "ui/work_progress.h"

namespace ui {

namespace {

constexpr std::size_t kCancelCheckEvery = 4096;

void CheckCancel(Progress* progress, std::size_t done) {
  if (progress != nullptr && done % kCancelCheckEvery == 0) progress->ThrowIfCancelled();
}

using Collator = std::unique_ptr<UCollator, decltype(&ucol_close)>;
using Set = std::unique_ptr<USet, decltype(&uset_close)>;

// The collator QCollator uses for `locale`, set as QCollator sets it: texts
// that are canonically equivalent (marks in another order) collate alike.
// One for each thread.
Collator OpenCollator(const QLocale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(locale.name().toUtf8().constData(), &status), &ucol_close);
  ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  if (U_FAILURE(status)) throw std::runtime_error("There is no collation for the user's locale.");
  return collator;
}

// A character of well-formed UTF-8 at `at`, which moves past it.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t c = lead & (0x3FU >> more);
  for (int i = 0; i < more; ++i) c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3FU);
  return c;
}

// The characters of `texts` below U+FFFE, each once; false when a text is
// no well-formed UTF-8 or holds another.
bool CharactersOf(const TextList& texts, std::vector<bool>& seen) {
  seen.assign(0xFFFE, false);
  std::array<bool, 0x80> ascii{};
  for (std::size_t i = 0; i < texts.Size(); ++i) {
    const std::string_view text = texts[i];
    for (std::size_t at = 0; at < text.size();) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte < 0x80) {
        ascii[byte] = true;
        ++at;
        continue;
      }
      UChar32 c = 0;
      auto index = static_cast<int32_t>(at);
      U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index,
              static_cast<int32_t>(text.size()), c);
      if (c < 0 || c >= 0xFFFE) return false;
      seen[static_cast<std::size_t>(c)] = true;
      at = static_cast<std::size_t>(index);
    }
  }
  for (std::size_t c = 0; c < ascii.size(); ++c) seen[c] = ascii[c];
  return true;
}

// One collation element's weights, as the collator's keys order them.
struct Element {
  std::uint32_t primary = 0;
  std::uint32_t secondary = 0;
  std::uint32_t tertiary = 0;
};

// The collation elements of `characters`. The iterator gives each element in
// one or two 32-bit halves: the first with the primary's upper 16 bits, the
// secondary's and tertiary's upper bytes; a continuation (low bits 11) with
// their lower parts. The tertiary's case bits (the top two) take part in no
// key with the default settings.
std::vector<Element> ElementsOf(const UCollator& collator, std::u32string_view characters) {
  std::array<UChar, 4> text{};
  int32_t length = 0;
  for (const char32_t c : characters)
    U16_APPEND_UNSAFE(text.data(), length, static_cast<UChar32>(c));
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UCollationElements, decltype(&ucol_closeElements)> elements(
      ucol_openElements(&collator, text.data(), length, &status), &ucol_closeElements);
  std::vector<Element> found;
  for (int32_t order = ucol_next(elements.get(), &status);
       U_SUCCESS(status) && order != UCOL_NULLORDER; order = ucol_next(elements.get(), &status)) {
    const auto half = static_cast<std::uint32_t>(order);
    if ((half & 0xC0U) == 0xC0U && !found.empty()) {
      Element& element = found.back();
      element.primary |= half >> 16;
      element.secondary |= (half >> 8) & 0xFFU;
      element.tertiary |= half & 0x3FU;
      continue;
    }
    found.push_back({half & 0xFFFF0000U, half & 0xFF00U, (half & 0x3FU) << 8});
  }
  if (U_FAILURE(status)) throw std::runtime_error("The collator failed on a character.");
  return found;
}

// The contractions of the collator (sequences of characters with weights
// of their own) that have every character in `seen`, each of two
// characters; nullopt when such a contraction is longer, or a character
// takes other weights after a prefix (these are in the set with prefixes
// alone): a text of the column's characters may hold one, and the key
// cannot be made of units of one or two characters.
std::optional<std::vector<std::u32string>> PairsIn(const UCollator& collator,
                                                   const std::vector<bool>& seen) {
  UErrorCode status = U_ZERO_ERROR;
  const Set with_prefixes(uset_openEmpty(), &uset_close);
  const Set contractions(uset_openEmpty(), &uset_close);
  ucol_getContractionsAndExpansions(&collator, with_prefixes.get(), nullptr, true, &status);
  ucol_getContractionsAndExpansions(&collator, contractions.get(), nullptr, false, &status);
  if (U_FAILURE(status)) throw std::runtime_error("The collator failed on its contractions.");
  const auto in_texts = [&](UChar32 c) {
    return c >= 0 && static_cast<std::size_t>(c) < seen.size() && seen[static_cast<std::size_t>(c)];
  };
  std::vector<std::u32string> pairs;
  std::array<UChar, 64> string{};
  for (int32_t item = 0; item < uset_getItemCount(with_prefixes.get()); ++item) {
    UChar32 start = 0;
    UChar32 end = 0;
    status = U_ZERO_ERROR;
    const int32_t length = uset_getItem(with_prefixes.get(), item, &start, &end, string.data(),
                                        static_cast<int32_t>(string.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) return std::nullopt;  // too long to read
    if (length == 0) continue;
    std::u32string characters;
    bool all = true;
    for (int32_t at = 0; at < length && all;) {
      UChar32 c = 0;
      U16_NEXT(string.data(), at, length, c);
      all = in_texts(c);
      characters.push_back(static_cast<char32_t>(c));
    }
    if (!all) continue;
    if (characters.size() != 2 || !uset_containsString(contractions.get(), string.data(), length)) {
      return std::nullopt;
    }
    pairs.push_back(std::move(characters));
  }
  return pairs;
}

bool HasDefaultSettings(const UCollator& collator) {
  UErrorCode status = U_ZERO_ERROR;
  const auto setting = [&](UColAttribute attribute) {
    return ucol_getAttribute(&collator, attribute, &status);
  };
  const bool defaults =
      setting(UCOL_STRENGTH) == UCOL_TERTIARY &&
      setting(UCOL_ALTERNATE_HANDLING) == UCOL_NON_IGNORABLE &&
      setting(UCOL_CASE_FIRST) == UCOL_OFF && setting(UCOL_CASE_LEVEL) == UCOL_OFF &&
      setting(UCOL_FRENCH_COLLATION) == UCOL_OFF && setting(UCOL_NUMERIC_COLLATION) == UCOL_OFF;
  const int32_t reordered = ucol_getReorderCodes(&collator, nullptr, 0, &status);
  return U_SUCCESS(status) && defaults && reordered == 0;
}

// The ranks of `weights` (none 0) among themselves, from 1; nullopt past
// two bytes.
struct Ranks {
  std::vector<std::uint32_t> sorted;
  int width = 1;

  static std::optional<Ranks> Of(std::vector<std::uint32_t> weights) {
    std::sort(weights.begin(), weights.end());
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    if (weights.size() > 0xFFFF) return std::nullopt;
    const int width = weights.size() > 0xFF ? 2 : 1;
    return Ranks{std::move(weights), width};
  }
  void Write(std::uint32_t weight, std::vector<std::uint8_t>& out) const {
    const auto rank = static_cast<std::uint32_t>(
        std::lower_bound(sorted.begin(), sorted.end(), weight) - sorted.begin() + 1);
    if (width == 2) out.push_back(static_cast<std::uint8_t>(rank >> 8));
    out.push_back(static_cast<std::uint8_t>(rank));
  }
};

}  // namespace

// With default settings a key compares level by level: the primary weights
// of all the text's collation elements, then the secondary ones, then the
// tertiary ones, leaving out weights of 0. Where no character's elements
// depend on its neighbours but through contractions of two characters, a
// text's elements are those of its units (contractions taken from the
// left, else characters) one after another, so its key is its units'
// weights (ranked) level by level, each level ended by a 0.
class TextKeys::Weights {
 public:
  static std::unique_ptr<Weights> Of(const UCollator& collator, const TextList& texts) {
    if (!HasDefaultSettings(collator)) return nullptr;
    std::vector<bool> seen;
    if (!CharactersOf(texts, seen)) return nullptr;
    const std::optional<std::vector<std::u32string>> pairs = PairsIn(collator, seen);
    if (!pairs) return nullptr;
    // The characters of the column, then the contractions of two of them.
    std::vector<std::u32string> units;
    std::vector<std::vector<Element>> elements;
    for (char32_t c = 0; c < seen.size(); ++c) {
      if (!seen[c]) continue;
      const auto code = static_cast<UChar32>(c);
      // Marks that normalisation may move, and characters whose
      // decomposition begins with one, are collated with their neighbours.
      if (u_getCombiningClass(code) != 0 ||
          u_getIntPropertyValue(code, UCHAR_LEAD_CANONICAL_COMBINING_CLASS) != 0) {
        return nullptr;
      }
      units.emplace_back(1, c);
    }
    units.insert(units.end(), pairs->begin(), pairs->end());
    elements.reserve(units.size());
    for (const std::u32string& unit : units) elements.push_back(ElementsOf(collator, unit));
    std::vector<std::uint32_t> primaries;
    std::vector<std::uint32_t> secondaries;
    std::vector<std::uint32_t> tertiaries;
    // Where every element with a secondary weight has a primary one and all
    // secondary weights are one, texts of equal primaries have equal
    // secondaries: the key leaves them out.
    bool one_secondary = true;
    for (const std::vector<Element>& list : elements) {
      for (const Element& element : list) {
        if (element.primary != 0) primaries.push_back(element.primary);
        if (element.secondary != 0) {
          one_secondary = one_secondary && element.primary != 0 &&
                          (secondaries.empty() || element.secondary == secondaries.front());
          secondaries.push_back(element.secondary);
        }
        if (element.tertiary != 0) tertiaries.push_back(element.tertiary);
      }
    }
    const std::optional<Ranks> primary = Ranks::Of(std::move(primaries));
    const std::optional<Ranks> secondary = Ranks::Of(std::move(secondaries));
    const std::optional<Ranks> tertiary = Ranks::Of(std::move(tertiaries));
    if (!primary || !secondary || !tertiary) return nullptr;

    auto weights = std::make_unique<Weights>();
    weights->secondaries_ = !one_secondary;
    weights->index_.assign(seen.size(), 0);
    weights->characters_.resize(1);  // index 0: a character not in the column
    for (std::size_t i = 0; i < units.size(); ++i) {
      Character character;
      character.at = static_cast<std::uint32_t>(weights->bytes_.size());
      for (const Element& element : elements[i]) {
        if (element.primary != 0) primary->Write(element.primary, weights->bytes_);
      }
      character.size[0] = static_cast<std::uint8_t>(weights->bytes_.size() - character.at);
      for (const Element& element : elements[i]) {
        if (element.secondary != 0 && weights->secondaries_) {
          secondary->Write(element.secondary, weights->bytes_);
        }
      }
      character.size[1] =
          static_cast<std::uint8_t>(weights->bytes_.size() - character.at - character.size[0]);
      for (const Element& element : elements[i]) {
        if (element.tertiary != 0) tertiary->Write(element.tertiary, weights->bytes_);
      }
      const std::size_t size = weights->bytes_.size() - character.at;
      if (size > 0xFF) return nullptr;
      character.size[2] = static_cast<std::uint8_t>(size - character.size[0] - character.size[1]);
      const auto entry = static_cast<std::uint32_t>(weights->characters_.size());
      weights->characters_.push_back(character);
      if (units[i].size() == 1) {
        weights->index_[units[i][0]] |= entry;
        continue;
      }
      weights->index_[units[i][0]] |= kStartsPair;
      weights->pairs_.push_back({units[i][0], units[i][1], entry});
    }
    return weights;
  }

  // The chunk of the key of `text` from `depth` on.
  void Load(std::string_view text, std::size_t depth, KeyChunk& item) const {
    std::array<std::uint8_t, KeyChunk::kBytes + 1> chunk{};
    const std::size_t end = depth + chunk.size();
    std::size_t at = 0;  // in the key
    const std::uint8_t* const weights = bytes_.data();
    // Writes the key's bytes that fall in the chunk; false once past it,
    // which may be within a unit's bytes.
    const auto put = [&](const std::uint8_t* from, std::size_t size) {
      for (std::size_t b = 0; b < size; ++b, ++at) {
        if (at == end) return false;
        if (at >= depth) chunk[at - depth] = from[b];
      }
      return at < end;
    };
    constexpr std::uint8_t kEndOfLevel = 0;
    const auto level = [&](int part) {
      for (std::size_t i = 0; i < text.size();) {
        const Character& character = characters_[NextUnit(text, i)];
        std::size_t from = character.at;
        for (int p = 0; p < part; ++p) from += character.size[p];
        if (!put(weights + from, character.size[part])) return false;
      }
      return put(&kEndOfLevel, 1);
    };
    if (level(0) && (!secondaries_ || level(1))) level(2);
    item.Read(chunk.data(), std::min(at, end) - depth);
  }

 private:
  // In index_: the character begins a contraction of two.
  static constexpr std::uint32_t kStartsPair = std::uint32_t{1} << 31;
  struct Pair {
    char32_t first;
    char32_t second;
    std::uint32_t entry;
  };

  // The entry of the character at `i`, or of the contraction that begins
  // there; `i` moves past it. Contractions are taken from the left, as the
  // collator takes them.
  std::uint32_t NextUnit(std::string_view text, std::size_t& i) const {
    const char32_t c = NextCharacter(text, i);
    const std::uint32_t entry = index_[c];
    if ((entry & kStartsPair) == 0) return entry;
    if (i < text.size()) {
      std::size_t after = i;
      const char32_t next = NextCharacter(text, after);
      for (const Pair& pair : pairs_) {
        if (pair.first == c && pair.second == next) {
          i = after;
          return pair.entry;
        }
      }
    }
    return entry & ~kStartsPair;
  }

  // A character's ranked weights in bytes_ from `at`: its primary ones,
  // then its secondary ones, then its tertiary ones.
  struct Character {
    std::uint32_t at = 0;
    std::array<std::uint8_t, 3> size{};
  };
  std::vector<std::uint32_t> index_;  // of each character in characters_
  std::vector<Character> characters_;
  std::vector<Pair> pairs_;
  std::vector<std::uint8_t> bytes_;
  bool secondaries_ = true;
};

// One part's keys made by the collator, end to end.
struct TextKeys::Kept {
  KeyBytes bytes;
  std::vector<std::uint32_t> ends;
};

TextKeys::TextKeys(const QLocale& locale, const TextList& texts, std::size_t parts)
    : locale_(locale),
      texts_(texts),
      weights_(Weights::Of(*OpenCollator(locale), texts)),
      part_count_(parts),
      kept_(weights_ ? 0 : parts) {}

TextKeys::~TextKeys() = default;

void TextKeys::Make(std::size_t part, std::span<KeyChunk> items, Progress* progress) {
  const std::size_t first = PartBegin(part);
  const std::size_t last = PartBegin(part + 1);
  if (weights_) {
    for (std::size_t i = first; i < last; ++i) {
      CheckCancel(progress, i);
      KeyChunk& item = items[i - first];
      item.id = static_cast<std::uint32_t>(i);
      weights_->Load(texts_[i], 0, item);
    }
    return;
  }
  const Collator collator = OpenCollator(locale_);
  Kept& kept = kept_[part];
  kept.ends.reserve(last - first);
  std::vector<UChar> utf16;
  for (std::size_t i = first; i < last; ++i) {
    CheckCancel(progress, i);
    const std::string_view text = texts_[i];
    if (utf16.size() < text.size() + 1) utf16.resize(text.size() * 2 + 16);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    auto room = static_cast<int32_t>(text.size() * 4 + 32);
    int32_t size = ucol_getSortKey(collator.get(), utf16.data(), length,
                                   kept.bytes.Room(static_cast<std::size_t>(room)), room);
    if (size > room) {
      size = ucol_getSortKey(collator.get(), utf16.data(), length,
                             kept.bytes.Room(static_cast<std::size_t>(size)), size);
    }
    KeyChunk& item = items[i - first];
    item.id = static_cast<std::uint32_t>(i);
    item.Read(kept.bytes.Room(0), static_cast<std::size_t>(size));
    kept.bytes.Used(static_cast<std::size_t>(size));
    if (kept.bytes.Size() > UINT32_MAX) throw std::length_error("The texts are too long to sort.");
    kept.ends.push_back(static_cast<std::uint32_t>(kept.bytes.Size()));
  }
}

void TextKeys::Load(std::size_t depth, KeyChunk& item) const {
  if (weights_) return weights_->Load(texts_[item.id], depth, item);
  std::size_t part = part_count_ - 1;
  while (item.id < PartBegin(part)) --part;
  const Kept& kept = kept_[part];
  const std::size_t index = item.id - PartBegin(part);
  const std::size_t begin = index == 0 ? 0 : kept.ends[index - 1];
  item.Read(kept.bytes.Data() + begin + depth, kept.ends[index] - begin - depth);
}

}  // namespace ui
