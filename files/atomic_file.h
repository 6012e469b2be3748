// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace files {

// Replaces `target` all at once with what is written, piece by piece: a
// temporary file in the same folder is written, flushed and renamed over the
// target on Commit, so a crash or a full disk leaves the old file as it was.
// The temporary has no name until it is whole (where the filesystem allows),
// so a kill leaves nothing; a named one left by a killed save is removed by
// the next save in its folder. A writer destroyed before Commit removes its
// temporary file.
//
// The new file keeps the old one's guards: its owner, group, mode, access
// list and extended attributes. A file the user may not write, another
// user's file (unless the superuser saves, who keeps its owner), or guards
// that cannot be given to the new file are refused before anything is
// written; set-id bits never pass to another owner or group. Throws
// files::Error naming the file on failure.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();
  // A path another writer (one that opens files by name) can open to write
  // the temporary: the new file's whole content, replacing anything written
  // through Write. Valid until Commit or destruction.
  std::filesystem::path WritablePath() const;

 private:
  [[noreturn]] void Abandon(int error);
  int OpenNamedTemporary(mode_t mode);
  void Close();

  std::filesystem::path target_;
  std::filesystem::path destination_;
  std::string temporary_;  // in the folder; empty while the file has no name
  int folder_fd_ = -1;
  int fd_ = -1;
};

// The whole of `target` at once, as AtomicFileWriter writes it.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Throws files::Error naming the shown file that `target` is, under any
// spelling of its path or through a link: replacing a file the window shows
// would lose the host's report the user asked to copy.
void RefuseToReplaceShownFile(const std::filesystem::path& target,
                              std::initializer_list<std::filesystem::path> shown);

// Throws files::Error when `target` is named as one of the host's dBASE
// tables (a .dbf file): a print or a copy written over it would destroy the
// host's data.
void RefuseToReplaceHostTable(const std::filesystem::path& target);

// True when `chosen` is one of `files`, under any spelling of its path or
// through a link.
bool FileIsOneOf(const std::filesystem::path& chosen,
                 std::initializer_list<std::filesystem::path> files);

}  // namespace files
