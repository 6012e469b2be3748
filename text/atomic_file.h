#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Replaces `target` with `bytes` all at once: a temporary file in the same
// folder is written, flushed and renamed over the target, so a crash or a
// full disk leaves the old file as it was. Throws platform::Error naming the
// file on failure.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace platform
