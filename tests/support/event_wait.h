// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace test_support {

// Turns the event loop, as the window's thread does, until `done` holds:
// work a window runs off its thread ends, and what it posted back arrives.
// Gives up after a minute, adding a test failure; returns whether `done`
// holds.
bool ProcessEventsUntil(const std::function<bool()>& done);

}  // namespace test_support
