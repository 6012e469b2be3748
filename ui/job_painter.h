// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>

#include "ui/print_job.h"

namespace ui {

// Draws `job` on `printer` with QPainter, each page as one run of glyphs per
// font; text with a byte the font lacks goes through Qt's text layout and
// its fallback fonts. Throws files::Error when the printer refuses, naming
// `destination`, else the printer's queue or file.
void PaintJob(const PrintJob& job, QPrinter& printer, const QString& destination = {});

}  // namespace ui
