// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace fuzz {

// Choices drawn from the input's hash, so that each input always takes the
// same ones and the fuzzer's mutations reach all of them.
class Choices {
 public:
  explicit Choices(std::string_view bytes) : state_(std::hash<std::string_view>{}(bytes) | 1) {}
  std::size_t Below(std::size_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return bound == 0 ? 0 : static_cast<std::size_t>(state_ % bound);
  }

 private:
  std::uint64_t state_;
};

}  // namespace fuzz
