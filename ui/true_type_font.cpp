// SPDX-License-Identifier: MIT
#include "ui/true_type_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

namespace {

// The tables a PDF reader draws and measures the glyphs with. "cmap" is
// kept for readers that look for it, though the PDF names glyphs by number.
constexpr std::array<const char*, 6> kRequired = {"head", "hhea", "hmtx", "loca", "glyf", "maxp"};
// From skips any of these the face lacks, where a missing required table fails it. Tags are four
// bytes, hence the space in "cvt ": Assemble writes them into the directory as they stand.
constexpr std::array<const char*, 7> kOptional = {"cmap", "cvt ", "fpgm", "prep",
                                                  "OS/2", "post", "name"};

// Reads a big-endian number of at most four bytes. Nothing here checks the range, so callers test
// the table's size first.
std::uint32_t Unsigned(const QByteArray& table, int at, int bytes) {
  std::uint32_t value = 0;
  // Without the cast, a byte of 0x80 or more could sign-extend and overwrite the higher bytes.
  for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(table[at + i]);
  return value;
}
// Going through 16 bits restores the sign: 0xFF38 gives -200, not 65336.
int Signed16(const QByteArray& table, int at) {
  return static_cast<std::int16_t>(Unsigned(table, at, 2));
}

void PutUnsigned(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The sum of the data as big-endian 32-bit words, the last one padded with zeros.
std::uint32_t Checksum(std::string_view data) {
  // Overflow wraps modulo 2^32, which is how the format defines its checksums.
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < data.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // Missing bytes count as zero, so a table sums the same before and after Assemble pads it.
      const std::uint32_t byte =
          at + i < data.size() ? static_cast<unsigned char>(data[at + i]) : 0;
      word = (word << 8) | byte;
    }
    sum += word;
  }
  return sum;
}

// A font file of `tables`, sorted by tag as the table directory must be.
std::string Assemble(std::vector<std::pair<std::string, QByteArray>> tables) {
  // Tags compare by byte value, so "OS/2" comes before "cmap". Both loops below rely on this one
  // order: the first computes the offsets, the second writes the data.
  std::sort(tables.begin(), tables.end());
  const auto count = static_cast<std::uint32_t>(tables.size());
  std::uint32_t power = 1;
  std::uint32_t log2 = 0;
  // Finds the largest power of two not above the count. With all 13 tables that is 8, with log2 3,
  // so the three search fields become 128, 3 and 80.
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  std::string file;
  PutUnsigned(file, 0x00010000, 4);
  PutUnsigned(file, count, 2);
  PutUnsigned(file, power * 16, 2);
  PutUnsigned(file, log2, 2);
  PutUnsigned(file, count * 16 - power * 16, 2);
  // Data starts after the 12-byte header and 16 bytes for each table: at 220 for 13 tables.
  std::size_t offset = file.size() + 16 * tables.size();
  std::size_t head_offset = 0;
  for (auto& [tag, data] : tables) {
    // The field must be zero before any checksum is taken, as it would otherwise count in both the
    // table's sum and the file's. From has checked that head is long enough.
    if (tag == "head") {
      data.replace(8, 4, QByteArray(4, '\0'));  // the whole file's checksum goes here
      head_offset = offset;
    }
    file += tag;
    PutUnsigned(file, Checksum(std::string_view(data.constData(), data.size())), 4);
    PutUnsigned(file, static_cast<std::uint32_t>(offset), 4);
    PutUnsigned(file, static_cast<std::uint32_t>(data.size()), 4);
    // Rounds up to a multiple of four, so a 54-byte table takes 56 bytes, while the length
    // recorded above stays 54.
    offset += (data.size() + 3) / 4 * 4;
  }
  for (const auto& [tag, data] : tables) {
    file.append(data.constData(), data.size());
    // Must add exactly the padding counted into the offsets; the outer % 4 keeps a table that
    // already fits from gaining four more bytes.
    file.append(static_cast<std::size_t>((4 - data.size() % 4) % 4), '\0');
  }
  std::string adjustment;
  // The field is word-aligned and still zero, so putting the difference there makes the finished
  // file sum to this constant. The subtraction may wrap.
  PutUnsigned(adjustment, 0xB1B0AFBA - Checksum(file), 4);
  file.replace(head_offset + 8, 4, adjustment);
  return file;
}

}  // namespace

