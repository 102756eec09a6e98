/*
 * Looks up programs on PATH and spawns them with posix_spawn, then leaves each child to a detached
 * thread that waits for its end. The count of live children is the one piece of state these
 * threads share with the callers: Start raises it before the thread exists and the thread lowers
 * it after its wait, so it never drops below zero.
 */
#include "platform/services/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform {
namespace {

// Not game state: a test's fresh run of the program still counts what an
// earlier one started.
std::atomic<int> gRunning{0};

bool Executable(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> ChildProcess::Find(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (Executable(name)) return std::filesystem::path(name);
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;  // an empty entry means the working folder: never trusted
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (Executable(candidate)) return candidate;
  }
  return std::nullopt;
}

bool ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::string& error) {
  // The argv entries point into these strings, so the vector must be filled before the pointers
  // are taken and must outlive the spawn call.
  std::vector<std::string> owned;
  owned.reserve(args.size() + 1);
  owned.push_back(program.string());
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, owned[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so the text comes from rc and not from errno.
  if (rc != 0) {
    error = std::strerror(rc);
    return false;
  }
  ++gRunning;
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only then is it tried again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    --gRunning;
  }).detach();
  return true;
}

int ChildProcess::running() {
  return gRunning.load();
}

}  // namespace platform
