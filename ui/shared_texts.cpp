// SPDX-License-Identifier: MIT
#include "ui/shared_texts.h"

#include <cstring>
#include <functional>

namespace ui {

static_assert(SharedTexts::kCapacity < UINT16_MAX, "a slot holds a place plus one");

// The texts' room is written only as texts are kept, so pages never used
// take no memory.
SharedTexts::SharedTexts()
    : texts_(std::make_unique_for_overwrite<char[]>(kCapacity * kRoom)),
      slots_(std::make_unique<std::atomic<std::uint16_t>[]>(kSlots)),
      seen_(std::make_unique<std::atomic<std::uint32_t>[]>(kSeen)) {}

SharedTexts& SharedTexts::Process() {
  static SharedTexts texts;
  return texts;
}

int SharedTexts::PlaceOf(std::string_view text) {
  if (text.size() < kShortest || text.size() > kLongest) return -1;
  const std::size_t hash = std::hash<std::string_view>{}(text);
  for (std::size_t slot = hash % kSlots;; slot = (slot + 1) % kSlots) {
    const unsigned held = slots_[slot].load(std::memory_order_acquire);
    if (held == 0) break;
    if (TextAt(held - 1) == text) return static_cast<int>(held - 1);
  }
  if (kept_.load(std::memory_order_relaxed) == kCapacity) return -1;
  // The fingerprint never 0, which a fresh entry holds.
  const auto fingerprint = static_cast<std::uint32_t>(hash >> 32U) | 1U;
  std::atomic<std::uint32_t>& seen = seen_[(hash >> 16U) % kSeen];
  if (seen.load(std::memory_order_relaxed) != fingerprint) {
    seen.store(fingerprint, std::memory_order_relaxed);
    return -1;
  }
  return Keep(text, hash);
}

// Another thread may have kept the same text since the lookup.
int SharedTexts::Keep(std::string_view text, std::size_t hash) {
  const std::lock_guard lock(keeping_);
  std::size_t slot = hash % kSlots;
  for (;; slot = (slot + 1) % kSlots) {
    const unsigned held = slots_[slot].load(std::memory_order_relaxed);
    if (held == 0) break;
    if (TextAt(held - 1) == text) return static_cast<int>(held - 1);
  }
  const std::size_t place = kept_.load(std::memory_order_relaxed);
  if (place == kCapacity) return -1;
  char* const at = texts_.get() + place * kRoom;
  std::memcpy(at, text.data(), text.size());
  at[kLongest] = static_cast<char>(text.size());
  kept_.store(place + 1, std::memory_order_relaxed);
  // Whoever finds the slot filled reads the text written before it.
  slots_[slot].store(static_cast<std::uint16_t>(place + 1), std::memory_order_release);
  return static_cast<int>(place);
}

}  // namespace ui
