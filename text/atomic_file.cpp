#include "text/atomic_file.h"

#include <QSaveFile>
#include <QString>

#include "text/error.h"

namespace platform {

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(target.string()));
  const auto fail = [&](const QString& reason) {
    file.cancelWriting();
    throw Error("Cannot save " + target.string() + ": " + reason.toStdString() + ".");
  };
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  // A disk that fills up first takes part of a write without an error; only
  // the write of the rest fails and gives the reason ("No space left...").
  for (std::string_view rest = bytes; !rest.empty();) {
    const qint64 written = file.write(rest.data(), static_cast<qint64>(rest.size()));
    if (written <= 0) fail(file.errorString());
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!file.commit()) fail(file.errorString());
}

}  // namespace platform
