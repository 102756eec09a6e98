#pragma once
// The player's saved values: one SQLite file holding one table of typed
// entries. Every Set that changes a value is committed before it returns,
// because the game never flushes and may be killed at any moment; a Set of
// the value already there writes nothing. Nothing here throws or
// crashes: a damaged file is moved aside and replaced, an unusable folder
// leaves the values in memory for the run, and a failing read or write is
// logged and answered with the fallback.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class KeyValueStore {
 public:
  using Value = std::variant<int, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  // Opens (or creates) the store file. Never fails and never throws; see the
  // note at the top for what happens to a file that cannot be used.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<KeyValueStore> OpenInMemory();

  // An empty store that lives in memory only.
  KeyValueStore();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A read of a key written with another type yields the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  // What a row holds as it lies in the file, also when it does not fit the
  // type it is marked with (a hand edit, another program, an old version):
  // the mark, and the value as an integer, a real, text or nothing. Lets the
  // game repair such a value instead of reading it as absent.
  struct Raw {
    std::string type;
    std::variant<std::monostate, long long, double, std::string> value;
  };
  std::optional<Raw> ReadRaw(std::string_view key) const;

  // A write replaces whatever the key held, of any type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes between Begin and Commit reach the disk together at Commit, or
  // not at all (a kill before it, or Rollback). False when no batch could
  // be started (one is open already, or there is no database).
  bool Begin();
  bool Commit();
  void Rollback();

  // Every entry in byte order of the keys, for the debug dump.
  std::vector<Entry> Entries() const;

  // The file behind the store; empty when the values live in memory.
  const std::filesystem::path& file() const { return file_; }
  bool inMemory() const { return file_.empty(); }

 private:
  enum class Stmt : std::size_t { kGet, kSet, kHas, kDelete, kAll, kCount };

  // The database and its prepared statements; only the source names SQLite.
  struct Connection;

  KeyValueStore(std::unique_ptr<Connection> connection, std::filesystem::path file);
  bool Fetch(std::string_view key, Value& out) const;
  // True when the key holds exactly this value, of this type; quiet about
  // rows it cannot read, which the write then replaces.
  bool Holds(std::string_view key, const Value& value) const;
  void Put(std::string_view key, const Value& value);
  void Fail(std::string_view what, std::string_view key) const;

  std::unique_ptr<Connection> connection_;  // never null; its database is when nothing can be kept
  std::filesystem::path file_;
  mutable int failures_ = 0;
  bool inBatch_ = false;
  bool batchChanged_ = false;  // a write in the open batch changed the store
};

}  // namespace platform
