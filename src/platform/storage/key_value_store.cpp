#include "platform/storage/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/debug.h"
#include "platform/storage/write_gate.h"

namespace platform {
namespace {

// Bumping this means writing a migration: Open() moves a store aside when it
// cannot find these columns.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";

// Another copy of the game holding the file briefly should not send us to the
// in-memory fallback.
constexpr int kBusyTimeoutMs = 2000;

// A disk that fails on every frame's write would otherwise bury the log.
constexpr int kMaxLoggedFailures = 50;

// Put indexes this with the variant's index(), so the order must match the alternatives of Value.
// The words must also match the CHECK in kCreateTable and the comparisons in Decode.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT. A busy or failing disk is not damage, so such a file is not moved aside.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite reads names starting with ":" or "file:" as special; a store file
// must always mean a file.
std::string SqliteFileName(const std::filesystem::path& file) {
  std::string name = file.string();
  // The prefix names the same relative file: file:a becomes ./file:a. Absolute paths start with a
  // slash and are not affected.
  if (!name.empty() && (name[0] == ':' || name.rfind("file:", 0) == 0)) name = "./" + name;
  return name;
}

// The general text for the code comes first, then the connection's own message when it says more.
// db may be null if SQLite could not even allocate a handle.
std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db) {
    const char* msg = sqlite3_errmsg(db);
    if (msg && text != msg) text += std::string(": ") + msg;
  }
  return text;
}

// The outcome decides the file's fate in Open(): kDamaged moves it aside, kReadOnly copies its
// values into memory, and kUnavailable leaves it alone and starts empty.
enum class Outcome { kOk, kDamaged, kReadOnly, kUnavailable };

// db can be set in a failed attempt too, since SQLite usually hands back a handle even when
// opening fails. Whoever receives the Attempt must close it.
struct Attempt {
  Outcome outcome = Outcome::kUnavailable;
  sqlite3* db = nullptr;
  std::string why;
};

Attempt Failed(sqlite3* db, int rc, std::string what) {
  Attempt a;
  a.outcome = IsDamage(rc) ? Outcome::kDamaged : Outcome::kUnavailable;
  a.why = std::move(what) + ": " + Describe(db, rc);
  a.db = db;
  return a;
}

