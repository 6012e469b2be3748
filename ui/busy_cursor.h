// SPDX-License-Identifier: MIT
#pragma once

namespace ui {

// The wait cursor over every window of the program while one lives: the
// load, print or save it covers runs on the one thread, so the window
// answers nothing until it ends.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ui
