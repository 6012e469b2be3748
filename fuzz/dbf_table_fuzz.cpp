// SPDX-License-Identifier: MIT
// Any bytes as a table, read through blocks of a few records so that small
// inputs cross many block ends: every field of every record read every way
// (numbers through the grid's FormatNumber too, and through the quick
// readings the table views use, which must agree with the table layer), a
// walk in key order, and a
// write-back walk over the whole table that empties fields of records the
// input picks, as the chemical view does. Some inputs have the header
// rewritten by "the host" part-way through that walk: nothing may be
// written after that, and the walk must stop with the sentence for it.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/dbf_field_value.h"
#include "dbf/dbf_file.h"
#include "dbf/dbf_keyed_table.h"
#include "dbf/dbf_layout.h"
#include "dbf/dbf_table.h"
#include "files/error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_choices.h"
#include "fuzz/fuzz_scratch.h"
#include "tablescope/format_number.h"

namespace {

using fuzz::Check;
using fuzz::Choices;

constexpr char kTable[] = "FUZZ.DBF";

// True when `action` completes, false when it throws files::Error; any
// other exception escapes and counts as a crash.
bool Completes(const std::function<void()>& action, std::string* sentence = nullptr) {
  try {
    action();
    return true;
  } catch (const files::Error& error) {
    if (sentence != nullptr) *sentence = error.what();
    return false;
  }
}

std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  const dbf::DbfFile file(fuzz::ScratchDir() / kTable);
  for (const dbf::DbfField& field : file.Layout().fields) names.push_back(field.name);
  return names;
}

void ReadEveryWay(const dbf::Field& field) {
  field.Name();
  field.Type();
  const bool null = field.IsNull();
  std::string text;
  if (Completes([&] { text = field.AsText(); })) {
    Check(!null || text.empty(), "a null field reads as empty text");
    Check(text.find('\0') == std::string::npos || field.Type() == 'C',
          "only a character field's text may hold a NUL");
  }
  double number = 0;
  if (Completes([&] { number = field.AsFloatOr(-9); })) {
    std::string cell;
    tablescope::FormatNumberInto(cell, number, ",");
    Check(!cell.empty(), "a number always has a cell text");
  }
  std::string sentence;
  if (!Completes([&] { field.AsFloat(); }, &sentence)) {
    Check(sentence.find('\0') == std::string::npos, "a sentence never holds a NUL");
  }
  Check(!(null && Completes([&] { field.AsFloat(); })), "a null field has no number");
  Check(!(null && Completes([&] { field.AsBoolean(); })), "a null field has no truth value");
  Check(!(null && Completes([&] { field.AsDate(); })), "a null field has no date");
}

// The quick readings the table views take their values from give what the
// table layer gives for the same bytes whenever they take a value; what
// they leave goes to the table layer, whose value or error then stands.
void CheckQuickReadings(dbf::Table& table, const std::string& name) {
  const int index = table.FieldIndex(name);
  const dbf::DbfField& info = table.FieldInfo(index);
  const std::string_view raw = table.CurrentRecord().substr(info.offset, info.width);
  const dbf::Field field = table.FieldAt(index);
  std::string_view text;
  if (dbf::QuickText(raw, info.type, text) == dbf::QuickRead::kValue) {
    std::string slow;
    Check(Completes([&] { slow = field.AsText(); }) && slow == text,
          "a quick text is the table layer's text");
  }
  double number = 0;
  switch (dbf::QuickNumber(raw, info.type, number)) {
    case dbf::QuickRead::kValue: {
      double slow = 0;
      Check(Completes([&] { slow = field.AsFloat(); }) &&
                std::bit_cast<std::uint64_t>(slow) == std::bit_cast<std::uint64_t>(number),
            "a quick number is the table layer's number");
      break;
    }
    case dbf::QuickRead::kBlank:
      Check(field.IsNull() && field.AsFloatOr(-9) == -9, "a quick blank number is a null field");
      break;
    case dbf::QuickRead::kLeft:
      break;
  }
  bool truth = false;
  if (dbf::QuickBoolean(raw, info.type, truth) == dbf::QuickRead::kValue) {
    bool slow = !truth;
    Check(Completes([&] { slow = field.AsBoolean(); }) && slow == truth,
          "a quick truth value is the table layer's");
  }
  dbf::DbfDate date;
  switch (dbf::QuickDate(raw, info.type, date)) {
    case dbf::QuickRead::kValue: {
      dbf::DbfDate slow;
      Check(Completes([&] { slow = field.AsDate(); }) && slow == date,
            "a quick date is the table layer's date");
      break;
    }
    case dbf::QuickRead::kBlank:
      Check(field.IsNull() && !Completes([&] { field.AsDate(); }),
            "a quick blank date is a null field, which has no date");
      break;
    case dbf::QuickRead::kLeft:
      break;
  }
}

void WalkEverything(dbf::KeyedTable& table, const std::vector<std::string>& names) {
  Completes([&] {
    for (table.First(); !table.Eof(); table.Next()) {
      for (const std::string& name : names) {
        ReadEveryWay(table.FieldByName(name));
        CheckQuickReadings(table, name);
      }
    }
  });
  Completes([&] {
    table.SetIndexName(names.front());
    table.SetKey();
    for (table.FindNearest("M"); !table.Eof(); table.Next()) {
      ReadEveryWay(table.FieldByName(names.front()));
    }
    table.SetIndexName("");
  });
}

