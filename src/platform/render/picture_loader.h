#pragma once
// Pictures read and decoded off the main thread: a list that shows many
// pictures asks for those in view, and each frame takes what has come, so
// no frame waits for a file. One worker does the asks in order; what is
// taken back is pixels, which the asker turns into textures itself.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/picture_decode.h"

namespace platform {

class PictureLoader {
 public:
  struct Request {
    /// The asker's name for the picture; a result carries it back.
    std::string key;
    /// The files to try in turn: the first one that decodes is the picture.
    std::vector<std::filesystem::path> files;
    /// The box, in pixels, a larger picture is shrunk to fit.
    int maxWidth = 0;
    int maxHeight = 0;
  };
  struct Result {
    std::string key;
    /// None when no file decoded.
    std::optional<DecodedPicture> picture;
    /// Each file that was there and did not decode, with the reason.
    std::vector<std::string> problems;
  };

  // A file larger than `maxFileBytes` is not read at all.
  explicit PictureLoader(std::uintmax_t maxFileBytes);
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // Queues the ask; a key that is asked for already (queued, being read or
  // done and not yet taken) is not asked twice.
  void Ask(Request request);
  // Forgets the ask: queued, it is never read; done, it is thrown away.
  void Cancel(const std::string& key);
  // The asks done since the last call, in the order they were asked.
  std::vector<Result> Take();
  // Blocks until every ask made so far is done.
  void Wait();
  // Asks queued or being read, not yet done.
  std::size_t pending() const;

  // The same work on the caller's thread.
  static Result Load(const Request& request, std::uintmax_t maxFileBytes);

 private:
  void Run();

  const std::uintmax_t maxFileBytes_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Request> queue_;
  std::string working_;  // the key being read, empty when none
  bool cancelWorking_ = false;
  std::vector<Result> finished_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