// Runs one statement to the end; the first column of the first row (if any)
// goes to firstValue.
int RunAll(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // A failed prepare leaves stmt null, so there is nothing to finalize.
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstValue) {
      // The text belongs to SQLite and is valid only until the next step, so it is copied at once.
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  // SQLITE_DONE is folded into SQLITE_OK so that callers have a single success code to test.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks an existing entries table; an empty string means it is usable.
std::string SchemaProblem(sqlite3* db, int& rc) {
  // The two results are read together. An rc other than SQLITE_OK means the schema could not be
  // read and the text says where; SQLITE_OK with a non-empty text means it was read but does not
  // suit.
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_schema WHERE name = 'entries'", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) return "cannot read the schema";
  std::string kind;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    kind = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return "cannot read the schema";
  if (kind.empty()) return "";  // a new or foreign database: the table gets created
  // The query matches on name alone, so a view called entries is found too and must be turned down
  // here.
  if (kind != "table") return "'entries' is a " + kind + ", not a table";

  rc = sqlite3_prepare_v2(db, "PRAGMA table_info(entries)", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return "cannot read the entries table";
  bool key = false, type = false, value = false, otherKey = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 1);
    const std::string name = text ? reinterpret_cast<const char*>(text) : "";
    // Column 5 of table_info is the column's 1-based place in the primary key, or 0 outside it. A
    // key over (key, type) gives key 1 and type 2, so otherKey is set and the table is refused.
    // Additional columns outside the key are accepted.
    const int pk = sqlite3_column_int(stmt, 5);
    if (name == "key")
      key = pk == 1;
    else if (pk != 0)
      otherKey = true;
    if (name == "type") type = true;
    if (name == "value") value = true;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return "cannot read the entries table";
  rc = SQLITE_OK;
  if (!key || otherKey || !type || !value)
    return "the entries table lacks the key, type and value columns keyed by key";
  return "";
}

// The order matters: integrity and schema are checked before the first statement that may create
// or change something, so a file judged damaged is moved aside without this code having written to
// its tables. The returned db stays open on failure as well.
Attempt TryOpen(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // Never through a link: the store stays in the data folder.
  int rc =
      sqlite3_open_v2(SqliteFileName(file).c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return Failed(db, rc, "cannot open it");
  sqlite3_extended_result_codes(db, 1);
  // Set before the first query, so the checks below also wait up to two seconds for a lock instead
  // of failing at once.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // FULL until the write-ahead log is on (see UseWriteAheadLog): with the
  // rollback journal anything less could leave a torn file after a power cut.
  rc = RunAll(db, "PRAGMA synchronous = FULL");
  if (rc != SQLITE_OK) return Failed(db, rc, "cannot read it");

  std::string verdict;
  rc = RunAll(db, "PRAGMA quick_check", &verdict);
  if (rc != SQLITE_OK) return Failed(db, rc, "integrity check failed");
  // A sound database gives the single row ok. Otherwise the rows describe problems, and RunAll has
  // kept the first of them.
  if (verdict != "ok") {
    Attempt a;
    a.outcome = Outcome::kDamaged;
    a.db = db;
    // The report comes as several lines; the log wants one.
    for (char& c : verdict)
      if (c == '\n' || c == '\r') c = ' ';
    if (verdict.size() > 300) verdict = verdict.substr(0, 300) + "...";
    a.why = "integrity check: " + verdict;
    return a;
  }

  const std::string problem = SchemaProblem(db, rc);
  // A read error is classed by its code and may be mere unavailability; a schema that was read and
  // found unsuitable is always treated as damage.
  if (rc != SQLITE_OK) return Failed(db, rc, problem);
  if (!problem.empty()) {
    Attempt a;
    a.outcome = Outcome::kDamaged;
    a.db = db;
    a.why = problem;
    return a;
  }

  // Creating the table and a throwaway write tell a read-only file or folder
  // (or another program holding the file) now, not at the first Set.
  rc = RunAll(db, kCreateTable);
  // With the table already present the statement changes nothing and passes even on a read-only
  // file, which the trial write below then detects. Failing here means there is no entries table
  // worth copying, so the outcome does not become kReadOnly.
  if (rc != SQLITE_OK) return Failed(db, rc, "cannot be written");
  std::string version;
  rc = RunAll(db, "PRAGMA user_version", &version);
  if (rc == SQLITE_OK) rc = RunAll(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    const std::string rewrite =
        "PRAGMA user_version = " + std::to_string(std::atoll(version.c_str()));
    rc = RunAll(db, rewrite.c_str());
    if (rc == SQLITE_OK) rc = RunAll(db, "ROLLBACK");
  }
  if (rc != SQLITE_OK) {
    // Failed() reads the connection's error message, so it must run before the ROLLBACK below,
    // which would replace it.
    Attempt a = Failed(db, rc, "cannot be written");
    // Autocommit is 0 while a transaction is open, which is the case when the failure came after
    // BEGIN.
    if (sqlite3_get_autocommit(db) == 0) RunAll(db, "ROLLBACK");
    // The table is there and readable; only saving is impossible.
    if (a.outcome == Outcome::kUnavailable) a.outcome = Outcome::kReadOnly;
    return a;
  }

  Attempt a;
  a.outcome = Outcome::kOk;
  a.db = db;
  return a;
}

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// number when names collide.
std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Renames without ever replacing an existing file. Returns 0 or an errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These errors mean that the kernel or filesystem lacks the no-replace flag. Any other, EEXIST
  // included, is the real answer.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // The filesystem cannot do it atomically; check first instead.
  std::error_code ec;
  // A check that itself fails counts as a name in use, so that doubt never leads to replacing a
  // file.
  if (std::filesystem::exists(to, ec) || ec) return EEXIST;
  if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
  return errno;
}

// Moves a damaged store (and the journal files that belong to it) to a new
// name beside it. The bytes are the player's; they are never deleted.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
  const std::string base = file.string() + ".damaged-" + TimeStamp();
  std::string target;
  for (int n = 1; n <= 1000; ++n) {
    // The first try is the bare base, the second ends in -2 and the last in -1000.
    target = n == 1 ? base : base + "-" + std::to_string(n);
    const int err = RenameNoReplace(file.string(), target);
    if (err == 0) break;
    // Only a name in use is worth another try; an error such as missing permission would meet the
    // next name as well.
    if (err != EEXIST) {
      error = std::strerror(err);
      return std::nullopt;
    }
    // Cleared so that running out of tries leaves target empty, which the test after the loop
    // takes as failure.
    target.clear();
  }
  if (target.empty()) {
    error = "no free name beside it";
    return std::nullopt;
  }
  // A stale journal next to the fresh file would be replayed into it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string from = file.string() + suffix;
    std::error_code ec;
    // symlink_status also sees a link whose destination is gone, which plain exists() would report
    // as absent.
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
    // Each journal takes the store's new name plus its own suffix, so the moved set still belongs
    // together. A failure here does not undo the main move: it is added to error while the new
    // path is still returned, so error can be set on success.
    const int err = RenameNoReplace(from, target + suffix);
    if (err != 0)
      error += std::string(error.empty() ? "" : "; ") + "could not move " + from + ": " +
               std::strerror(err);
  }
  return std::filesystem::path(target);
}

