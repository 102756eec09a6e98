/*
 * Replaces a file in two gated steps: staging writes and syncs a temporary, publishing renames it
 * over the target and syncs the folder. WriteWholeFile runs both and removes the temporary if
 * publishing fails; a caller that runs the steps itself has to do that cleanup. A step refused by
 * WriteGate still returns true.
 */
#include "platform/storage/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/storage/write_gate.h"

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes: if 4 of 10 are taken, the loop goes round again
    // with the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool StageWholeFile(const std::filesystem::path& folder, std::string_view bytes,
                    std::filesystem::path& staged, std::string& error) {
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  std::string temp = (where / (std::string(kWholeFileTempPrefix) + "XXXXXX")).string();
  if (!WriteGate::Pass()) {
    staged = temp;  // the game died before the file was made
    return true;
  }
  // mkostemp fills in the XXXXXX inside temp itself, so temp holds the real path from here on.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  int err = 0;
  // The first failure's errno is kept, since the close and unlink that follow may overwrite it.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    error = std::strerror(err);
    return false;
  }
  staged = temp;
  return true;
}

bool PublishStagedFile(const std::filesystem::path& staged, const std::filesystem::path& target,
                       std::string& error) {
  if (!WriteGate::Pass()) return true;  // the temporary stays, as a kill leaves it
  if (std::rename(staged.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // The rename itself is only durable once the folder is synced.
  std::filesystem::path folder = target.parent_path();
  SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
  return true;
}

bool WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                    std::string& error) {
  std::filesystem::path staged;
  // With WriteGate::StopAfter(1), staging goes through and the rename is dropped: the old target
  // and the temporary both stay, and the result is true.
  if (!StageWholeFile(target.parent_path(), bytes, staged, error)) return false;
  if (PublishStagedFile(staged, target, error)) return true;
  ::unlink(staged.c_str());
  return false;
}

}  // namespace platform
