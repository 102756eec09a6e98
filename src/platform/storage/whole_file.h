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

// The same in two steps, for a file that must change together with the
// store: the bytes wait, synced, in a temporary file in `folder` (its path
// goes to `staged`) until PublishStagedFile puts it in place of target.
bool StageWholeFile(const std::filesystem::path& folder, std::string_view bytes,
                    std::filesystem::path& staged, std::string& error);
bool PublishStagedFile(const std::filesystem::path& staged, const std::filesystem::path& target,
                       std::string& error);

}  // namespace platform
