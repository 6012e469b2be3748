/*
 * Writes the bytes through QSaveFile, which replaces the target only at commit, so a failed save
 * throws and leaves the old file as it was.
 */
#include "platform/atomic_file.h"

#include <QSaveFile>
#include <QString>

#include "platform/error.h"

namespace platform {

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(target.string()));
  const auto fail = [&](const QString& reason) {
    file.cancelWriting();
    throw Error("Cannot save " + target.string() + ": " + reason.toStdString() + ".");
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  // A short count fails like an error, so a partly written file is never committed.
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    fail(file.errorString());
  }
  if (!file.commit()) fail(file.errorString());
}

}  // namespace platform
