// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace files {

// open() that never waits: a FIFO or a device named where a table or a
// report belongs would otherwise hold the program in open() until the other
// end shows up. `access` is O_RDONLY or O_RDWR. Returns -1 with errno set
// when the file cannot be opened.
int OpenWithoutWaiting(const std::filesystem::path& path, int access);

// Throws files::Error "Cannot open NAME: it is a FIFO, not a regular
// file." for anything but a regular file (a symbolic link has been followed
// by the time a descriptor's status is read). `name` is as messages show it.
void RequireRegularFile(const struct stat& info, const std::string& name);

}  // namespace files
