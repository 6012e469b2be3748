// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "print/print_target.h"

namespace bench {

// Where a benchmark prints: "record" gives the recorder at 600 dpi on a
// landscape letter page; "pdf FILE" gives the real printer writing FILE.
// Returns nothing for any other choice.
std::unique_ptr<print::PrintTarget> MakePrintTarget(const std::string& kind,
                                                    const std::string& pdf_file);

// Lines of a text file, for the per-line figures.
std::size_t LineCount(const std::string& path);

}  // namespace bench
