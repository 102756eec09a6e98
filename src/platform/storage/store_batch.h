#pragma once
// One economic event kept whole: what is paid and what it pays for reach
// the player's disk together or not at all, however the game is killed.
// Open one on the stack around the event; it commits when it goes (or at
// Commit). Inside another batch it joins that one, so an event may run as
// part of a larger one (a video's reward and what it grants).
#include <string>
#include <string_view>

namespace platform {

class StoreBatch {
 public:
  // `what` names the event in the log line of a failed commit.
  explicit StoreBatch(std::string_view what);
  ~StoreBatch();
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

  // Commits now; false when the store kept none of the event. A batch
  // joined to an outer one (or already committed) is left to its owner.
  bool Commit();

 private:
  std::string what_;
  bool open_ = false;
};

}  // namespace platform
