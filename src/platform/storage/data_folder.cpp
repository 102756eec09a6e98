/*
 * Reads, writes, moves and deletes the player's files as plain entries of one folder. A call that
 * is given a name first has it checked, then asks Root() for the folder, which is worked out once
 * and created when missing. New contents go through the whole-file helpers, while the renames and
 * unlinks made here ask WriteGate first and sync the folder afterwards. Failures are logged and
 * reported in the return value. SetRoot() belongs before the first use, since paths already handed
 * out keep pointing to the earlier folder.
 */
#include "platform/storage/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/storage/whole_file.h"
#include "platform/storage/write_gate.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Write temporaries carry this prefix; player names may not, so List() can
// hide them without hiding anything real.
constexpr std::string_view kTempPrefix = kWholeFileTempPrefix;
// In bytes, not letters: the usual limit of a Linux file system for one name.
constexpr std::size_t kMaxNameBytes = 255;

// resolved is fixed by the first Root(), so a later change of the environment moves nothing.
// created stays false until the folder is really there, so each Root() tries again, while
// creationLogged holds the complaint to one line.
struct FolderState {
  std::optional<fs::path> chosen;
  std::optional<fs::path> resolved;
  bool created = false;
  bool creationLogged = false;
};

// Built at the first call, so code that runs during static initialisation finds it ready.
FolderState& State() {
  static FolderState state;
  return state;
}

// Registered before main; the callback forgets the chosen folder along with everything worked out
// from it.
const bool kRegistered = SharedState::Register("DataFolder", [] { DataFolder::SetRoot({}); });

// Keeps a name from breaking up the log: a line feed comes out as the four characters \x0a. Bytes
// from 0x80 up pass unchanged, so UTF-8 names stay readable; without the cast they could be
// negative and count as control characters.
std::string Printable(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// An empty HOME counts as unset. The user database is asked next; it can return 0 and still leave
// found null when the user has no entry. Its strings live in buf, so the path has to be copied out
// before returning.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  return {};
}

fs::path DefaultRoot() {
  // Relative values are to be ignored, the same as unset.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "kraylo";
  const fs::path home = HomeFolder();
  if (!home.empty()) return home / ".local" / "share" / "kraylo";
  std::error_code ec;
  fs::path fallback = fs::temp_directory_path(ec);
  if (ec) fallback = "/tmp";
  // The user id keeps users who share the temporary folder apart: user 1000 gets a name ending in
  // -1000.
  fallback /= "kraylo-" + std::to_string(getuid());
  Debug::LogWarning("data folder: no home folder is known; using " + fallback.string());
  return fallback;
}

// Why a name is refused, or nullptr.
const char* NameProblem(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name == "." || name == "..") return "it names a folder";
  if (name.find('/') != std::string_view::npos) return "it contains '/'";
  if (name.find('\\') != std::string_view::npos) return "it contains '\\'";
  // The system calls take C strings, which end at the first NUL, so the disk would see a shorter
  // name than the one checked here.
  if (name.find('\0') != std::string_view::npos) return "it contains a NUL byte";
  if (name.size() > kMaxNameBytes) return "it is longer than 255 bytes";
  if (name.starts_with(kTempPrefix)) return "it is reserved for temporary files";
  return nullptr;
}

// Matches the store's file, names that continue it with "-", and its moved-aside copies:
// "prefs.sqlite-wal" and "prefs.sqlite.damaged-1" belong to it, "prefs.sqlite2" does not.
bool IsStoreFile(std::string_view name) {
  const std::string_view prefs = DataFolder::kPrefsFileName;
  if (!name.starts_with(prefs)) return false;
  const std::string_view rest = name.substr(prefs.size());
  return rest.empty() || rest.starts_with("-") || rest.starts_with(".damaged-");
}

// guardStore is true for the calls that change files and false for those that just look or build a
// path, so the store's file can be read by name but not replaced, moved or deleted.
bool CheckName(std::string_view name, std::string_view action, bool guardStore) {
  const char* problem = NameProblem(name);
  if (!problem && guardStore && IsStoreFile(name)) problem = "it belongs to the key-value store";
  if (!problem) return true;
  Debug::LogWarning("data folder: refused to " + std::string(action) + " '" + Printable(name) +
                    "': " + problem);
  return false;
}

