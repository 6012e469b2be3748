// SPDX-License-Identifier: MIT
#include "resultview/results_status.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "resultview/results_load.h"

namespace resultview {

namespace {
// Words the status line from a row and a count of pieces. DetailStatus turns a list's row into an
// index in the whole file, LineOf words that index, and PageHolds adds the range of lines on the
// page; SummaryStatus needs no such conversion. Indexes start at 0 and the lines shown at 1, with
// digits grouped as the locale has it.
QString Figure(std::size_t n) {
  return QLocale().toString(static_cast<qulonglong>(n));
}

QString LineOf(std::size_t index, std::size_t pieces) {
  if (pieces == 0) return QStringLiteral("End of the file");
  // The entry after the last piece has index `pieces`; it marks the end and is not counted as a
  // line.
  if (index >= pieces) {
    return QStringLiteral("End of the file, after line %1").arg(Figure(pieces));
  }
  return QStringLiteral("Line %1 of %2").arg(Figure(index + 1), Figure(pieces));
}

QString Lines(std::size_t count) {
  return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(Figure(count));
}

// The last page takes every line after the second, however many.
QString PageHolds(int band, std::size_t pieces) {
  const std::size_t first = static_cast<std::size_t>(band) * kBandSize;
  const std::size_t end = band == kDetailBands - 1 ? pieces : std::min(pieces, first + kBandSize);
  if (pieces == 0) return QStringLiteral("The detail file is empty");
  // With exactly 32,000 pieces, band 1 has `first` and `end` both 32,000 and shows just the end
  // entry.
  if (end <= first) return QStringLiteral("This page holds the end of the file");
  if (end == first + 1) return QStringLiteral("This page holds line %1").arg(Figure(end));
  return QStringLiteral("This page holds lines %1 to %2").arg(Figure(first + 1), Figure(end));
}
}  // namespace

QString DetailStatus(int band, std::optional<int> row, int title_lines, std::size_t pieces) {
  QStringList parts;
  // Without a current row, the status tells only what the page holds.
  if (row && *row >= 0) {
    if (band == 0 && *row < title_lines) {
      parts << QStringLiteral("Title line %1 of %2").arg(*row + 1).arg(title_lines);
    } else {
      const std::size_t index = static_cast<std::size_t>(band) * kBandSize +
                                static_cast<std::size_t>(*row - (band == 0 ? title_lines : 0));
      parts << LineOf(index, pieces);
    }
  }
  parts << PageHolds(band, pieces);
  return parts.join(QStringLiteral(" \u00B7 "));
}

QString SummaryStatus(std::optional<int> row, std::size_t pieces) {
  QStringList parts;
  if (row && *row >= 0) parts << LineOf(static_cast<std::size_t>(*row), pieces);
  parts << (pieces == 0 ? QStringLiteral("The summary file is empty")
                        : QStringLiteral("The summary has %1").arg(Lines(pieces)));
  return parts.join(QStringLiteral(" \u00B7 "));
}

}  // namespace resultview
