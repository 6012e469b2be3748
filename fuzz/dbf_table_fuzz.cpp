// Any bytes as a table: every field of every record read every way, a walk in
// key order, and one field of one record cleared, which must blank exactly
// that field's bytes and touch nothing else but the header's date.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_scratch.h"
#include "dbf/dbf_file.h"
#include "dbf/dbf_table.h"
#include "text/error.h"

namespace {

using fuzz::Check;

constexpr char kTable[] = "FUZZ.DBF";

// True when `action` completes, false when it throws platform::Error; any
// other exception escapes and counts as a crash.
bool Completes(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  const platform::DbfFile file(fuzz::ScratchDir() / kTable);
  for (const platform::DbfField& field : file.Layout().fields) names.push_back(field.name);
  return names;
}

void ReadEveryWay(const platform::Field& field) {
  field.Name();
  field.Type();
  const bool null = field.IsNull();
  std::string text;
  if (Completes([&] { text = field.AsText(); })) {
    Check(!null || text.empty(), "a null field reads as empty text");
  }
  Check(!(null && Completes([&] { field.AsFloat(); })), "a null field has no number");
  Check(!(null && Completes([&] { field.AsBoolean(); })), "a null field has no truth value");
  Check(!(null && Completes([&] { field.AsDate(); })), "a null field has no date");
}

void WalkEverything(platform::Table& table, const std::vector<std::string>& names) {
  Completes([&] {
    for (table.First(); !table.Eof(); table.Next()) {
      for (const std::string& name : names) ReadEveryWay(table.FieldByName(name));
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

void CheckOnlyFieldBlanked(std::string_view before, std::string_view after, ByteRange field) {
  Check(after.size() == before.size(), "clearing a field keeps the file's size");
  const ByteRange update_date{1, 3};
  for (std::size_t at = 0; at < before.size(); ++at) {
    if (field.Holds(at)) {
      Check(after[at] == ' ', "a cleared field is blank");
    } else if (!update_date.Holds(at)) {
      Check(after[at] == before[at], "clearing a field changes no other byte");
    }
  }
}

// The record and field come from the input itself, so that each gets its turn.
void ClearOneField(std::string_view bytes, const std::vector<std::string>& names) {
  fuzz::WriteBytes(kTable, bytes);
  const std::size_t pick = std::hash<std::string_view>{}(bytes);
  const std::size_t field = pick % names.size();
  long record = 0;
  const bool posted = Completes([&] {
    platform::Table table(kTable);
    table.Open();
    table.First();
    for (std::size_t steps = pick / names.size() % 4; steps > 0 && !table.Eof(); --steps) {
      table.Next();
    }
    if (table.Eof()) return;
    record = table.RecNo();
    table.Edit();
    table.FieldByName(names[field]).Clear();
    Check(table.FieldByName(names[field]).IsNull(), "a cleared field reads as null");
    table.Post();
  });
  const std::string after = fuzz::ReadBytes(kTable);
  if (posted && record > 0) {
    CheckOnlyFieldBlanked(bytes, after, FieldBytes(bytes, record, field));
  } else {
    Check(after == bytes, "a table nothing was posted to is unchanged");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ScratchDir();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteBytes(kTable, bytes);
  std::vector<std::string> names;
  const bool sound = Completes([&] { names = FieldNames(); });
  {
    platform::Table table(kTable);
    const bool opened = Completes([&] { table.Open(); });
    Check(sound || !opened, "a table whose header is refused does not open");
    if (opened) WalkEverything(table, names);
  }
  if (sound) ClearOneField(bytes, names);
  return 0;
}