// Takes the error number as an argument because a later call, such as close(), may overwrite
// errno.
void LogFailure(std::string_view action, std::string_view name, int err) {
  Debug::LogError("data folder: cannot " + std::string(action) + " '" + Printable(name) +
                  "': " + std::strerror(err));
}

// A rename or unlink changes the folder, not the file, so the folder itself must be synced for the
// change to outlast a power cut. This is best effort: a failure here is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool DataFolder::IsValidName(std::string_view name) {
  return NameProblem(name) == nullptr;
}

void DataFolder::SetRoot(const fs::path& root) {
  FolderState& s = State();
  s = FolderState{};
  if (root.empty()) return;
  // A later change of working folder must not move the player's files.
  std::error_code ec;
  fs::path absolute = fs::absolute(root, ec);
  s.chosen = ec ? root : absolute;
}

fs::path DataFolder::Root() {
  FolderState& s = State();
  if (!s.resolved) s.resolved = s.chosen ? *s.chosen : DefaultRoot();
  if (!s.created) {
    std::error_code ec;
    fs::create_directories(*s.resolved, ec);
    // create_directories() also returns false for a folder that already exists, so its result says
    // little; what counts is that a folder is there now.
    s.created = !ec && fs::is_directory(*s.resolved, ec);
    if (!s.created && !s.creationLogged) {
      s.creationLogged = true;
      Debug::LogError("data folder: cannot create " + s.resolved->string() + ": " +
                      (ec ? ec.message() : std::string("it is not a folder")));
    }
  }
  return *s.resolved;
}

fs::path DataFolder::PathOf(std::string_view name) {
  if (!CheckName(name, "use", false)) return {};
  return Root() / fs::path(std::string(name));
}

bool DataFolder::WriteFile(std::string_view name, std::string_view bytes) {
  if (!CheckName(name, "write", true)) return false;
  const fs::path root = Root();
  std::string error;
  if (WriteWholeFile(root / fs::path(std::string(name)), bytes, error)) return true;
  Debug::LogError("data folder: cannot write '" + Printable(name) + "': " + error);
  return false;
}

std::optional<std::string> DataFolder::Stage(std::string_view bytes) {
  const fs::path root = Root();
  fs::path staged;
  std::string error;
  // Gives the bare file name, the form Publish() expects; being in the same folder, the temporary
  // can be renamed into place.
  if (StageWholeFile(root, bytes, staged, error)) return staged.filename().string();
  Debug::LogError("data folder: cannot write a temporary file: " + error);
  return std::nullopt;
}

bool DataFolder::Publish(std::string_view staged, std::string_view name) {
  if (!CheckName(name, "write", true)) return false;
  // What follows the prefix must pass as a name of its own, so the prefix followed by "/x" or by
  // nothing is refused.
  if (!staged.starts_with(kTempPrefix) || NameProblem(staged.substr(kTempPrefix.size())) ||
      staged.find('/') != std::string_view::npos) {
    Debug::LogWarning("data folder: refused to put '" + Printable(staged) +
                      "' in place: it is not a write temporary");
    return false;
  }
  const fs::path root = Root();
  std::error_code ec;
  // A temporary that is gone, for instance swept up by RemoveTemporaries(), gives false without a
  // log line.
  if (!fs::exists(fs::symlink_status(root / fs::path(std::string(staged)), ec))) return false;
  std::string error;
  if (PublishStagedFile(root / fs::path(std::string(staged)), root / fs::path(std::string(name)),
                        error))
    return true;
  Debug::LogError("data folder: cannot put '" + Printable(name) + "' in place: " + error);
  return false;
}

