// SPDX-License-Identifier: MIT
#pragma once

#include <QPrinter>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

// A job on the CUPS queue `printer` names, its one PDF document sent as it
// is made, so the queue holds the job as soon as its last page is written.
// CUPS starts a job only once its document is whole: a job dropped before
// Finish (destroyed, or a write that failed) is cancelled and nothing of it
// is printed. Every call comes from the thread that made the job, whose
// connection to CUPS it uses. Throws files::Error naming the queue when
// CUPS refuses.
class CupsDocument {
 public:
  explicit CupsDocument(const QPrinter& printer);
  ~CupsDocument();
  CupsDocument(const CupsDocument&) = delete;
  CupsDocument& operator=(const CupsDocument&) = delete;

  void Write(std::string_view bytes);
  // Returns once the queue holds the whole job.
  void Finish();

 private:
  struct Queue;
  std::unique_ptr<Queue> queue_;
  int job_ = 0;
  bool open_ = false;
};

// The options the print dialog chose on `printer`, as CUPS takes them:
// media, copies and collation, sides, orientation, and what the dialog's
// properties set (page set, pages per sheet and the like).
std::vector<std::pair<std::string, std::string>> CupsOptions(const QPrinter& printer);

}  // namespace ui