// Why the file at the store's place must not be opened as the store, or "".
// A link would have the store (and its journal) written wherever it points;
// an empty file would pass for a fresh store and say nothing of the values
// it once held.
std::string Suspect(const std::filesystem::path& file) {
  struct stat st {};
  // A missing file lands here as well and is no cause for suspicion: TryOpen will create it.
  if (::lstat(file.c_str(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (S_ISREG(st.st_mode) && st.st_size == 0) return "the file is empty";
  return "";
}

// A store that does not exist yet is made under another name and moved to
// its place once its table is on disk: a game stopped while creating it
// (killed, power gone) would otherwise leave an empty file at the store's
// place, which the next start must take for a store whose values were lost.
// Whatever fails here, the ordinary open below still makes one in place.
void CreateWhole(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 || errno != ENOENT) return;
  const std::filesystem::path fresh = file.string() + ".new";
  std::error_code ec;
  // A half-made one from a run stopped here holds nothing of the player's.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(fresh.string() + suffix, ec);
  Attempt a = TryOpen(fresh);
  const bool made = a.outcome == Outcome::kOk;
  sqlite3_close(a.db);
  if (!made || RenameNoReplace(fresh.string(), file.string()) != 0)
    std::filesystem::remove(fresh, ec);
}

// A journal beside the store that is a link would be written (or played
// back) wherever it points; it is moved aside, the store itself is fine.
void MoveJournalLinksAside(const std::filesystem::path& file) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string journal = file.string() + suffix;
    struct stat st {};
    // Ordinary journals stay where they are, because SQLite needs them to recover an interrupted
    // transaction.
    if (::lstat(journal.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    const std::string target = journal + ".damaged-" + TimeStamp();
    const int err = RenameNoReplace(journal, target);
    if (err == 0) {
      Debug::LogWarning("key-value store: " + journal + " is a symbolic link; moved it to " +
                        target);
    } else {
      Debug::LogWarning("key-value store: " + journal +
                        " is a symbolic link and could not be moved aside: " + std::strerror(err));
    }
  }
}

// Commits go to a log beside the file and reach the file itself only at a
// checkpoint, so NORMAL syncs at checkpoints alone: a commit that returned is
// in the system's hands and survives the game being killed at any moment; a
// power cut may lose the last commits but never tears one. With the rollback
// journal every commit cost four syncs, enough to stall a frame. The file is
// switched only once it has proved writable, and back when it is closed (see
// the destructor), so at rest it is one plain file as before. Where the log
// cannot be used the store stays on the journal, fully synced.
void UseWriteAheadLog(sqlite3* db) {
  std::string mode;
  if (RunAll(db, "PRAGMA journal_mode = WAL", &mode) != SQLITE_OK || mode != "wal") return;
  RunAll(db, "PRAGMA synchronous = NORMAL");
}

// Copies a readable store into memory so the run starts from the player's
// values even though they cannot be saved.
sqlite3* CopyToMemory(sqlite3* source) {
  // The source is neither changed nor closed here. On success the caller owns the returned handle.
  sqlite3* mem = nullptr;
  if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
    sqlite3_close(mem);
    return nullptr;
  }
  sqlite3_backup* backup = sqlite3_backup_init(mem, "main", source, "main");
  int rc = SQLITE_ERROR;
  if (backup) {
    sqlite3_backup_step(backup, -1);
    rc = sqlite3_backup_finish(backup);
  }
  if (rc != SQLITE_OK) {
    sqlite3_close(mem);
    return nullptr;
  }
  return mem;
}

// The prepared statements are reused for the life of the store. A SELECT left unreset would keep
// its read lock, and the next bind on it would fail. Clearing the bindings also drops the pointer
// to the caller's string that Put binds without a copy.
struct StatementReset {
  sqlite3_stmt* stmt;
  ~StatementReset() {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
  // SQLite takes the length as an int; a larger size would turn negative in the cast and be read
  // as a request to search for the terminating NUL.
  if (key.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  // A null pointer would bind NULL, not the empty key.
  return sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                           SQLITE_TRANSIENT);
}

// Carries the length, so NUL bytes inside a value survive. The view points into SQLite's memory
// and ends with the next step or reset, so callers copy what they keep.
std::string_view ColumnBytes(sqlite3_stmt* stmt, int col) {
  const void* data = sqlite3_column_blob(stmt, col);
  const int size = sqlite3_column_bytes(stmt, col);
  if (!data || size <= 0) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

// Decodes one stored (type, value) pair; a hand-edited or half-migrated row
// that does not fit its type gives nullopt.
std::optional<KeyValueStore::Value> Decode(sqlite3_stmt* stmt, int typeCol, int valueCol) {
  const std::string_view type = ColumnBytes(stmt, typeCol);
  // Asked before any accessor touches the value, since an accessor may convert it and leave the
  // reported type undefined.
  const int storage = sqlite3_column_type(stmt, valueCol);
  if (type == "int") {
    if (storage != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, valueCol);
    // SQLite integers have 64 bits. A stored 3000000000 does not fit a 32-bit int and is refused,
    // not wrapped.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return std::nullopt;
    return KeyValueStore::Value(static_cast<int>(v));
  }
  if (type == "float") {
    // SQLite turns NaN into NULL on the way in.
    if (storage == SQLITE_NULL)
      return KeyValueStore::Value(std::numeric_limits<float>::quiet_NaN());
    // The value column has no declared type, so a whole number such as 3 entered by hand stays an
    // integer; it is read as 3.0.
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
    return KeyValueStore::Value(static_cast<float>(sqlite3_column_double(stmt, valueCol)));
  }
  if (type == "string") {
    if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return std::nullopt;
    return KeyValueStore::Value(std::string(ColumnBytes(stmt, valueCol)));
  }
  return std::nullopt;
}

// May return null. The store built on it is still usable as an object: it has no statements, so
// reads give their fallbacks and writes do nothing.
sqlite3* OpenMemoryDatabase() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK || RunAll(db, kCreateTable) != SQLITE_OK) {
    Debug::LogError("key-value store: cannot create a store in memory: " +
                    std::string(db ? sqlite3_errmsg(db) : "out of memory") +
                    "; nothing will be kept");
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
  return std::make_unique<KeyValueStore>();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  try {
    const std::string name = file.string();
    MoveJournalLinksAside(file);
    CreateWhole(file);
    Attempt a;
    if (std::string why = Suspect(file); !why.empty()) {
      a.outcome = Outcome::kDamaged;
      a.why = std::move(why);
    } else {
      a = TryOpen(file);
    }
    if (a.outcome == Outcome::kDamaged) {
      sqlite3_close(a.db);
      a.db = nullptr;
      std::string error;
      const std::optional<std::filesystem::path> moved = MoveAside(file, error);
      if (!moved) {
        Debug::LogWarning("key-value store " + name + " is damaged (" + a.why +
                          ") and could not be moved aside (" + error +
                          "); it is left as it is and values are kept in memory for this run");
        return OpenInMemory();
      }
      const std::string note = error.empty() ? "" : " (" + error + ")";
      Attempt fresh = TryOpen(file);
      if (fresh.outcome == Outcome::kOk) {
        Debug::LogWarning("key-value store " + name + " is damaged (" + a.why + "); moved it to " +
                          moved->string() + note + " and started a fresh store");
        UseWriteAheadLog(fresh.db);
        return std::unique_ptr<KeyValueStore>(
            new KeyValueStore(std::make_unique<Connection>(fresh.db), file));
      }
      sqlite3_close(fresh.db);
      Debug::LogWarning("key-value store " + name + " is damaged (" + a.why + "); moved it to " +
                        moved->string() + note + " but cannot start a fresh one (" + fresh.why +
                        "); values are kept in memory for this run");
      return OpenInMemory();
    }
    if (a.outcome == Outcome::kReadOnly) {
      sqlite3* mem = CopyToMemory(a.db);
      sqlite3_close(a.db);
      if (mem) {
        Debug::LogWarning("key-value store " + name + " is read-only (" + a.why +
                          "); its values are kept in memory for this run and changes will not "
                          "be saved");
        return std::unique_ptr<KeyValueStore>(
            new KeyValueStore(std::make_unique<Connection>(mem), {}));
      }
      a.why += "; cannot copy it into memory either";
      a.db = nullptr;
    }
    if (a.outcome != Outcome::kOk) {
      sqlite3_close(a.db);
      Debug::LogWarning("key-value store " + name + " is unusable (" + a.why +
                        "); values are kept in memory for this run and will not be saved");
      return OpenInMemory();
    }
    UseWriteAheadLog(a.db);
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::make_unique<Connection>(a.db), file));
  } catch (const std::exception& e) {
    Debug::LogError("key-value store " + file.string() + ": " + e.what() +
                    "; values are kept in memory for this run");
  } catch (...) {
    Debug::LogError("key-value store " + file.string() +
                    ": unexpected failure; values are kept in memory for this run");
  }
  return OpenInMemory();
}

