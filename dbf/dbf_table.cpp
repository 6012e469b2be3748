// SPDX-License-Identifier: MIT
#include "dbf/dbf_table.h"

#include <optional>

#include "dbf/dbf_field_value.h"
#include "dbf/dbf_file.h"
#include "dbf/dbf_table_file.h"
#include "files/error.h"
#include "files/message_text.h"

namespace dbf {

// Where the walk stands. A position counts in the walk's order (OrderSize,
// RecordAt). A failed read leaves no current record, so nothing can be read
// or written from what the failure left behind.
struct Table::Cursor {
  std::size_t position = 0;
  std::optional<std::uint32_t> record;
  bool editing = false;
  std::vector<char> cleared;  // per field, while editing
};

Table::Table(std::string table_name, std::size_t read_block_bytes)
    : table_name_(std::move(table_name)),
      read_block_bytes_(read_block_bytes),
      cursor_(std::make_unique<Cursor>()) {}

Table::~Table() = default;

void Table::Open() {
  if (Active()) return;
  path_ = FindTableFile(table_name_);
  ForgetFieldNames();
  file_ = std::make_unique<DbfFile>(path_, read_block_bytes_, !keep_unchanged_);
  try {
    ForgetOrder();
    MoveTo(0);
  } catch (...) {
    Close();
    throw;
  }
}

void Table::Close() {
  ForgetFieldNames();
  file_.reset();
  cursor_->record.reset();
  cursor_->editing = false;
  ForgetOrder();
}

bool Table::Active() const {
  return file_ != nullptr;
}

DbfFile& Table::OpenFile() const {
  if (!file_) throw files::Error("Table " + table_name_ + " is not open.");
  return *file_;
}

// A new walk sees the file as it is now: records added or removed since the
// last walk, or a new file saved over the old one.
void Table::First() {
  DbfFile& file = OpenFile();
  cursor_->editing = false;
  cursor_->record.reset();
  ForgetOrder();
  if (file.ReplacedOnDisk()) {
    ForgetFieldNames();
    file_.reset();
    file_ = std::make_unique<DbfFile>(path_, read_block_bytes_);
  } else {
    file.Refresh();
  }
  MoveTo(0);
}

// The end of a walk is where its writes are flushed, once.
void Table::Next() {
  DbfFile& file = OpenFile();
  cursor_->editing = false;
  if (cursor_->record) MoveTo(cursor_->position + 1);
  if (!cursor_->record) file.Sync();
}

void Table::SyncWrites() {
  OpenFile().Sync();
}

bool Table::Eof() const {
  return !cursor_->record;
}

long Table::RecNo() const {
  return cursor_->record ? static_cast<long>(*cursor_->record) + 1 : 0;
}

std::uint32_t Table::RecordCount() const {
  return file_ ? file_->RecordCount() : 0;
}

std::size_t Table::OrderSize() {
  return file_->RecordCount();
}

std::uint32_t Table::RecordAt(std::size_t position) {
  return static_cast<std::uint32_t>(position);
}

std::optional<std::uint32_t> Table::CurrentRecordIndex() const {
  return cursor_->record;
}

void Table::EndEdit() {
  cursor_->editing = false;
}

// Settles on the first live record at or after `position` in the walk's
// order; the end of the order is the end of the file.
void Table::MoveTo(std::size_t position) {
  cursor_->record.reset();
  const std::size_t size = OrderSize();
  for (; position < size; ++position) {
    const std::uint32_t record = RecordAt(position);
    if (!file_->IsDeleted(record)) {
      cursor_->position = position;
      cursor_->record = record;
      return;
    }
  }
}

Field Table::FieldByName(std::string_view name) {
  OpenFile();
  return Field(*this, FindField(name));
}

Field Table::FieldAt(int index) {
  OpenFile();
  return Field(*this, index);
}

int Table::FieldIndex(std::string_view name) {
  OpenFile();
  return FindField(name);
}

std::string_view Table::CurrentRecord() const {
  DbfFile& file = OpenFile();
  if (!cursor_->record) throw files::Error(file.Name() + " has no current record.");
  return file.Record(*cursor_->record);
}

// The order is learnt from the first record on: a name that is neither the
// one expected nor the first of the order (a new record) is looked up by its
// hash, and joins the order only while it is still being learnt.
int Table::FindField(std::string_view name) {
  constexpr std::size_t kLongestOrder = 256;
  if (next_name_ < name_order_.size() && name_order_[next_name_].first == name) {
    return name_order_[next_name_++].second;
  }
  if (!name_order_.empty() && name_order_.front().first == name) {
    next_name_ = 1;
    return name_order_.front().second;
  }
  const int index = file_->Layout().names.Find(name);
  if (index < 0) {
    // The record tells the user how far a walk came before it stopped.
    const std::string record = RecNo() > 0 ? "Record " + std::to_string(RecNo()) + " of " : "";
    throw files::Error(record + file_->Name() + " has no field named " + files::Printable(name) +
                       ".");
  }
  if (next_name_ == name_order_.size() && name_order_.size() < kLongestOrder) {
    name_order_.emplace_back(name, index);
    next_name_ = name_order_.size();
  }
  return index;
}

void Table::ForgetFieldNames() {
  name_order_.clear();
  next_name_ = 0;
}

std::string Table::ReadOnlyReason() const {
  return OpenFile().ReadOnlyReason();
}

void Table::Edit() {
  DbfFile& file = OpenFile();
  if (!cursor_->record)
    throw files::Error("Cannot edit " + file.Name() + ": it has no current record.");
  file.CheckWritable();
  if (cursor_->editing) return;
  cursor_->editing = true;
  cursor_->cleared.assign(file.Layout().fields.size(), 0);
}

void Table::Post() {
  DbfFile& file = OpenFile();
  if (!cursor_->editing) {
    throw files::Error("Cannot post to " + file.Name() + ": no record is being edited.");
  }
  cursor_->editing = false;
  std::vector<int> fields;
  for (std::size_t i = 0; i < cursor_->cleared.size(); ++i) {
    if (cursor_->cleared[i]) fields.push_back(static_cast<int>(i));
  }
  if (!fields.empty()) file.BlankFields(*cursor_->record, fields);
}

void Table::Cancel() {
  cursor_->editing = false;
}

DbfFieldBytes Table::CurrentBytes(int index) const {
  DbfFile& file = OpenFile();
  const DbfField& field = FieldInfo(index);
  if (!cursor_->record) {
    throw files::Error(file.Name() + " has no current record to read " +
                       files::Printable(field.name) + " from.");
  }
  std::string_view raw = file.Record(*cursor_->record).substr(field.offset, field.width);
  if (cursor_->editing && cursor_->cleared[static_cast<std::size_t>(index)]) {
    static const std::string kBlanks(256, ' ');
    raw = std::string_view(kBlanks).substr(0, field.width);
  }
  return {field, raw, RecNo(), file.Name(), file.Layout().code_page};
}

void Table::ClearField(int index) {
  if (!cursor_->editing) {
    throw files::Error("Cannot clear " + files::Printable(FieldInfo(index).name) + " of " +
                       file_->Name() + ": its record is not being edited.");
  }
  cursor_->cleared[static_cast<std::size_t>(index)] = 1;
}

const DbfField& Table::FieldInfo(int index) const {
  return OpenFile().Layout().fields[static_cast<std::size_t>(index)];
}

const std::string& Field::Name() const {
  return table_->FieldInfo(index_).name;
}
char Field::Type() const {
  return table_->FieldInfo(index_).type;
}
bool Field::IsNull() const {
  return IsNullValue(table_->CurrentBytes(index_));
}
std::string Field::AsText() const {
  return TextValue(table_->CurrentBytes(index_));
}
double Field::AsFloat() const {
  return FloatValue(table_->CurrentBytes(index_));
}
double Field::AsFloatOr(double if_blank) const {
  const DbfFieldBytes bytes = table_->CurrentBytes(index_);
  return IsNullValue(bytes) ? if_blank : FloatValue(bytes);
}
bool Field::AsBoolean() const {
  return BooleanValue(table_->CurrentBytes(index_));
}
DbfDate Field::AsDate() const {
  return DateValue(table_->CurrentBytes(index_));
}
void Field::Clear() {
  table_->ClearField(index_);
}

}  // namespace dbf
