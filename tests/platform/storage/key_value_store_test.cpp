/*
 * Drives the key-value store against SQLite files in a temporary folder and checks it by what can
 * be read back. Many tests write inside a block, let the store close at the block's end and open
 * the same path again, because a value read from the store that wrote it does not show what
 * reached the file. The shared debug log is the second result: an empty log means nothing went
 * wrong, and the failure tests look for lines that name the file or key. Damaged files and links
 * are planted before a store is opened, and the fixture then finds what was moved aside by its
 * file name.
 */
#include "platform/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/core/debug.h"
#include "platform/storage/write_gate.h"

namespace {

namespace fs = std::filesystem;
using platform::Debug;
using platform::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture object is built anew for each test, so the counter has to be static to keep
    // counting. The process id keeps apart test processes that run at the same time, whose
    // counters would all start from 0.
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("kraylo-kvs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of this name may remain from an earlier run that was cut
    // short. Its old store would otherwise be read as this test's data.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite";
    Debug::SetQuiet(true);
    // The log is shared by the whole process. Without this, lines from an earlier test would break
    // the checks for an empty log and the counts of lines.
    Debug::Clear();
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a folder that cannot be cleaned up does
    // not turn a passed test into a failed one.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A file that cannot be opened gives an empty string, the same as an empty file, so callers that
  // must tell the two apart check for existence as well.
  static std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The old content is replaced whole. A failed open writes nothing and reports nothing, so the
  // folder must exist beforehand.
  static void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Files beside the store whose names say they were moved aside.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with("prefs.sqlite.damaged-"))
        found.push_back(e.path());
    // A directory iterator gives files in no fixed order, and sorting by path makes the result
    // repeatable.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Looks for a part of a line, in whatever has been logged since the last Clear.
  static bool LogHas(const std::string& text) {
    for (const std::string& line : Debug::Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  fs::path dir;
  fs::path file;
};

// One pair of lambdas writes and checks three stores in turn: one in memory, one open on a file,
// and the same file opened again. The fallback 7 differs from all the numbers stored, so a lost
// value cannot pass for a kept one.
TEST_F(KeyValueStoreTest, EveryTypeRoundTripsInMemoryAndThroughTheFile) {
  // The smallest positive float turns into 0 if a value is rounded or written with too few digits
  // on its way to the file.
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float inf = std::numeric_limits<float>::infinity();
  // The length is given because a string built from the literal alone would end at the zero byte
  // and hold just "a".
  const std::string withNul("a\0b", 3);
  const std::string big(100000, 'x');
  auto write = [&](KeyValueStore& s) {
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetInt("minus", -1);
    s.SetFloat("tenth", 0.1f);
    s.SetFloat("tiny", tiny);
    s.SetFloat("inf", -inf);
    s.SetFloat("nan", std::nanf(""));
    s.SetString("empty", "");
    s.SetString("unicode", "Grüße, 車 🚗");
    s.SetString("nul", withNul);
    s.SetString("big", big);
  };
  auto check = [&](const KeyValueStore& s) {
    EXPECT_EQ(s.GetInt("min", 7), INT_MIN);
    EXPECT_EQ(s.GetInt("max", 7), INT_MAX);
    EXPECT_EQ(s.GetInt("minus", 7), -1);
    EXPECT_EQ(s.GetFloat("tenth", 7.0f), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny", 7.0f), tiny);
    EXPECT_EQ(s.GetFloat("inf", 7.0f), -inf);
    // NaN is not equal to itself, so an equality check would fail even on a correct round trip.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 7.0f)));
    EXPECT_EQ(s.GetString("empty", "fallback"), "");
    // An empty string that is stored counts as present. The check above shows it does not give way
    // to the fallback, and this one that the key exists.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("unicode"), "Grüße, 車 🚗");
    EXPECT_EQ(s.GetString("nul"), withNul);
    EXPECT_EQ(s.GetString("big"), big);
  };

  KeyValueStore memory;
  EXPECT_TRUE(memory.inMemory());
  write(memory);
  check(memory);

  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    ASSERT_FALSE(s->inMemory());
    EXPECT_EQ(s->file(), file);
    write(*s);
    check(*s);
  }
  std::unique_ptr<KeyValueStore> reopened = KeyValueStore::Open(file);
  check(*reopened);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty log.
  EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front();
}

// Commits are counted at the write gate every one of them passes.
TEST_F(KeyValueStoreTest, ASetOfTheValueAlreadyStoredCommitsNothing) {
  using platform::WriteGate;
  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
  ASSERT_FALSE(s->inMemory());
  struct Case {
    const char* what;
    std::function<void(KeyValueStore&)> first, second;
    int commits;  // of the second set
  };
  // The rows for NaN and for zero pin down what counts as the same value. NaN after NaN must
  // commit nothing although NaN == NaN is false, and -0.0f after 0.0f must commit although the two
  // compare equal, so a plain float comparison would fail both rows. The type is part of the value
  // too: int 1, float 1.0f and text "1" each replace the other with a commit.
  const Case cases[] = {
      {"same int", [](auto& k) { k.SetInt("a", 4); }, [](auto& k) { k.SetInt("a", 4); }, 0},
      {"other int", [](auto& k) { k.SetInt("a", 4); }, [](auto& k) { k.SetInt("a", 5); }, 1},
      {"same string", [](auto& k) { k.SetString("a", "x"); },
       [](auto& k) { k.SetString("a", "x"); }, 0},
      {"same float", [](auto& k) { k.SetFloat("a", 0.1f); }, [](auto& k) { k.SetFloat("a", 0.1f); },
       0},
      {"NaN again", [](auto& k) { k.SetFloat("a", std::nanf("")); },
       [](auto& k) { k.SetFloat("a", std::nanf("")); }, 0},
      {"zero of the other sign", [](auto& k) { k.SetFloat("a", 0.0f); },
       [](auto& k) { k.SetFloat("a", -0.0f); }, 1},
      {"same number, other type", [](auto& k) { k.SetInt("a", 1); },
       [](auto& k) { k.SetFloat("a", 1.0f); }, 1},
      {"text of the number", [](auto& k) { k.SetInt("a", 1); },
       [](auto& k) { k.SetString("a", "1"); }, 1},
      {"after a delete", [](auto& k) { k.SetInt("a", 4), k.DeleteKey("a"); },
       [](auto& k) { k.SetInt("a", 4); }, 1},
      {"a batch of unchanged values", [](auto& k) { k.SetInt("a", 4), k.SetString("b", "y"); },
       [](auto& k) {
         // Neither set changes anything, so even the Commit that closes the batch must not pass
         // the gate.
         k.Begin();
         k.SetInt("a", 4);
         k.SetString("b", "y");
         k.Commit();
       },
       0},
      {"a batch with one change", [](auto& k) { k.SetInt("a", 4), k.SetString("b", "y"); },
       [](auto& k) {
         // Two sets but a single change. The batch as a whole counts as one commit, not one for
         // each set.
         k.Begin();
         k.SetInt("a", 4);
         k.SetString("b", "z");
         k.Commit();
       },
       1},
  };
  for (const Case& c : cases) {
    // The cases share one store, so both keys are removed first. Otherwise a value left by the
    // previous row could make a first set a no-op or leave a stray "b".
    s->DeleteKey("a");
    s->DeleteKey("b");
    c.first(*s);
    // The count is taken after the first set, so what is measured is the second set alone and the
    // clean-up and preparation do not matter.
    const int before = WriteGate::Passed();
    c.second(*s);
    EXPECT_EQ(WriteGate::Passed() - before, c.commits) << c.what;
  }
  // What the last case left is what a fresh start finds.
  s.reset();
  s = KeyValueStore::Open(file);
  EXPECT_EQ(s->GetInt("a"), 4);
  EXPECT_EQ(s->GetString("b"), "z");
}

// Commits go through a log beside the file while it is open; once closed the
// file alone holds every value, so it can be copied or read on its own.
TEST_F(KeyValueStoreTest, AClosedStoreIsOneFileHoldingEveryValue) {
  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    s->SetInt("coins", 42);
    s->SetString("car0", "blue");
    // This has to be looked at while the store is open, since the log is gone once the block ends.
    EXPECT_TRUE(fs::exists(file.string() + "-wal")) << "commits go to the log";
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
  // Only the main file is copied. Had a value stayed behind in a file beside it, the store opened
  // on the copy would lack it.
  const fs::path copy = dir / "copy.sqlite";
  fs::copy_file(file, copy);
  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(copy);
  EXPECT_EQ(s->GetInt("coins"), 42);
  EXPECT_EQ(s->GetString("car0"), "blue");
  EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front();
}

TEST_F(KeyValueStoreTest, AbsentKeysAndOtherTypesGiveTheFallback) {
  KeyValueStore s;
  EXPECT_EQ(s.GetInt("none"), 0);
  EXPECT_EQ(s.GetInt("none", 5), 5);
  EXPECT_EQ(s.GetFloat("none"), 0.0f);
  EXPECT_EQ(s.GetString("none"), "");
  EXPECT_FALSE(s.HasKey("none"));

  s.SetInt("k", 42);
  // A number is not converted between types: int 42 read as a float gives the caller's 1.5f, not
  // 42.0f.
  EXPECT_EQ(s.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("k", "fb"), "fb");
  EXPECT_EQ(s.GetInt("k", 1), 42);

  // A new type replaces the old value rather than sitting beside it.
  s.SetString("k", "42");
  // Text that looks like a number is not parsed either, so "42" read as an int gives -1.
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "42");
  s.SetFloat("k", 2.5f);
  EXPECT_EQ(s.GetString("k", "fb"), "fb");
  EXPECT_EQ(s.GetFloat("k"), 2.5f);
  // Three sets under three types have left one entry, so the key alone identifies a value and the
  // type does not.
  ASSERT_EQ(s.Entries().size(), 1u);
}

// The keys are picked to collide or break out if they are handled carelessly: SQL quotes and
// statements, a parameter mark, two that differ in case alone, and two that are the same up to a
// zero byte.
TEST_F(KeyValueStoreTest, OddKeysRoundTripAndStayApart) {
  const std::vector<std::string> keys = {
      "",
      "'",
      "\"",
      "'; DROP TABLE entries; --",
      "\"); DELETE FROM entries; --",
      "?1",
      "%",
      "ключ",
      "🚗 car",
      " padded ",
      "KEY",
      "key",
      std::string("a\0b", 3),
      std::string("a\0c", 3),
      std::string(5000, 'k'),
  };
  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    // Each key gets its own number, 100 for the first, 101 for the next and so on. If two keys
    // were taken for one, the later write would win and the earlier key would read back the wrong
    // number.
    for (std::size_t i = 0; i < keys.size(); ++i) s->SetInt(keys[i], static_cast<int>(i) + 100);
  }
  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
  ASSERT_FALSE(s->inMemory());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(s->HasKey(keys[i]));
    EXPECT_EQ(s->GetInt(keys[i], -1), static_cast<int>(i) + 100);
  }
  EXPECT_EQ(s->Entries().size(), keys.size());
  // The text is a key and not a statement: exactly one entry goes, and the empty key among others
  // is still there.
  s->DeleteKey("'; DROP TABLE entries; --");
  EXPECT_EQ(s->Entries().size(), keys.size() - 1);
  EXPECT_TRUE(s->HasKey(""));
}

