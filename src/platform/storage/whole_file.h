#pragma once
// Writing a file whole: the bytes go to a temporary file beside the target,
// are synced, and replace the target by a rename, so a crash or a full disk
// never leaves half a file where a good one was.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Temporary files start with this prefix, so folder listings can hide them.
inline constexpr std::string_view kWholeFileTempPrefix = ".kraylo-write-";

// False, with the reason in error, when the file could not be written; the
// old file (if any) is then untouched and no temporary is left.
bool WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                    std::string& error);

}  // namespace platform
