#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace platform {

// Replaces `target` with `bytes` all at once: a temporary file in the same
// folder is written, flushed and renamed over the target, so a crash or a
// full disk leaves the old file as it was. Throws platform::Error naming the
// file on failure.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Throws platform::Error naming the shown file that `target` is, under any
// spelling of its path or through a link: replacing a file the window shows
// would lose the host's report the user asked to copy.
void RefuseToReplaceShownFile(const std::filesystem::path& target,
                              std::initializer_list<std::filesystem::path> shown);

}  // namespace platform