TEST_F(KeyValueStoreTest, DeleteRemovesOnlyThatKeyAndSurvivesReopening) {
  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    s->SetInt("keep", 1);
    s->SetString("drop", "x");
    s->DeleteKey("drop");
    // Deleting a key that does not exist is no error, which the empty log at the end confirms.
    s->DeleteKey("never-written");
    EXPECT_FALSE(s->HasKey("drop"));
    EXPECT_EQ(s->GetString("drop", "gone"), "gone");
  }
  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
  EXPECT_FALSE(s->HasKey("drop"));
  EXPECT_EQ(s->GetInt("keep"), 1);
  EXPECT_TRUE(Debug::Lines().empty());
}

// A batch reaches the file whole at Commit; rolled back, or never committed
// before the store goes away (as in a kill), none of it does.
TEST_F(KeyValueStoreTest, ABatchIsKeptWholeOrNotAtAll) {
  // With kClose neither branch below runs, so the store is destroyed while its batch is still
  // open.
  enum class End { kCommit, kRollback, kClose };
  for (End end : {End::kCommit, End::kRollback, End::kClose}) {
    // Each ending starts from a new file, or the "a" kept by the committed round would show up in
    // the next two.
    fs::remove(file);
    {
      std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
      s->SetInt("count", 1);
      ASSERT_TRUE(s->Begin());
      // A refused second Begin must leave the first batch open, because the writes and the Commit
      // below still belong to it.
      EXPECT_FALSE(s->Begin()) << "one batch at a time";
      s->SetInt("count", 3);
      s->SetString("a", "x");
      s->DeleteKey("count");
      // Inside the batch "count" goes from 1 to 3, is deleted and then becomes 2. A committed
      // batch therefore reads 2 and a dropped one reads 1, and no step in between may be seen.
      s->SetInt("count", 2);
      if (end == End::kCommit) {
        EXPECT_TRUE(s->Commit());
      } else if (end == End::kRollback) {
        s->Rollback();
      }
    }
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    const bool kept = end == End::kCommit;
    EXPECT_EQ(s->GetInt("count"), kept ? 2 : 1) << static_cast<int>(end);
    EXPECT_EQ(s->HasKey("a"), kept) << static_cast<int>(end);
    EXPECT_FALSE(s->Commit()) << "no batch open";
  }
}

