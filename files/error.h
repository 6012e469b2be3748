// SPDX-License-Identifier: MIT
#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace files {

// Every failure the user should read about: the text is a whole sentence that
// names the file, record or field concerned, and is shown as it stands.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& sentence) : std::runtime_error(sentence) {}
};

// Runs `work`; running out of memory in it becomes the sentence "There is
// not enough memory to WHAT.", so the user learns what could not be read or
// shown, and the program goes on.
template <typename Work>
decltype(auto) NamingMemoryShortage(const std::string& what, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw Error("There is not enough memory to " + what + ".");
  }
}

}  // namespace files
