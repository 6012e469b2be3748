// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace files {

// Report and result files larger than this are refused from their size,
// before anything is read: the views hold the text whole, several times over.
inline constexpr std::uint64_t kLargestTextFile = std::uint64_t{2} << 30;  // 2 GiB

// What a long read tells and looks at as it goes, from another thread:
// the bytes the file holds and how many are read, and a flag that stops it.
struct ReadWatch {
  std::atomic<std::uint64_t>* bytes_in_file = nullptr;
  std::atomic<std::uint64_t>* bytes_read = nullptr;
  const std::atomic<bool>* stop = nullptr;
};

// Thrown by a read whose stop flag was set; nobody is told, as nobody asked.
struct ReadStopped {};

// A text file read the way the host's platform reads text mode: CR LF is one
// line end, a lone LF is a line end too, and a Ctrl-Z ends the text. The file
// is read whole when opened, so later writes to it cannot disturb a reader.
// Copies share the text and read on from where the original stood.
class TextFile {
 public:
  // Throws files::Error naming the file when it cannot be read, is not a
  // regular file (it is opened without waiting, so a FIFO is refused, not
  // waited on), is larger than kLargestTextFile, or does not fit in memory.
  static TextFile Open(const std::filesystem::path& path);
  // The same, read a few megabytes at a time, telling `watch` how far it
  // has got and throwing ReadStopped once its stop flag is set.
  static TextFile Open(const std::filesystem::path& path, const ReadWatch& watch);
  static TextFile FromBytes(std::string_view raw);

  // Like the C library's line read into a buffer of max_chars + 1: takes at
  // most max_chars characters and stops after a line end, which is kept.
  // Returns false, leaving `out` untouched, when nothing is left to read.
  bool ReadPiece(std::string& out, std::size_t max_chars = 199);
  // The same piece as a view of the text, which lives as long as a copy of
  // this file or of SharedText does.
  bool ReadPiece(std::string_view& out, std::size_t max_chars = 199);

  // Next character, or -1 at the end of the text.
  int GetChar();

  bool AtEnd() const { return pos_ >= text_->size(); }
  const std::string& Text() const { return *text_; }
  // The translated text, for views that keep pieces of it instead of
  // copies, and where in it the next read begins.
  const std::shared_ptr<const std::string>& SharedText() const { return text_; }
  std::size_t Position() const { return pos_; }

 private:
  explicit TextFile(std::string text)
      : text_(std::make_shared<const std::string>(std::move(text))) {}
  std::shared_ptr<const std::string> text_;
  std::size_t pos_ = 0;
};

// The translation of text mode on its own: CR LF to LF, end at Ctrl-Z.
std::string TranslateTextMode(std::string_view raw);

// Removes one trailing line end, as the report readers do after a piece.
void DropLineEnd(std::string& piece);

}  // namespace files