TEST_F(KeyValueStoreTest, EntriesListsEveryValueWithItsTypeInKeyOrder) {
  KeyValueStore s;
  s.SetString("b", "two");
  s.SetFloat("c", 3.5f);
  s.SetInt("a", 1);
  s.SetInt("B", 0);
  const std::vector<KeyValueStore::Entry> entries = s.Entries();
  ASSERT_EQ(entries.size(), 4u);
  // The order is by bytes, not alphabetical: "B" is 0x42 and "a" is 0x61, so the capital comes
  // first although it was written last.
  EXPECT_EQ(entries[0].key, "B");
  EXPECT_EQ(entries[0].value, KeyValueStore::Value(0));
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[1].value, KeyValueStore::Value(1));
  EXPECT_EQ(entries[2].key, "b");
  EXPECT_EQ(entries[2].value, KeyValueStore::Value(std::string("two")));
  EXPECT_EQ(entries[3].key, "c");
  EXPECT_EQ(entries[3].value, KeyValueStore::Value(3.5f));
}

TEST_F(KeyValueStoreTest, WriteSurvivesTheProcessBeingKilledRightAfterTheSet) {
  // An earlier value makes sure the killed write is an update, not just the
  // creation of the file.
  KeyValueStore::Open(file)->SetInt("coins", 1);

  // No store is open at this point, since the temporary one above closed at the end of its
  // statement. That matters because an SQLite connection must not be carried across a fork.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    s->SetInt("coins", 250);
    s->SetString("car0", "red buggy");
    // SIGKILL cannot be caught, so no destructor runs and the store is not closed. What the parent
    // finds must have been written by the sets themselves.
    std::raise(SIGKILL);
    ::_exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The ending signal can be read only if a signal ended the child, so this is settled first.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
  EXPECT_FALSE(s->inMemory());
  EXPECT_EQ(s->GetInt("coins"), 250);
  EXPECT_EQ(s->GetString("car0"), "red buggy");
  EXPECT_TRUE(MovedAside().empty());
}

