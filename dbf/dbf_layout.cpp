// SPDX-License-Identifier: MIT
#include "dbf/dbf_layout.h"

#include <string>
#include <utility>

#include "dbf/dbf_value.h"
#include "files/error.h"
#include "files/message_text.h"

namespace dbf {
namespace {

// Where the field list starts and how each descriptor is laid out. Level 7
// moved the list behind a 32-byte language-driver name and widened names.
struct Format {
  // Counted from the start of the file, while type_at and width_at count from the start of a
  // descriptor.
  std::uint32_t descriptors_at;
  std::uint32_t descriptor_size;
  std::uint32_t name_size;
  std::uint32_t type_at;
  // The decimals byte is read from the place right after this one.
  std::uint32_t width_at;
};
constexpr Format kLevel3 = {32, 32, 11, 11, 16};
constexpr Format kLevel7 = {68, 48, 32, 32, 33};

constexpr unsigned char kFieldListEnd = 0x0D;
constexpr unsigned char kEndOfFile = 0x1A;

std::string Bytes(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Goes through unsigned char so that bytes from 0x80 up do not turn negative. The index is not
// checked here: callers first make sure the header reaches that far.
std::uint8_t Byte(std::string_view head, std::size_t at) {
  return static_cast<unsigned char>(head[at]);
}
std::uint32_t Little16(std::string_view head, std::size_t at) {
  return Byte(head, at) | Byte(head, at + 1) << 8;
}
std::uint32_t Little32(std::string_view head, std::size_t at) {
  // The low half comes first: bytes 01 02 00 00 give 0x0201, or 513. Little16 returns an unsigned
  // value, so the shift by 16 cannot overflow a signed int.
  return Little16(head, at) | Little16(head, at + 2) << 16;
}

// One check of one header, gathering the layout as it goes. It keeps views of the header and the
// file name, so both must outlive it, and Run moves the layout out, so it is called once.
class HeaderCheck {
 public:
  HeaderCheck(std::string_view head, std::uint64_t file_size, char last_byte,
              std::string_view file_name)
      : head_(head), file_size_(file_size), last_byte_(last_byte), file_name_(file_name) {}

  // The order matters, as each step relies on those before it: the size check allows the fixed
  // bytes to be read, the code page is set before a field name may have to be decoded for a
  // message, the header length bounds the field list, and the record length is proved before the
  // records are counted with it.
  DbfLayout Run() {
    CheckSize();
    layout_.version = Byte(head_, 0);
    const Format& format = FormatOf(layout_.version);
    layout_.record_count = Little32(head_, 4);
    layout_.header_length = Little16(head_, 8);
    layout_.record_length = Little16(head_, 10);
    layout_.code_page = CodePageOfLanguageDriver(Byte(head_, 29));
    CheckHeaderLength(format);
    ReadFields(format);
    CheckRecordLength();
    CheckRecordsFillFile();
    return std::move(layout_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw files::Error(std::string(file_name_) + " " + what);
  }
  [[noreturn]] void Damaged(const std::string& what) const { Fail("is damaged: " + what); }

  void CheckSize() const {
    if (file_size_ == 0) Fail("is empty (0 bytes), not a dBASE table.");
    if (file_size_ < 32) {
      Fail("is too short for a dBASE table: it has " + std::to_string(file_size_) +
           " bytes, and a dBASE header alone takes 32.");
    }
  }

  // dBASE III and IV files, with or without memo, and FoxPro 2 files share
  // the level-3 layout. Visual FoxPro marks nulls in a hidden bit field that
  // blank-writing would leave stale, so it is refused by name.
  const Format& FormatOf(std::uint8_t version) const {
    switch (version) {
      case 0x03:  // dBASE III/IV without memo
      case 0x83:  // dBASE III with memo
      case 0x8B:  // dBASE IV with memo
      case 0xF5:  // FoxPro 2 with memo
        return kLevel3;
      case 0x04:  // dBASE 7 without memo
      case 0x8C:  // dBASE 7 with memo
        return kLevel7;
      case 0x30:
      case 0x31:
      case 0x32:
        Fail("is a Visual FoxPro table (version byte " + HexByte(version) +
             "), which is not supported.");
      default:
        Fail("is not a dBASE table this program can read: its version byte " + HexByte(version) +
             " is unknown.");
    }
  }

  void CheckHeaderLength(const Format& format) const {
    // The extra byte is the end mark of an empty field list, which makes 33 bytes for level 3 and
    // 69 for level 7.
    const std::uint32_t smallest = format.descriptors_at + 1;
    if (layout_.header_length < smallest) {
      Damaged("its header length of " + std::to_string(layout_.header_length) +
              " bytes is less than the " + std::to_string(smallest) +
              " that even a header without fields takes.");
    }
    // Past this check the head holds the whole header, since it is cut short only at the file's
    // end or at the largest length a header can state. The subtraction in CheckRecordsFillFile
    // relies on it too.
    if (layout_.header_length > file_size_) {
      Damaged("its header length of " + std::to_string(layout_.header_length) +
              " bytes is past the end of the file (" + std::to_string(file_size_) + " bytes).");
    }
  }

  void ReadFields(const Format& format) {
    std::uint32_t at = format.descriptors_at;
    while (Byte(head_, at) != kFieldListEnd) {
      // Keeps the next position inside the header before the loop reads it. With one level-3 field
      // the end mark sits at offset 64, so a header length of 65 passes and one of 64 fails.
      if (at + format.descriptor_size >= layout_.header_length) FailFieldListEnd(format, at);
      ReadField(format, head_.substr(at, format.descriptor_size));
      at += format.descriptor_size;
    }
    if (layout_.fields.empty()) Damaged("it declares no fields.");
  }

  // The header length cuts the field list short, or the list never ends.
  [[noreturn]] void FailFieldListEnd(const Format& format, std::uint32_t at) const {
    // Looks on past the stated header length in whole descriptors, only to choose the clearer
    // message; both outcomes throw.
    for (std::size_t end = at; end < head_.size(); end += format.descriptor_size) {
      if (Byte(head_, end) == kFieldListEnd) {
        Damaged("its header length of " + std::to_string(layout_.header_length) +
                " bytes ends inside its field list, which ends at byte " + std::to_string(end + 1) +
                ".");
      }
    }
    Damaged("its field list has no end mark (byte 0x0D) within its header length of " +
            std::to_string(layout_.header_length) + " bytes.");
  }

  void ReadField(const Format& format, std::string_view descriptor) {
    const int number = static_cast<int>(layout_.fields.size()) + 1;
    const std::string_view stored = descriptor.substr(0, format.name_size);
    const std::size_t name_end = stored.find('\0');
    // The NUL must lie within the name's own bytes, so a level-3 name has at most 10 bytes.
    if (name_end == std::string_view::npos) {
      Damaged("the name of field " + std::to_string(number) + ", '" +
              files::Printable(files::DecodeToUtf8(stored, layout_.code_page)) +
              "', has no terminating NUL byte.");
    }
    if (name_end == 0) Damaged("field " + std::to_string(number) + " has no name.");
    DbfField field;
    field.name = stored.substr(0, name_end);
    field.type = descriptor[format.type_at];
    // A single byte, so at most 255. Table::CurrentBytes relies on this when it cuts a cleared
    // field's blanks from a 256-byte string.
    field.width = Byte(descriptor, format.width_at);
    field.decimals = Byte(descriptor, format.width_at + 1);
    // Fields lie end to end after the deletion flag: widths 10 and 5 give offsets 1 and 11.
    field.offset =
        layout_.fields.empty() ? 1 : layout_.fields.back().offset + layout_.fields.back().width;
    if (field.width == 0) Damaged("field " + files::Printable(field.name) + " has a width of 0.");
    if (const int earlier = layout_.names.Find(field.name); earlier >= 0) {
      Damaged("two of its fields are named " + files::Printable(field.name) + " (fields " +
              std::to_string(earlier + 1) + " and " + std::to_string(number) + ").");
    }
    // The index stored must be the place the field takes in the list by the push that follows; the
    // name is added first because that push moves it away.
    layout_.names.Add(field.name, number - 1);
    layout_.fields.push_back(std::move(field));
  }

  void CheckRecordLength() const {
    // The end of the last field is the whole record, flag included: widths 10 and 5 need a record
    // length of 16. ReadFields has refused an empty list, so there is a last field.
    const std::uint32_t used = layout_.fields.back().offset + layout_.fields.back().width;
    if (used != layout_.record_length) {
      Damaged("its fields take " + std::to_string(used - 1) +
              " bytes, plus 1 for the deletion flag, but its records are " +
              std::to_string(layout_.record_length) + " bytes long.");
    }
  }

  void CheckRecordsFillFile() const {
    const std::uint64_t data = file_size_ - layout_.header_length;
    const std::uint64_t length = layout_.record_length;
    const std::uint64_t counted = layout_.record_count;
    // Computed in 64 bits, where a 32-bit count times a 16-bit length cannot overflow.
    const std::uint64_t expected = counted * length;
    // With a 65-byte header and 3 records of 16 bytes, the file has 113 bytes, or 114 when the
    // last one is 0x1A.
    const bool closed =
        data == expected + 1 && static_cast<unsigned char>(last_byte_) == kEndOfFile;
    if (data == expected || closed) return;
    const std::string records_of =
        std::to_string(counted) + " records of " + std::to_string(length) + " bytes";
    if (data > expected) {
      Damaged("it holds " + Bytes(data - expected) + " after its " + records_of +
              ", which its header does not count.");
    }
    // The length is at least 2 here, one flag and one field byte, so the division is never by
    // zero.
    const std::uint64_t whole = data / length;
    const std::uint64_t rest = data % length;
    // If 3 records of 16 are counted, 33 data bytes ending in 0x1A are 2 records and an end mark,
    // while 40 bytes end 8 bytes into record 3.
    const bool only_end_mark = rest == 1 && static_cast<unsigned char>(last_byte_) == kEndOfFile;
    if (rest == 0 || only_end_mark) {
      Damaged("its header counts " + records_of + ", but the file holds only " +
              std::to_string(whole) + ".");
    }
    Damaged("its header counts " + records_of + ", but the file ends " + Bytes(rest) +
            " into record " + std::to_string(whole + 1) + ".");
  }

  std::string_view head_;
  std::uint64_t file_size_;
  char last_byte_;
  std::string_view file_name_;
  DbfLayout layout_;
};

}  // namespace

// Record count and code page are left out of the comparison. Offsets need none, as they follow
// from the widths compared.
bool DbfLayout::SameFieldsAs(const DbfLayout& other) const {
  if (version != other.version || header_length != other.header_length ||
      record_length != other.record_length || fields.size() != other.fields.size()) {
    return false;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const DbfField& a = fields[i];
    const DbfField& b = other.fields[i];
    if (a.name != b.name || a.type != b.type || a.width != b.width || a.decimals != b.decimals) {
      return false;
    }
  }
  return true;
}

DbfLayout CheckDbfHeader(std::string_view head, std::uint64_t file_size, char last_byte,
                         std::string_view file_name) {
  return HeaderCheck(head, file_size, last_byte, file_name).Run();
}

// The choice affects how text is decoded, not which tables HeaderCheck accepts.
files::CodePage CodePageOfLanguageDriver(std::uint8_t driver) {
  switch (driver) {
    case 0x01:
    case 0x09:
    case 0x0B:
    case 0x0D:
    case 0x0F:
    case 0x11:
    case 0x15:
    case 0x18:
    case 0x19:
    case 0x1B:
      return files::CodePage::Cp437;
    case 0x02:
    case 0x0A:
    case 0x0E:
    case 0x10:
    case 0x12:
    case 0x14:
    case 0x16:
    case 0x1A:
    case 0x1D:
    case 0x25:
    case 0x37:
      return files::CodePage::Cp850;
    case 0x1F:
    case 0x22:
    case 0x23:
    case 0x40:
    case 0x64:
    case 0x87:
      return files::CodePage::Cp852;
    case 0x26:
    case 0x65:
      return files::CodePage::Cp866;
    case 0xC8:
      return files::CodePage::Cp1250;
    case 0xC9:
      return files::CodePage::Cp1251;
    default:  // 0x03, 0x57, 0x58, 0x59 and every driver we cannot decode
      return files::CodePage::Cp1252;
  }
}

}  // namespace dbf
