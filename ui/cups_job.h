// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// A file of the job being made for a print queue, with no name in any
// folder: what is written never shows to another program, and a killed
// job leaves nothing behind. Throws files::Error when it cannot be made or
// written (a full disk).
class SpoolFile {
 public:
  SpoolFile();
  ~SpoolFile();
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  void Write(std::string_view bytes);
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

// The options the print dialog chose on `printer`, as CUPS takes them:
// media, copies and collation, sides, orientation, and what the dialog's
// properties set (page set, pages per sheet and the like).
std::vector<std::pair<std::string, std::string>> CupsOptions(const QPrinter& printer);

// Hands the PDF document in `spool` to the CUPS queue `printer` names, as
// application/pdf with CupsOptions(printer). Returns once the queue holds
// the job. Throws files::Error naming the queue when CUPS refuses.
void SendPdfToCups(const QPrinter& printer, const SpoolFile& spool);

}  // namespace ui