// A real store file big enough to span several pages.
std::string RealStoreBytes(const fs::path& scratch) {
  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(scratch);
    // The values alone come to 400 * 200 = 80000 bytes, far above the four pages of 4096 bytes
    // that the damage test asks for.
    for (int i = 0; i < 400; ++i) s->SetString("car" + std::to_string(i), std::string(200, 'c'));
  }
  // The block above has closed the store, so its values are all in this one file and none are left
  // in a log.
  std::ifstream in(scratch, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  fs::remove(scratch);
  return out.str();
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
  const std::string real = RealStoreBytes(dir / "scratch.sqlite");
  // The overwritten part lies at bytes 8192 to 12287, so the file must reach well past it. The
  // size also makes half a file still span several pages.
  ASSERT_GT(real.size(), 4096u * 4);
  std::string garbage(8192, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  // Same length, so the file stays a valid database whose table lacks a
  // column the store needs.
  std::string renamedColumn = real;
  // The column name is found in the table's CREATE statement, which SQLite keeps as text in the
  // file.
  const std::size_t at = renamedColumn.find(" value)");
  // Without a match, replace would throw out_of_range at npos instead of failing with a clear
  // message.
  ASSERT_NE(at, std::string::npos);
  renamedColumn.replace(at, 7, " other)");

  std::string overwrittenPage = real;
  for (std::size_t i = 0; i < 4096; ++i) overwrittenPage[2 * 4096 + i] = static_cast<char>(i * 31);

  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"garbage", garbage},
      {"short text", "this is not a database\n"},
      {"truncated database", real.substr(0, real.size() / 2)},
      {"truncated mid-page", real.substr(0, real.size() / 2 + 1000)},
      {"header only", real.substr(0, 100)},
      {"overwritten page", overwrittenPage},
      {"unusable table", renamedColumn},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share a folder, and a copy left by the previous case would spoil the count of one
    // below.
    for (const fs::path& p : MovedAside()) fs::remove(p);
    WriteBytes(file, c.bytes);
    Debug::Clear();

    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    EXPECT_FALSE(s->inMemory());
    s->SetInt("coins", 9);
    EXPECT_EQ(s->GetInt("coins"), 9);
    // A single entry shows that the new store starts empty and takes over nothing from the damaged
    // file.
    EXPECT_EQ(s->Entries().size(), 1u);

    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    // The file set aside keeps its bytes exactly, which shows it was renamed and not repaired or
    // written to first.
    EXPECT_EQ(ReadBytes(moved[0]), c.bytes);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines().front().find(moved[0].string()), std::string::npos)
        << Debug::Lines().front();
    EXPECT_NE(Debug::Lines().front().find("damaged"), std::string::npos);
    // The store is closed before its file is removed, so the next case starts with no connection
    // to the old one.
    s.reset();
    fs::remove(file);
  }
}

