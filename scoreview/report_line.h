// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "files/text_file.h"

namespace scoreview {

enum class LineStatus { kLineRead, kEndOfFile };

// The next line of a report file as the host's C library hands it over: at
// most 199 characters, so a longer line arrives in several pieces, with the
// line end dropped. At the end of the file `text` is empty.
LineStatus ReadReportLine(files::TextFile& file, std::string& text);

}  // namespace scoreview