// Owns the database handle and its statements, and is not copyable because two owners would close
// the same handle. A null db stands for a store that keeps nothing.
struct KeyValueStore::Connection {
  explicit Connection(sqlite3* database) : db(database) {}
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Prepare() {
    // Statement() indexes the results by Stmt, so the order must follow that enum; the
    // static_assert below proves only the count.
    const char* sql[] = {
        "SELECT type, value FROM entries WHERE key = ?1",
        "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)",
        "SELECT 1 FROM entries WHERE key = ?1",
        "DELETE FROM entries WHERE key = ?1",
        "SELECT key, type, value FROM entries ORDER BY key",
    };
    static_assert(std::size(sql) == static_cast<std::size_t>(Stmt::kCount));
    for (std::size_t i = 0; i < std::size(sql); ++i) {
      // The persistent flag tells SQLite that these statements will live long. If one fails, those
      // already prepared stay in the array until Close() finalizes them.
      if (sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr) !=
          SQLITE_OK)
        return false;
    }
    return true;
  }

  void Close() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has any.
    // Setting everything to null makes a second Close() harmless, as when the constructor gives up
    // and the destructor runs later.
    for (sqlite3_stmt*& s : statements) {
      sqlite3_finalize(s);
      s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Null once closed, or if the database never opened; callers must test for it.
  sqlite3_stmt* Statement(Stmt which) const { return statements[static_cast<std::size_t>(which)]; }

  sqlite3* db = nullptr;
  sqlite3_stmt* statements[static_cast<std::size_t>(Stmt::kCount)] = {};
};