// A link in the store's place would have the store and its journal written
// wherever it points. It is never followed: the link is moved aside like a
// damaged store and a fresh store starts in the data folder.
TEST_F(KeyValueStoreTest, AStoreThatIsALinkIsMovedAsideAndNeverFollowed) {
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path realStore = elsewhere / "real.sqlite";
  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(realStore);
    s->SetInt("coins", 5);
  }
  const std::string realBytes = ReadBytes(realStore);
  // One target exists and one does not. Following the first would change a store elsewhere, and
  // following the second would create one.
  for (const fs::path& target : {realStore, elsewhere / "missing.sqlite"}) {
    SCOPED_TRACE(target.string());
    for (const fs::path& p : MovedAside()) fs::remove(p);
    // Removing a link removes the link itself, so the store it points to is untouched.
    fs::remove(file);
    fs::create_symlink(target, file);
    Debug::Clear();

    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    s->SetInt("coins", 9);
    EXPECT_FALSE(s->inMemory());
    EXPECT_EQ(s->GetInt("coins"), 9);
    EXPECT_FALSE(fs::is_symlink(file));
    const std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(moved[0]));
    EXPECT_TRUE(LogHas("symbolic link"));
    // The store closes before the target is compared, so a write made while closing would be
    // noticed too.
    s.reset();
    EXPECT_EQ(ReadBytes(realStore), realBytes);
    EXPECT_FALSE(fs::exists(elsewhere / "missing.sqlite"));
    EXPECT_FALSE(fs::exists(elsewhere / "real.sqlite-journal"));
  }

  // A journal that is a link goes aside; the store and its values stay.
  fs::remove(file);
  {
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    s->SetInt("coins", 7);
  }
  fs::create_symlink(elsewhere / "journal", fs::path(file.string() + "-journal"));
  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
  s->SetInt("gems", 1);
  EXPECT_EQ(s->GetInt("coins"), 7);
  // The status of the link itself is asked for. A plain exists would follow it to a target that is
  // missing and give false even if the link were still in place.
  EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + "-journal")));
  EXPECT_FALSE(fs::exists(elsewhere / "journal"));
}

