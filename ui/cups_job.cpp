// SPDX-License-Identifier: MIT
#include "ui/cups_job.h"

#include <cups/cups.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QStringList>
#include <memory>
#include <string>

#include "files/error.h"
#include "files/message_text.h"

namespace ui {

namespace {

// Qt's print engine keeps the options its dialog's properties set under
// this key, as name and value in turn.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::string QueueName(const QPrinter& printer) {
  return files::Printable(printer.printerName().toStdString());
}

// CUPS's reason is its last error on this thread unless taken before.
[[noreturn]] void Refused(const QPrinter& printer, const char* what,
                          const std::string& reason = cupsLastErrorString()) {
  throw files::Error("The print queue " + QueueName(printer) + " " + what + ": " +
                     files::Printable(reason) + ".");
}

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct OptionsDeleter {
  int count = 0;
  void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};
struct ConnectionCloser {
  void operator()(http_t* http) const { httpClose(http); }
};

}  // namespace

// As Qt's own print engine for CUPS sends them, so a job reaches the
// printer with the same settings whichever way it was made (but landscape).
std::vector<std::pair<std::string, std::string>> CupsOptions(const QPrinter& printer) {
  std::vector<std::pair<std::string, std::string>> options;
  const QPageLayout layout = printer.pageLayout();
  options.emplace_back("media", layout.pageSize().key().toStdString());
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool landscape = layout.orientation() == QPageLayout::Landscape;
  switch (printer.duplex()) {
    case QPrinter::DuplexNone:
      options.emplace_back("sides", "one-sided");
      break;
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
      break;
    case QPrinter::DuplexLongSide:
      options.emplace_back("sides", "two-sided-long-edge");
      break;
    case QPrinter::DuplexShortSide:
      options.emplace_back("sides", "two-sided-short-edge");
      break;
  }
  // Qt's engine gives "landscape" no value, which CUPS reads as false;
  // "true" asks for what it means.
  if (landscape) options.emplace_back("landscape", "true");
  if (QPrintEngine* engine = printer.printEngine()) {
    const QStringList chosen = engine->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2) {
      options.emplace_back(chosen[i].toStdString(), chosen[i + 1].toStdString());
    }
  }
  return options;
}

// A connection of the job's own: a request to CUPS made on the thread's
// shared one while the document is open (Qt asking for a printer's page
// sizes, say) would be read as part of the document.
struct CupsDocument::Queue {
  std::unique_ptr<http_t, ConnectionCloser> http;
  std::unique_ptr<cups_dest_t, DestDeleter> dest;
  std::unique_ptr<cups_dinfo_t, InfoDeleter> info;
  const QPrinter& printer;
};

CupsDocument::CupsDocument(const QPrinter& printer)
    : queue_(std::make_unique<Queue>(Queue{{}, {}, {}, printer})) {
  // A queue's instance follows its name after a slash.
  const QStringList name = printer.printerName().split(u'/');
  const std::string queue = name.value(0).toStdString();
  const std::string instance = name.value(1).toStdString();
  queue_->dest.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                                      instance.empty() ? nullptr : instance.c_str()));
  if (!queue_->dest) Refused(printer, "is not known to the print system");
  constexpr int kConnectMs = 30000;
  queue_->http.reset(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                  kConnectMs, nullptr));
  if (!queue_->http) Refused(printer, "does not answer");
  http_t* const http = queue_->http.get();
  queue_->info.reset(cupsCopyDestInfo(http, queue_->dest.get()));
  if (!queue_->info) Refused(printer, "does not answer");

  cups_option_t* raw_options = nullptr;
  int count = 0;
  for (const auto& [option, value] : CupsOptions(printer)) {
    count = cupsAddOption(option.c_str(), value.c_str(), count, &raw_options);
  }
  const std::unique_ptr<cups_option_t, OptionsDeleter> options(raw_options, OptionsDeleter{count});
  const std::string title = printer.docName().toStdString();
  if (cupsCreateDestJob(http, queue_->dest.get(), queue_->info.get(), &job_, title.c_str(), count,
                        options.get()) > IPP_STATUS_OK_CONFLICTING) {
    Refused(printer, "refuses the job");
  }
  if (cupsStartDestDocument(http, queue_->dest.get(), queue_->info.get(), job_, title.c_str(),
                            CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    const std::string reason = cupsLastErrorString();
    cupsCancelDestJob(http, queue_->dest.get(), job_);
    Refused(printer, "refuses the document", reason);
  }
  open_ = true;
}

// The cancel goes on another connection: the job's own is in the middle of
// the document, and closing it ends what was sent.
CupsDocument::~CupsDocument() {
  if (!open_) return;
  cupsCancelDestJob(CUPS_HTTP_DEFAULT, queue_->dest.get(), job_);
}

void CupsDocument::Write(std::string_view bytes) {
  if (cupsWriteRequestData(queue_->http.get(), bytes.data(), bytes.size()) !=
      HTTP_STATUS_CONTINUE) {
    Refused(queue_->printer, "stopped taking the document");
  }
}

void CupsDocument::Finish() {
  const ipp_status_t status =
      cupsFinishDestDocument(queue_->http.get(), queue_->dest.get(), queue_->info.get());
  if (status > IPP_STATUS_OK_CONFLICTING) Refused(queue_->printer, "did not take the document");
  open_ = false;
}

}  // namespace ui
