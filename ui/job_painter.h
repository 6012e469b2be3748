// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>

#include "ui/print_job.h"

namespace ui {

// Draws `job` on `printer` with QPainter, each page as one run of glyphs per
// font; text with a byte the font lacks goes through Qt's text layout and
// its fallback fonts. Throws files::Error when the printer refuses.
void PaintJob(const PrintJob& job, QPrinter& printer);

}  // namespace ui