KeyValueStore::KeyValueStore()
    : KeyValueStore(std::make_unique<Connection>(OpenMemoryDatabase()), {}) {}

KeyValueStore::KeyValueStore(std::unique_ptr<Connection> connection, std::filesystem::path file)
    : connection_(std::move(connection)), file_(std::move(file)) {
  // A null db was already reported by OpenMemoryDatabase, so it passes without a second message.
  if (connection_->db && !connection_->Prepare()) {
    Debug::LogError("key-value store " +
                    (file_.empty() ? std::string("in memory") : file_.string()) +
                    ": cannot prepare its statements: " + sqlite3_errmsg(connection_->db) +
                    "; nothing will be kept");
    // Comes after the log line, which still needs the connection for its error text. With all
    // statements null, the store then answers with fallbacks and ignores writes.
    connection_->Close();
  }
}

KeyValueStore::~KeyValueStore() {
  // Back to the rollback journal: the log is played into the file and
  // removed, so the file alone holds every value (a copy, a read-only
  // folder and an older game all see a plain store). A batch still open is
  // dropped first, as closing would do.
  if (!connection_->db || file_.empty()) return;
  if (inBatch_) Rollback();
  RunAll(connection_->db, "PRAGMA journal_mode = DELETE");
}

void KeyValueStore::Fail(std::string_view what, std::string_view key) const {
  ++failures_;
  // With a limit of 50, failures 1 to 50 are logged in full, the 51st gives the closing notice,
  // and later ones are only counted.
  if (failures_ > kMaxLoggedFailures + 1) return;
  if (failures_ == kMaxLoggedFailures + 1) {
    Debug::LogError("key-value store: too many errors, further ones are not logged");
    return;
  }
  std::string line = "key-value store: " + std::string(what);
  // The wording decides: a text ending in key, such as "cannot write key", gets the key appended,
  // while "cannot list the entries" does not. Keep that ending in new messages about one key.
  if (what.ends_with("key")) line += " '" + std::string(key) + "'";
  sqlite3* db = connection_->db;
  // A value that does not fit its type is no SQLite error, so the code may be OK or ROW and no
  // message is added. Callers run Fail before the statement is reset, while the code still
  // describes the failed step.
  const int rc = db ? sqlite3_errcode(db) : SQLITE_OK;
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    line += ": " + std::string(sqlite3_errmsg(db));
  Debug::LogError(line);
}

