/*
 * Ties one PlayerPrefs batch to the lifetime of an object and logs a commit that fails.
 */
#include "platform/storage/store_batch.h"

#include "platform/core/debug.h"
#include "platform/storage/player_prefs.h"

namespace platform {

StoreBatch::StoreBatch(std::string_view what) : what_(what), open_(PlayerPrefs::Begin()) {}

StoreBatch::~StoreBatch() {
  Commit();
}

bool StoreBatch::Commit() {
  if (!open_) return true;
  // Cleared before the commit, so the destructor does not try again, even after a failure.
  open_ = false;
  if (PlayerPrefs::Commit()) return true;
  Debug::LogError(what_ + ": the store kept none of it");
  return false;
}

}  // namespace platform