int DataFolder::RemoveTemporaries() {
  const fs::path root = Root();
  std::error_code ec;
  fs::directory_iterator it(root, ec);
  // Collected first and removed afterwards, because it is unspecified whether a directory walk
  // notices entries deleted under it.
  std::vector<fs::path> stray;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    if (std::string_view(it->path().filename().native()).starts_with(kTempPrefix))
      stray.push_back(it->path());
  int removed = 0;
  for (const fs::path& p : stray) {
    if (!WriteGate::Pass()) break;
    if (::unlink(p.c_str()) == 0) {
      ++removed;
      Debug::Log("data folder: removed " + Printable(p.filename().string()) +
                 ", left by a write that never finished");
    } else if (errno != ENOENT) {
      LogFailure("remove", p.filename().string(), errno);
    }
  }
  if (removed > 0) SyncFolder(root);
  return removed;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view name, std::size_t maxBytes) {
  if (!CheckName(name, "read", false)) return std::nullopt;
  const fs::path path = Root() / fs::path(std::string(name));
  // Non-blocking so that a pipe under that name cannot hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno != ENOENT) LogFailure("read", name, errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved before close(), which may set errno itself.
    const int err = errno;
    ::close(fd);
    LogFailure("read", name, err);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    Debug::LogError("data folder: cannot read '" + Printable(name) + "': it is not a plain file");
    return std::nullopt;
  }
  const auto TooLarge = [&] {
    ::close(fd);
    Debug::LogError("data folder: refused to read '" + Printable(name) + "': it is larger than " +
                    std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  };
  // Refuses by the reported size before anything is reserved or read; the loop below checks again
  // as the bytes arrive.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TooLarge();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      // A signal cut the read short before any data came; it is simply asked again.
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      LogFailure("read", name, err);
      return std::nullopt;
    }
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) return TooLarge();
    // Reached only when the piece fits, so bytes.size() stays within maxBytes and the subtraction
    // above cannot wrap. With a limit of 100 and 60 bytes held, a piece of 50 exceeds the 40 left
    // and is refused.
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool DataFolder::Exists(std::string_view name) {
  if (!CheckName(name, "look for", false)) return false;
  std::error_code ec;
  return fs::is_regular_file(Root() / fs::path(std::string(name)), ec);
}

std::optional<std::string> DataFolder::MoveAside(std::string_view name) {
  if (!CheckName(name, "move aside", true)) return std::nullopt;
  const fs::path root = Root();
  const fs::path from = root / fs::path(std::string(name));
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = std::string(name) + ".damaged-" + std::to_string(n);
    // The suffix can push a long name past the limit: a 245-byte name fits up to ".damaged-9", and
    // the tenth try would need 256 bytes.
    if (NameProblem(aside)) break;
    const fs::path to = root / fs::path(aside);
    // With the gate closed nothing is renamed, yet the caller gets the name the file would have
    // had.
    if (!WriteGate::Pass()) return aside;
    int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
      // The filesystem cannot refuse to replace by itself; look first.
      std::error_code ec;
      if (fs::exists(fs::symlink_status(to, ec))) continue;
      rc = std::rename(from.c_str(), to.c_str());
    }
    if (rc == 0) {
      SyncFolder(root);
      return aside;
    }
    // That number is taken, so the next one is tried.
    if (errno == EEXIST) continue;
    LogFailure("move aside", name, errno);
    return std::nullopt;
  }
  Debug::LogError("data folder: cannot move '" + Printable(name) +
                  "' aside: no free name beside it");
  return std::nullopt;
}

bool DataFolder::Delete(std::string_view name) {
  if (!CheckName(name, "delete", true)) return false;
  const fs::path path = Root() / fs::path(std::string(name));
  // A closed gate leaves the file in place and still reports success.
  if (!WriteGate::Pass()) return true;
  if (::unlink(path.c_str()) == 0) {
    SyncFolder(path.parent_path());
    return true;
  }
  // A file that was not there gives false too, but without a log line.
  if (errno != ENOENT) LogFailure("delete", name, errno);
  return false;
}

std::vector<std::string> DataFolder::List() {
  std::vector<std::string> names;
  const fs::path root = Root();
  std::error_code ec;
  fs::directory_iterator it(root, ec);
  if (ec) {
    Debug::LogError("data folder: cannot list " + root.string() + ": " + ec.message());
    return names;
  }
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // An error code of its own: an entry whose type cannot be read is skipped and does not end the
    // walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (std::string_view(name).starts_with(kTempPrefix)) continue;
    names.push_back(std::move(name));
  }
  // The names found before the error are still returned.
  if (ec) Debug::LogError("data folder: listing " + root.string() + " stopped: " + ec.message());
  // Directory order is unspecified. Sorting goes by byte value, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