std::uint32_t Byte(std::string_view file, std::size_t at) {
  return static_cast<unsigned char>(file[at]);
}
std::uint32_t Little16(std::string_view file, std::size_t at) {
  return Byte(file, at) | Byte(file, at + 1) << 8;
}

struct ByteRange {
  std::size_t first;
  std::size_t size;
  bool Holds(std::size_t at) const { return at >= first && at < first + size; }
};

// Where field `field` of record `record` (1-based) lies in a table whose
// header the codec accepted, worked out from the header bytes alone.
ByteRange FieldBytes(std::string_view file, long record, std::size_t field) {
  const bool level7 = Byte(file, 0) == 0x04 || Byte(file, 0) == 0x8C;
  const std::size_t descriptors = level7 ? 68 : 32;
  const std::size_t descriptor_size = level7 ? 48 : 32;
  const std::size_t width_at = level7 ? 33 : 16;
  std::size_t offset = 1;  // the deletion flag
  for (std::size_t i = 0; i < field; ++i)
    offset += Byte(file, descriptors + i * descriptor_size + width_at);
  const std::size_t record_start =
      Little16(file, 8) + static_cast<std::size_t>(record - 1) * Little16(file, 10);
  return {record_start + offset, Byte(file, descriptors + field * descriptor_size + width_at)};
}

// `after` is `before` with exactly the `emptied` fields blank, and the
// header's date of last update when anything was.
void CheckOnlyFieldsBlanked(std::string_view before, std::string_view after,
                            const std::vector<ByteRange>& emptied) {
  Check(after.size() == before.size(), "emptying fields keeps the file's size");
  const ByteRange update_date{1, emptied.empty() ? 0u : 3u};
  std::vector<char> blank(before.size(), 0);
  for (const ByteRange& field : emptied) {
    for (std::size_t at = field.first; at < field.first + field.size; ++at) blank[at] = 1;
  }
  for (std::size_t at = 0; at < before.size(); ++at) {
    if (blank[at]) {
      Check(after[at] == ' ', "an emptied field is blank");
    } else if (!update_date.Holds(at)) {
      Check(after[at] == before[at], "emptying fields changes no other byte");
    }
  }
}

// The chemical view's walk: on records the input picks, one field picked by
// the input is emptied and the record posted. With `host_rewrites_at`, the
// header is changed on disk once that many records were walked.
void WriteBackWalk(std::string_view bytes, const std::vector<std::string>& names,
                   std::size_t read_block_bytes, Choices& choose) {
  fuzz::WriteBytes(kTable, bytes);
  const std::size_t host_rewrites_at = choose.Below(4) == 0 ? 1 + choose.Below(8) : 0;
  // The byte after the version changes nothing the walk compares; any
  // byte of the field list does.
  const std::size_t header_length = Little16(bytes, 8);
  const std::size_t rewritten = 8 + choose.Below(header_length > 8 ? header_length - 8 : 1);
  std::string on_disk_after_rewrite;
  std::vector<ByteRange> emptied;
  std::size_t walked = 0;
  bool posted_after_rewrite = false;
  std::string stop;
  const bool completed = Completes(
      [&] {
        dbf::Table table(kTable, read_block_bytes);
        table.Open();
        for (table.First(); !table.Eof(); table.Next()) {
          if (++walked == host_rewrites_at) {
            std::string file = fuzz::ReadBytes(kTable);
            file[rewritten] = static_cast<char>(file[rewritten] ^ 0x20);
            fuzz::WriteBytes(kTable, file);
            on_disk_after_rewrite = file;
          }
          if (choose.Below(3) == 0) continue;
          const std::size_t field = choose.Below(names.size());
          table.Edit();
          table.FieldByName(names[field]).Clear();
          Check(table.FieldByName(names[field]).IsNull(), "a cleared field reads as null");
          const long record = table.RecNo();
          posted_after_rewrite = !on_disk_after_rewrite.empty();
          table.Post();
          emptied.push_back(FieldBytes(bytes, record, field));
        }
      },
      &stop);
  Check(stop.find('\0') == std::string::npos, "a sentence never holds a NUL");
  const std::string after = fuzz::ReadBytes(kTable);
  if (!on_disk_after_rewrite.empty()) {
    Check(after == on_disk_after_rewrite, "nothing is written after the header changed");
    if (posted_after_rewrite) {
      Check(!completed && stop.find("changed while it was read; nothing more was written.") !=
                              std::string::npos,
            "a write after the header changed stops the walk with the sentence for it");
    }
    return;
  }
  CheckOnlyFieldsBlanked(bytes, after, emptied);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDir();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Choices choose(bytes);
  // Blocks of one record up to whole tables.
  const std::size_t read_block_bytes = 1 + choose.Below(600);
  fuzz::WriteBytes(kTable, bytes);
  std::vector<std::string> names;
  const bool sound = Completes([&] { names = FieldNames(); });
  {
    dbf::KeyedTable table(kTable, read_block_bytes);
    const bool opened = Completes([&] { table.Open(); });
    Check(sound || !opened, "a table whose header is refused does not open");
    if (opened) WalkEverything(table, names);
  }
  if (sound) WriteBackWalk(bytes, names, read_block_bytes, choose);
  return 0;
}
