// SPDX-License-Identifier: MIT
#include "ui/cups_job.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QStringList>
#include <cerrno>
#include <memory>
#include <system_error>

#include "files/error.h"
#include "files/message_text.h"

namespace ui {

namespace {

// Qt's print engine keeps the options its dialog's properties set under
// this key, as name and value in turn.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// TMPDIR, else /tmp; read under Qt's lock on the environment, as the job is
// made off the window's thread.
std::string SpoolFolder() {
  return QDir::tempPath().toStdString();
}

[[noreturn]] void SpoolFailed(int error) {
  throw files::Error("Cannot make the print job in " + files::Printable(SpoolFolder()) + ": " +
                     std::generic_category().message(error) + ".");
}

std::string Queue(const QPrinter& printer) {
  return files::Printable(printer.printerName().toStdString());
}

[[noreturn]] void Refused(const QPrinter& printer, const char* what) {
  throw files::Error("The print queue " + Queue(printer) + " " + what + ": " +
                     files::Printable(cupsLastErrorString()) + ".");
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

}  // namespace

SpoolFile::SpoolFile() {
  const std::string folder = SpoolFolder();
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return;
  // A filesystem without unnamed files: a name for as long as it takes to
  // open it.
  std::string name = folder + "/print-job-XXXXXX";
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) SpoolFailed(errno);
  ::unlink(name.c_str());
}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
}

void SpoolFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      SpoolFailed(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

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

void SendPdfToCups(const QPrinter& printer, const SpoolFile& spool) {
  // A queue's instance follows its name after a slash.
  const QStringList name = printer.printerName().split(u'/');
  const std::string queue = name.value(0).toStdString();
  const std::string instance = name.value(1).toStdString();
  const std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(
      CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
  if (!dest) Refused(printer, "is not known to the print system");
  const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(
      cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) Refused(printer, "does not answer");

  cups_option_t* raw_options = nullptr;
  int count = 0;
  for (const auto& [option, value] : CupsOptions(printer)) {
    count = cupsAddOption(option.c_str(), value.c_str(), count, &raw_options);
  }
  const std::unique_ptr<cups_option_t, OptionsDeleter> options(raw_options, OptionsDeleter{count});
  const std::string title = printer.docName().toStdString();
  int job = 0;
  if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, title.c_str(), count,
                        options.get()) > IPP_STATUS_OK_CONFLICTING) {
    Refused(printer, "refuses the job");
  }
  const auto cancel = [&] { cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job); };
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), job, title.c_str(),
                            CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    cancel();
    Refused(printer, "refuses the document");
  }
  if (::lseek(spool.Descriptor(), 0, SEEK_SET) != 0) SpoolFailed(errno);
  std::unique_ptr<char[]> buffer(new char[1 << 16]);
  for (;;) {
    const ssize_t read = ::read(spool.Descriptor(), buffer.get(), 1 << 16);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) {
      const int error = errno;
      cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
      cancel();
      SpoolFailed(error);
    }
    if (read == 0) break;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.get(), static_cast<std::size_t>(read)) !=
        HTTP_STATUS_CONTINUE) {
      cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
      cancel();
      Refused(printer, "stopped taking the document");
    }
  }
  if (cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) >
      IPP_STATUS_OK_CONFLICTING) {
    Refused(printer, "did not take the document");
  }
}

}  // namespace ui
