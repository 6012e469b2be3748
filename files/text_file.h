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

// A text file read as TextFile reads it, but a piece at a time from the
// disk, for a reader that needs each piece once, in order: however big the
// file, about a megabyte of it is held.
class TextReader {
 public:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

  // Throws files::Error as TextFile::Open does. `chunk_bytes` is how much
  // is read from the disk at a time.
  explicit TextReader(const std::filesystem::path& path, std::size_t chunk_bytes = kChunkBytes);
  // A reader of no text.
  TextReader();
  ~TextReader();
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // As TextFile::ReadPiece. Throws files::Error when the disk fails.
  bool ReadPiece(std::string& out, std::size_t max_chars = 199);

  // The file's size when opened, and how much of it has been read.
  std::uint64_t BytesInFile() const { return bytes_in_file_; }
  std::uint64_t BytesRead() const { return bytes_read_; }

 private:
  // Reads the next chunk; false once nothing more comes.
  bool ReadChunk();

  int fd_ = -1;
  std::string name_;
  std::size_t chunk_bytes_ = kChunkBytes;
  std::uint64_t bytes_in_file_ = 0;
  std::uint64_t bytes_read_ = 0;
  std::string raw_;
  // Translated text not yet handed out, from pos_.
  std::string text_;
  std::size_t pos_ = 0;
  // A carriage return that ended a chunk: whether it ends a line is known
  // only from the next chunk.
  bool carried_cr_ = false;
  bool ended_ = true;
};

// The translation of text mode on its own: CR LF to LF, end at Ctrl-Z.
std::string TranslateTextMode(std::string_view raw);

// Removes one trailing line end, as the report readers do after a piece.
void DropLineEnd(std::string& piece);

}  // namespace files
