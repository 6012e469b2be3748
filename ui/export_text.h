// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/dialogs.h"

namespace ui {

class StringGrid;

// One field of a CSV file as RFC 4180 writes it: in double quotes, its own
// quotes doubled, when it holds a comma, a quote, a line break or a blank
// at either end; else as it is.
void AppendCsvField(std::string& out, std::string_view field);
// The fields joined by commas, ended by CR LF.
void AppendCsvRecord(std::string& out, std::span<const std::string_view> fields);

// The rows `first_row` to `last_row` (grid coordinates) of every column the
// grid shows (a column of width 0 is left out), headed by the columns'
// headings: as CSV, one heading record (the heading rows joined by a blank)
// and cells without their padding blanks; or as text in the columns of the
// copy (each as wide as its longest text in the grid plus one), the heading
// rows first. Either way UTF-8 with CR LF line ends.
std::string ExportGrid(const StringGrid& grid, int first_row, int last_row, ExportFormat format);

}  // namespace ui
