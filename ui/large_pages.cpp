// SPDX-License-Identifier: MIT
#include "ui/large_pages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace ui {

void PreferLargePages(const void* data, std::size_t bytes) {
#ifdef __linux__
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  // Only whole large pages inside the memory: the first starts where the
  // address is next a multiple of their size.
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t skip = (kLargePage - begin % kLargePage) % kLargePage;
  if (bytes <= skip) return;
  const std::uintptr_t length = (bytes - skip) / kLargePage * kLargePage;
  // Advice only: where the system has no large pages to give, the memory
  // works as before.
  if (length > 0) {
    madvise(const_cast<char*>(static_cast<const char*>(data)) + skip, length, MADV_HUGEPAGE);
  }
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace ui