// False covers an absent key, an SQLite error and a misfitting value; the last two are logged. In
// each case out is left as it was.
bool KeyValueStore::Fetch(std::string_view key, Value& out) const {
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kGet);
  if (!stmt) return false;
  StatementReset reset{stmt};
  if (BindKey(stmt, key) != SQLITE_OK) {
    Fail("cannot read key", key);
    return false;
  }
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    Fail("cannot read key", key);
    return false;
  }
  std::optional<Value> v = Decode(stmt, 0, 1);
  if (!v) {
    Fail("reading as absent a value that does not fit its type, at key", key);
    return false;
  }
  out = std::move(*v);
  return true;
}

bool KeyValueStore::Holds(std::string_view key, const Value& value) const {
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kGet);
  if (!stmt) return false;
  StatementReset reset{stmt};
  if (BindKey(stmt, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return false;
  const std::optional<Value> stored = Decode(stmt, 0, 1);
  if (!stored || stored->index() != value.index()) return false;
  if (const float* f = std::get_if<float>(&value)) {
    // Bit for bit: 0.0 and -0.0 are different values to keep; NaN is NaN.
    const float s = std::get<float>(*stored);
    return std::isnan(*f) ? std::isnan(s)
                          : std::bit_cast<std::uint32_t>(s) == std::bit_cast<std::uint32_t>(*f);
  }
  return *stored == value;
}

void KeyValueStore::Put(std::string_view key, const Value& value) {
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kSet);
  if (!stmt) return;
  // The game rewrites many values as they are (a flag at every launch, a
  // balance on every look); those cost no commit and no sync.
  if (Holds(key, value)) return;
  if (!inBatch_ && !WriteGate::Pass()) return;
  StatementReset reset{stmt};
  int rc = BindKey(stmt, key);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_text(stmt, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    if (const int* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      rc = std::isnan(*f) ? sqlite3_bind_null(stmt, 3)
                          : sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      rc = s.size() > static_cast<std::size_t>(INT_MAX)
               ? SQLITE_TOOBIG
               : sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) Fail("cannot write key", key);
  if (inBatch_) batchChanged_ = true;
}

std::optional<KeyValueStore::Raw> KeyValueStore::ReadRaw(std::string_view key) const {
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kGet);
  if (!stmt) return std::nullopt;
  StatementReset reset{stmt};
  if (BindKey(stmt, key) != SQLITE_OK) {
    Fail("cannot read key", key);
    return std::nullopt;
  }
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Fail("cannot read key", key);
    return std::nullopt;
  }
  Raw raw;
  raw.type = std::string(ColumnBytes(stmt, 0));
  switch (sqlite3_column_type(stmt, 1)) {
    case SQLITE_INTEGER:
      raw.value = static_cast<long long>(sqlite3_column_int64(stmt, 1));
      break;
    case SQLITE_FLOAT:
      raw.value = sqlite3_column_double(stmt, 1);
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      raw.value = std::string(ColumnBytes(stmt, 1));
      break;
    default:
      break;
  }
  return raw;
}

