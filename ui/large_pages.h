// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace ui {

// Asks the system to back the memory at `data` with large pages where it
// can, before anything is written to it. A sort or a copy of a million
// rows writes tens of megabytes of fresh memory at once, and where the
// first write to each small page costs a fault of its own, those faults
// cost more than the work. Does nothing where the system has no such pages.
void PreferLargePages(const void* data, std::size_t bytes);

}  // namespace ui