TEST_F(KeyValueStoreTest, MovingAsideNeverOverwritesAnEarlierDamagedCopy) {
  WriteBytes(file, "first broken file");
  KeyValueStore::Open(file).reset();
  WriteBytes(file, "second broken file");
  KeyValueStore::Open(file).reset();
  WriteBytes(file, "third broken file");
  KeyValueStore::Open(file).reset();

  // Three files broken in quick succession must leave three copies. A name used twice would leave
  // fewer.
  const std::vector<fs::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 3u);
  std::vector<std::string> contents;
  for (const fs::path& p : moved) contents.push_back(ReadBytes(p));
  // The names need not sort in the order the files were damaged, so the contents are compared as a
  // sorted set.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file",
                                                "third broken file"}));
}

TEST_F(KeyValueStoreTest, UnusablePlaceFallsBackToMemoryAndTouchesNothing) {
  WriteBytes(dir / "plain-file", "not a folder");
  fs::create_directories(dir / "a-folder");
  // Three ways for a place to be unusable: its parent is a plain file, a folder stands where the
  // store should be, or its parent folders do not exist.
  const std::vector<fs::path> places = {dir / "plain-file" / "prefs.sqlite", dir / "a-folder",
                                        dir / "missing" / "deeper" / "prefs.sqlite"};
  for (const fs::path& place : places) {
    SCOPED_TRACE(place.string());
    Debug::Clear();
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(place);
    EXPECT_TRUE(s->inMemory());
    s->SetString("car_name", "kept for this run");
    EXPECT_EQ(s->GetString("car_name"), "kept for this run");
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines().front().find(place.string()), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(dir / "plain-file"), "not a folder");
  EXPECT_TRUE(fs::is_directory(dir / "a-folder"));
  EXPECT_TRUE(fs::is_empty(dir / "a-folder"));
  // Missing parent folders are not created on the way to falling back.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(KeyValueStoreTest, ReadOnlyStoreStartsFromItsValuesInMemoryAndLeavesTheFile) {
  KeyValueStore::Open(file)->SetInt("coins", 77);
  const std::string before = ReadBytes(file);
  // Write permission goes from the folder as well as the file, so no log or journal can be created
  // beside the store.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  // Permissions do not bind root, so the child gives that up first.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The group is given up before the user, since a process that is no longer root may not change
    // its group. Exit code 10 tells the parent to skip the test.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    Debug::Clear();
    std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
    if (!s->inMemory()) ::_exit(1);
    if (s->GetInt("coins") != 77) ::_exit(2);
    s->SetInt("coins", 78);
    if (s->GetInt("coins") != 78) ::_exit(3);
    // One line must mention both that the store is read-only and which file it is. A second line
    // would mean the fallback was reported twice.
    if (Debug::Lines().size() != 1 || !LogHas("read-only") || !LogHas(file.string())) ::_exit(4);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The folder is made writable again before the later assertions can leave the test, or TearDown
  // could not delete what is in it.
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot drop root for this check";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not in memory, 2 values lost, 3 set failed, 4 log";
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(KeyValueStoreTest, FileDamagedWhileOpenIsLoggedAndSurvived) {
  std::unique_ptr<KeyValueStore> s = KeyValueStore::Open(file);
  s->SetInt("coins", 5);
  // Overwrite in place: the open connection sees its file, the log of
  // commits beside it and the log's index turn to garbage.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path p = file.string() + suffix;
    ASSERT_TRUE(fs::exists(p)) << p;
    // Opening for both reading and writing neither truncates nor replaces the file, so the open
    // store sees the garbage in the very file it holds.
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    const std::string junk(static_cast<std::size_t>(fs::file_size(p)), '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  Debug::Clear();
  // A failed read gives the caller's fallback, as for an absent key, and does not throw.
  EXPECT_EQ(s->GetInt("coins", -1), -1);
  s->SetInt("coins", 6);
  // The set before this could not be written, and the store does not pretend otherwise by keeping
  // the value in memory.
  EXPECT_FALSE(s->HasKey("coins"));
  s->DeleteKey("coins");
  EXPECT_TRUE(s->Entries().empty());
  EXPECT_TRUE(LogHas("key-value store: cannot read key 'coins'"));
  EXPECT_TRUE(LogHas("key-value store: cannot write key 'coins'"));
}

}  // namespace