std::optional<TrueTypeFont> TrueTypeFont::From(const QRawFont& face) {
  // A variable font's tables draw its default instance only, whichever one Qt chose.
  if (!face.isValid() || !face.fontTable("fvar").isEmpty()) return std::nullopt;
  std::vector<std::pair<std::string, QByteArray>> tables;
  for (const char* tag : kRequired) {
    QByteArray data = face.fontTable(tag);
    if (data.isEmpty()) return std::nullopt;
    tables.emplace_back(tag, std::move(data));
  }
  for (const char* tag : kOptional) {
    QByteArray data = face.fontTable(tag);
    if (!data.isEmpty()) tables.emplace_back(tag, std::move(data));
  }
  // An absent table comes back empty, so the size checks below cover absence as well.
  const auto table = [&tables](std::string_view tag) {
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [tag](const auto& entry) { return entry.first == tag; });
    return found == tables.end() ? QByteArray() : found->second;
  };
  const QByteArray head = table("head");
  const QByteArray hhea = table("hhea");
  const QByteArray hmtx = table("hmtx");
  // Long enough for the fixed offsets read below and for the head field Assemble overwrites.
  if (head.size() < 54 || hhea.size() < 36) return std::nullopt;

  TrueTypeFont font;
  font.units_per_em_ = static_cast<int>(Unsigned(head, 18, 2));
  font.metrics_count_ = static_cast<int>(Unsigned(hhea, 34, 2));
  // Zero units would divide by zero in Scaled, and a zero count would wrap in Advance. Each full
  // metric takes four bytes, so passing this keeps each lookup in Advance inside the table.
  if (font.units_per_em_ == 0 || font.metrics_count_ == 0 ||
      hmtx.size() < 4 * static_cast<qsizetype>(font.metrics_count_)) {
    return std::nullopt;
  }
  font.horizontal_metrics_ = hmtx;
  font.box_ = {Signed16(head, 36), Signed16(head, 38), Signed16(head, 40), Signed16(head, 42)};
  font.ascent_ = Signed16(hhea, 4);
  font.descent_ = Signed16(hhea, 6);
  // The ascent stands in when OS/2 is absent, too short or of a version below 2, which has no cap
  // height.
  font.cap_height_ = font.ascent_;
  const QByteArray os2 = table("OS/2");
  if (os2.size() >= 90 && Unsigned(os2, 0, 2) >= 2) font.cap_height_ = Signed16(os2, 88);
  const QByteArray post = table("post");
  if (post.size() >= 16) {
    // A signed 16.16 fixed-point number: 0xFFF40000 gives -12.0.
    font.italic_angle_ = static_cast<std::int32_t>(Unsigned(post, 4, 4)) / 65536.0;
    font.fixed_pitch_ = Unsigned(post, 12, 4) != 0;
  }
  // Moves the tables away, so it comes after the last lookup.
  font.file_ = Assemble(std::move(tables));
  return font;
}

int TrueTypeFont::Advance(quint32 glyph) const {
  // Glyphs past the last full metric share its advance.
  const int metric = static_cast<int>(std::min<quint32>(glyph, metrics_count_ - 1));
  // The advance is the first half of a four-byte entry. With 3 metrics, glyph 10 reads entry 2, at
  // byte 8.
  return Scaled(static_cast<int>(Unsigned(horizontal_metrics_, 4 * metric, 2)));
}

std::array<int, 4> TrueTypeFont::BoundingBox() const {
  return {Scaled(box_[0]), Scaled(box_[1]), Scaled(box_[2]), Scaled(box_[3])};
}

int TrueTypeFont::Scaled(int units) const {
  // An advance of 1229 units in an em of 2048 gives 600.
  return static_cast<int>(std::lround(units * 1000.0 / units_per_em_));
}

}  // namespace ui
