// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace ui {

// Cell texts that recur (a user's name, a reference, a description a
// report repeats on every line) kept once for every grid of the process:
// a packed cell names its text's place instead of holding it. A text is
// kept the second time it is looked up, so texts seen once (names made
// unique, numbers) do not fill the room. Places are never reused and a kept
// text never changes, so a place read from a packed row is valid for good.
// Any thread may look up and read texts at once.
class SharedTexts {
 public:
  // Shorter texts cost no more where they stand; longer ones seldom recur.
  static constexpr std::size_t kShortest = 4;
  static constexpr std::size_t kLongest = 63;
  static constexpr std::size_t kCapacity = 32768;

  SharedTexts();
  static SharedTexts& Process();

  // The place of `text`, kept from now on if it was looked up before;
  // -1 when it is not kept.
  int PlaceOf(std::string_view text);
  // The text at a place PlaceOf gave.
  std::string_view TextAt(std::size_t place) const {
    const char* const at = texts_.get() + place * kRoom;
    return {at, static_cast<unsigned char>(at[kLongest])};
  }

 private:
  // Each text in room of its own, its length in the last byte.
  static constexpr std::size_t kRoom = kLongest + 1;
  static constexpr std::size_t kSlots = 2 * kCapacity;
  static constexpr std::size_t kSeen = 65536;

  int Keep(std::string_view text, std::size_t hash);

  std::unique_ptr<char[]> texts_;
  // Open addressing on the texts' hashes, kept at most half full: a slot
  // holds a place plus one, 0 while free.
  std::unique_ptr<std::atomic<std::uint16_t>[]> slots_;
  // A fingerprint of texts looked up and not kept, one per slot, any text
  // may overwrite another's: a text is kept when it finds its own.
  std::unique_ptr<std::atomic<std::uint32_t>[]> seen_;
  std::atomic<std::size_t> kept_ = 0;
  std::mutex keeping_;
};

}  // namespace ui
