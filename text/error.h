#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Every failure the user should read about: the text is a whole sentence that
// names the file, record or field concerned, and is shown as it stands.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace platform
