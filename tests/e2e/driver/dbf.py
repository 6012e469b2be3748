# SPDX-License-Identifier: MIT
"""Just enough of the dBASE format to know what a table holds: the tests
compute what a grid shows from the file itself."""

import struct

# Language-driver byte -> code page, for the drivers the example tables use.
_CODE_PAGES = {0x03: "cp1252", 0x57: "cp1252"}


class Field:
    def __init__(self, descriptor, offset):
        self.name = descriptor[:11].split(b"\0", 1)[0].decode("ascii")
        self.length = descriptor[16]
        self.offset = offset


class Table:
    def __init__(self, path):
        with open(path, "rb") as source:
            data = source.read()
        count, header_length, record_length = struct.unpack_from("<IHH", data, 4)
        self.code_page = _CODE_PAGES[data[29]]
        self.fields = {}
        offset = 1  # after the deletion flag
        for start in range(32, header_length - 1, 32):
            if data[start] == 0x0D:
                break
            field = Field(data[start:start + 32], offset)
            self.fields[field.name] = field
            offset += field.length
        self.data = data
        # (where the record starts in the file, its bytes), deleted ones left out.
        self.rows = []
        for start in range(header_length, header_length + count * record_length, record_length):
            record = data[start:start + record_length]
            if record[:1] != b"*":
                self.rows.append((start, record))

    def records(self):
        """The records a table walk meets, in file order."""
        return [record for _, record in self.rows]

    def raw(self, record, name):
        field = self.fields[name]
        return record[field.offset:field.offset + field.length]

    def text(self, record, name):
        """A character field as a grid shows it: leading blanks kept."""
        return self.raw(record, name).decode(self.code_page).rstrip(" ")

    def number(self, record, name):
        """A numeric field's value, or None when it is blank."""
        raw = self.raw(record, name).strip()
        return float(raw) if raw else None
