/*
 * Loads pictures on one background thread, so the asker does not wait for disk or decoder. A
 * request moves from queue_ to working_ (its key alone) and comes out as a Result in finished_,
 * where it stays until Take() collects it. These and the flags are shared under mutex_, which the
 * worker lets go only while it sleeps or loads. wake_ rouses the worker for a request or the stop,
 * and done_ rouses Wait().
 */
#include "platform/render/picture_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

PictureLoader::PictureLoader(std::uintmax_t maxFileBytes) : maxFileBytes_(maxFileBytes) {}

PictureLoader::~PictureLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Waits out a load in progress; requests still queued are dropped, since Run() looks at stop_
  // before the queue.
  if (thread_.joinable()) thread_.join();
}

void PictureLoader::Ask(Request request) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string& key = request.key;
    if (working_ == key && !cancelWorking_) return;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Request& r) { return r.key == key; }) ||
        std::any_of(finished_.begin(), finished_.end(),
                    [&](const Result& r) { return r.key == key; }))
      return;
    // The load under way goes on with the files and box of the earlier request; the new one is
    // dropped.
    if (working_ == key) {
      cancelWorking_ = false;  // asked again while being read: it is kept after all
      return;
    }
    queue_.push_back(std::move(request));
    // The worker starts with the first ask, so a run that shows no list
    // never has one; the codecs are set up here, on the asker's thread.
    if (!thread_.joinable()) {
      PrepareImageCodecs();
      thread_ = std::thread([this] { Run(); });
    }
  }
  wake_.notify_one();
}

void PictureLoader::Cancel(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(queue_, [&](const Request& r) { return r.key == key; });
  std::erase_if(finished_, [&](const Result& r) { return r.key == key; });
  if (working_ == key) cancelWorking_ = true;
  // Removing the last queued request can be what Wait() is waiting for.
  done_.notify_all();
}

std::vector<PictureLoader::Result> PictureLoader::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Result> out;
  out.swap(finished_);
  return out;
}

// A cancelled load still counts until the worker is through with it.
void PictureLoader::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() && working_.empty(); });
}

std::size_t PictureLoader::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + (working_.empty() ? 0 : 1);
}

void PictureLoader::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Request request = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so Ask() and pending() never find the request in neither
    // place.
    working_ = request.key;
    cancelWorking_ = false;
    lock.unlock();
    Result result = Load(request, maxFileBytes_);
    lock.lock();
    if (!cancelWorking_) finished_.push_back(std::move(result));
    working_.clear();
    cancelWorking_ = false;
    done_.notify_all();
  }
}

// The first file that decodes wins, and the problems of those before it stay in the result. With
// no picture at all the result is still delivered.
PictureLoader::Result PictureLoader::Load(const Request& request, std::uintmax_t maxFileBytes) {
  Result result;
  result.key = request.key;
  for (const std::filesystem::path& file : request.files) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;  // no file is no damage
    const std::string name = file.filename().string();
    if (!std::filesystem::is_regular_file(file, ec)) {
      result.problems.push_back(name + ": not a file");
      continue;
    }
    // Asked before reading, so an oversized file is not pulled into memory.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxFileBytes) {
      result.problems.push_back(name + ": too large to be a picture");
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
      result.problems.push_back(name + ": could not be read");
      continue;
    }
    std::string problem;
    result.picture =
        DecodePicture(bytes.data(), bytes.size(), problem, request.maxWidth, request.maxHeight);
    if (result.picture) break;
    result.problems.push_back(name + ": " + problem);
  }
  return result;
}

}  // namespace platform
