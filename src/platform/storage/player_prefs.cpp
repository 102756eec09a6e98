/*
 * Passes each read, write and batch call on to a single KeyValueStore held in a function-local
 * static. The forwarding goes through Current(), which fills an empty slot, while Open,
 * UseInMemory and Close swap or drop what the slot holds. A batch belongs to the store that was
 * current at Begin, so a swap before Commit sends that Commit to another store.
 */
#include "platform/storage/player_prefs.h"

#include <memory>

#include "platform/core/shared_state.h"

namespace platform {
namespace {

std::unique_ptr<KeyValueStore>& Store() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}

// A fresh program run has no file open yet.
const bool kRegistered = SharedState::Register("PlayerPrefs", [] { PlayerPrefs::Close(); });

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
  // The old store goes first so that reopening the same file never has two
  // connections to it.
  Store().reset();
  Store() = KeyValueStore::Open(file);
}

void PlayerPrefs::UseInMemory() {
  Store() = KeyValueStore::OpenInMemory();
}

void PlayerPrefs::Close() {
  Store().reset();
}

KeyValueStore* PlayerPrefs::Current() {
  std::unique_ptr<KeyValueStore>& store = Store();
  // Close leaves the slot null, so the replacement is made only on the next use. The pointer
  // returned here dies with the next Open, UseInMemory or Close.
  if (!store) store = KeyValueStore::OpenInMemory();
  return store.get();
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  return Current()->GetInt(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  Current()->SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  return Current()->GetFloat(key, fallback);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Current()->SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Current()->GetString(key, fallback);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Current()->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Current()->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Current()->DeleteKey(key);
}
bool PlayerPrefs::Begin() {
  return Current()->Begin();
}
bool PlayerPrefs::Commit() {
  return Current()->Commit();
}
void PlayerPrefs::Rollback() {
  Current()->Rollback();
}

}  // namespace platform
