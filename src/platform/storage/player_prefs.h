#pragma once
// The game's one key-value store, reachable from anywhere. Until a file is
// opened (and after Close) the values live in an in-memory store, so a read
// or write at any moment is safe; it is just not kept.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/key_value_store.h"

namespace platform {

class PlayerPrefs {
 public:
  // Replaces the current store with the file (see KeyValueStore::Open for
  // what happens when it cannot be used).
  static void Open(const std::filesystem::path& file);
  // Replaces the current store with an empty one in memory.
  static void UseInMemory();
  // Closes the file; later calls go to a fresh store in memory.
  static void Close();
  // Never null.
  static KeyValueStore* Current();

  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // A batch of writes kept together or not at all (KeyValueStore::Begin).
  static bool Begin();
  static bool Commit();
  static void Rollback();
};

}  // namespace platform
