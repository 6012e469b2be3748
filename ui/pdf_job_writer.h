// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>

#include "ui/print_job.h"

namespace ui {

// Writes `job` as the PDF file that `printer` prints into, each line one run
// of text in the font Qt picks for it, embedded whole. Returns false, having
// written nothing, when the printer is not printing into a PDF file, a text
// has a byte the font lacks (Qt then falls back to other fonts), or a font
// is not one Qt can hand over as TrueType tables. Throws files::Error
// naming the file when it cannot be written.
bool WritePdfFile(const PrintJob& job, QPrinter& printer);

}  // namespace ui
