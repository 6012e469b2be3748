// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace files {

// Replaces `target` all at once with what is written, piece by piece: a
// temporary file in the same folder is written, flushed and renamed over the
// target on Commit, so a crash or a full disk leaves the old file as it was.
// A writer destroyed before Commit removes its temporary file. Throws
// files::Error naming the file on failure.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Abandon(int error);

  std::filesystem::path target_;
  std::filesystem::path destination_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// The whole of `target` at once, as AtomicFileWriter writes it.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Throws files::Error naming the shown file that `target` is, under any
// spelling of its path or through a link: replacing a file the window shows
// would lose the host's report the user asked to copy.
void RefuseToReplaceShownFile(const std::filesystem::path& target,
                              std::initializer_list<std::filesystem::path> shown);

}  // namespace files
