// SPDX-License-Identifier: MIT
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <vector>

#include "files/codepage.h"
#include "files/error.h"

namespace {

std::vector<std::string> Pieces(std::string_view raw) {
  auto file = files::TextFile::FromBytes(raw);
  std::vector<std::string> pieces;
  std::string piece;
  while (file.ReadPiece(piece)) pieces.push_back(piece);
  return pieces;
}

TEST(TextFile, ReadsLineEndsAsTextModeDoes) {
  struct Case {
    std::string raw;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a\n", "b\n"}},
      {"a\nb", {"a\n", "b"}},
      {"a\rb\r\n", {"a\rb\n"}},
      {"a\r\n\x1A"
       "after",
       {"a\n"}},
      {"", {}},
      {"\n\n", {"\n", "\n"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Pieces(c.raw), c.pieces) << c.raw;
}

TEST(TextFile, SplitsLongLinesIntoPiecesOf199) {
  const std::string line450(450, 'x');
  const auto pieces = Pieces(line450 + "\r\n");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 199u);
  EXPECT_EQ(pieces[1].size(), 199u);
  EXPECT_EQ(pieces[2], std::string(52, 'x') + "\n");

  const auto exact = Pieces(std::string(199, 'y') + "\n");
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_EQ(exact[1], "\n");
}

TEST(TextFile, EndOfFileLeavesBufferAlone) {
  auto file = files::TextFile::FromBytes("x");
  std::string piece = "old";
  ASSERT_TRUE(file.ReadPiece(piece));
  EXPECT_EQ(piece, "x");
  EXPECT_FALSE(file.ReadPiece(piece));
  EXPECT_EQ(piece, "x");
  EXPECT_EQ(file.GetChar(), -1);
}

TEST(TextFile, MissingFileNamesTheFile) {
  try {
    files::TextFile::Open("/nonexistent/dir/test.txt");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/dir/test.txt"), std::string::npos);
  }
}

// A watched read of a file bigger than its steps tells its size and how far
// it got, reads what an unwatched one reads, and stops when told to.
TEST(TextFile, AWatchedReadTellsHowFarItGotAndStopsWhenTold) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("watched-read-" + std::to_string(getpid()));
  std::string bytes;
  for (int line = 0; bytes.size() < (std::size_t{20} << 20); ++line) {
    bytes += "line " + std::to_string(line) + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << bytes;
  std::atomic<std::uint64_t> size = 0;
  std::atomic<std::uint64_t> read = 0;
  std::atomic<bool> stop = false;
  const files::TextFile watched = files::TextFile::Open(path, {&size, &read, &stop});
  EXPECT_EQ(watched.Text(), files::TextFile::Open(path).Text());
  EXPECT_EQ(size, bytes.size());
  EXPECT_EQ(read, bytes.size());
  stop = true;
  EXPECT_THROW(files::TextFile::Open(path, {&size, &read, &stop}), files::ReadStopped);
  std::filesystem::remove(path);
}

// Read a chunk at a time, a file gives the pieces it gives read whole,
// wherever the chunks split a CR LF, a line or the text before a Ctrl-Z.
TEST(TextReader, GivesThePiecesOfTheWholeFileWhateverTheChunks) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("text-reader-" + std::to_string(getpid()));
  const std::string cases[] = {
      "one\r\ntwo\nthree\r\n",
      "a\rb\r\n\r\r\n\r",
      std::string(450, 'x') + "\r\n" + std::string(199, 'y') + "\r\nz",
      "kept\r\nkept too\x1Alost\r\n",
      "",
      "\r\n\r\n",
  };
  for (const std::string& bytes : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::vector<std::string> whole;
    files::TextFile file = files::TextFile::Open(path);
    for (std::string piece; file.ReadPiece(piece);) whole.push_back(piece);
    for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
      SCOPED_TRACE(::testing::PrintToString(bytes) + " in chunks of " + std::to_string(chunk));
      files::TextReader reader(path, chunk);
      std::vector<std::string> pieces;
      for (std::string piece; reader.ReadPiece(piece);) pieces.push_back(piece);
      EXPECT_EQ(pieces, whole);
      EXPECT_EQ(reader.BytesInFile(), bytes.size());
    }
  }
  std::filesystem::remove(path);
  EXPECT_THROW(files::TextReader{path}, files::Error);
  std::string piece;
  EXPECT_FALSE(files::TextReader().ReadPiece(piece));
}

TEST(CodePage, DecodesWindows1252AndCountsCharacters) {
  const std::string utf8 = files::DecodeToUtf8("caf\xE9 \x80");
  EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(files::Utf8Length(utf8), 6u);
  EXPECT_EQ(files::DecodeToUtf8("\x81"), "\xC2\x81");
}

// Long texts are counted eight bytes at a time: every length and every
// place of a many-byte character must count the same as one by one.
TEST(CodePage, CountsCharactersOfTextsOfEveryLength) {
  const std::string pieces[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", " "};
  for (int seed = 0; seed < 200; ++seed) {
    std::string text;
    std::size_t chars = 0;
    for (int i = 0; i < seed % 37; ++i) {
      text += pieces[(seed * 7 + i * 3 + i * i) % 5];
      ++chars;
    }
    EXPECT_EQ(files::Utf8Length(text), chars) << seed;
  }
  EXPECT_EQ(files::DecodeToUtf8("abcdefghij\xE9klmnopqrstuvw\x80xyz12345678"),
            "abcdefghij\xC3\xA9klmnopqrstuvw\xE2\x82\xACxyz12345678");
  const std::string accented = files::DecodeToUtf8(std::string(100, '\xE9'));
  EXPECT_EQ(files::Utf8Length(accented), 100u);
  EXPECT_EQ(files::Utf8Length(std::string(100, '\x7F')), 100u);
}

// Texts are tested a word or half word at a time: a byte past ASCII is seen
// at every place of every length.
TEST(CodePage, FindsAByteBeyondAsciiAnywhere) {
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string ascii(length, '\x7F');
    EXPECT_TRUE(files::IsAscii(ascii)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string text = ascii;
      text[at] = '\x80';
      EXPECT_FALSE(files::IsAscii(text)) << length << " " << at;
      const std::string_view cells[] = {"ab", text, ""};
      EXPECT_FALSE(files::IsAscii(cells)) << length << " " << at;
    }
  }
}

}  // namespace