// Types are not converted: a key last set with SetFloat to 2.0 gives the fallback here. GetFloat
// and GetString behave the same way.
int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  Value v;
  if (Fetch(key, v))
    if (const int* i = std::get_if<int>(&v)) return *i;
  return fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  Value v;
  if (Fetch(key, v))
    if (const float* f = std::get_if<float>(&v)) return *f;
  return fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  Value v;
  if (Fetch(key, v))
    if (std::string* s = std::get_if<std::string>(&v)) return std::move(*s);
  return std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  Put(key, Value(value));
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  Put(key, Value(value));
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Value(std::string(value)));
}

bool KeyValueStore::HasKey(std::string_view key) const {
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kHas);
  if (!stmt) return false;
  StatementReset reset{stmt};
  if (BindKey(stmt, key) != SQLITE_OK) {
    Fail("cannot look up key", key);
    return false;
  }
  const int rc = sqlite3_step(stmt);
  // The row alone counts, so a key whose value does not fit its type is present here although the
  // getters read it as absent.
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Fail("cannot look up key", key);
  return false;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kDelete);
  if (!stmt) return;
  if (!inBatch_ && !WriteGate::Pass()) return;
  StatementReset reset{stmt};
  int rc = BindKey(stmt, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) Fail("cannot delete key", key);
  if (inBatch_) batchChanged_ = true;
}

bool KeyValueStore::Begin() {
  if (!connection_->db || inBatch_) return false;
  if (RunAll(connection_->db, "BEGIN IMMEDIATE") != SQLITE_OK) {
    Fail("cannot begin a batch of writes", {});
    return false;
  }
  inBatch_ = true;
  batchChanged_ = false;
  return true;
}

bool KeyValueStore::Commit() {
  if (!inBatch_) return false;
  inBatch_ = false;
  // An event that changed nothing (every value as it was) has nothing to keep.
  if (!batchChanged_) {
    RunAll(connection_->db, "ROLLBACK");
    return true;
  }
  if (!WriteGate::Pass()) {
    // Killed before the commit: the journal takes it all back.
    RunAll(connection_->db, "ROLLBACK");
    return true;
  }
  if (RunAll(connection_->db, "COMMIT") == SQLITE_OK) return true;
  Fail("cannot commit a batch of writes; none of them is kept", {});
  if (sqlite3_get_autocommit(connection_->db) == 0) RunAll(connection_->db, "ROLLBACK");
  return false;
}

void KeyValueStore::Rollback() {
  // Without a batch this does nothing, so calling it after Commit is harmless.
  if (!inBatch_) return;
  inBatch_ = false;
  RunAll(connection_->db, "ROLLBACK");
}

std::vector<KeyValueStore::Entry> KeyValueStore::Entries() const {
  std::vector<Entry> out;
  sqlite3_stmt* stmt = connection_->Statement(Stmt::kAll);
  if (!stmt) return out;
  StatementReset reset{stmt};
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Copied before the next step invalidates the bytes the view points to.
    std::string key(ColumnBytes(stmt, 0));
    std::optional<Value> v = Decode(stmt, 1, 2);
    if (!v) {
      Fail("leaving out of the list a value that does not fit its type, at key", key);
      // One bad row is logged and left out; the listing goes on with the next.
      continue;
    }
    out.push_back({std::move(key), std::move(*v)});
  }
  // An error part way is logged, and the entries read so far are still returned.
  if (rc != SQLITE_DONE) Fail("cannot list the entries", {});
  return out;
}

}  // namespace platform
