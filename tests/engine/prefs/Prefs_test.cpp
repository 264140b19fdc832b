// Prefs: values, keys, persistence, damaged databases and unusable data dirs.
#include <sys/stat.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <functional>
#include <limits>
#include <thread>

#include "PrefsTestSupport.h"
#include "PrefsTestValues.h"

namespace {

using Engine::Prefs;
using namespace PrefsTest;

// Adds nothing to Fixture; the separate name gives these tests a suite of their own, as the two
// other classes here do for damaged and unusable stores.
class PrefsStore : public Fixture {};

// One row of the round-trip table. The key is a std::string because two keys contain a NUL, where
// a const char* would end; name serves the failure messages.
struct Entry {
    const char* name;
    std::string key;
    Value value;
};

// Odd values under plain keys, then plain values under odd keys. Strings and keys are byte
// strings: std::string_view with embedded NULs is supported and kept.
std::vector<Entry> RoundTripTable() {
    using namespace std::string_literals;
    // The s suffix carries the literal's full length: "a\0b\0\0c"s has 6 bytes, while a plain
    // literal would stop after "a". The 100 KiB value ends in "end", so a cut tail shows up in the
    // comparison. -0.0f and 0.0f are separate rows because they are equal under == and differ in
    // the sign bit, which Holds compares.
    return {
        {"int min", "int.min", INT_MIN},
        {"int max", "int.max", INT_MAX},
        {"int zero", "int.zero", 0},
        {"int minus one", "int.minus1", -1},
        {"float negative zero", "float.negzero", -0.0f},
        {"float zero", "float.zero", 0.0f},
        {"float smallest subnormal", "float.denorm", std::numeric_limits<float>::denorm_min()},
        {"float smallest normal", "float.min", FLT_MIN},
        {"float largest", "float.max", FLT_MAX},
        {"float most negative", "float.lowest", -FLT_MAX},
        {"float 0.1 (inexact in binary)", "float.tenth", 0.1f},
        {"float pi", "float.pi", 3.14159265f},
        {"float +inf", "float.inf", std::numeric_limits<float>::infinity()},
        {"float -inf", "float.neginf", -std::numeric_limits<float>::infinity()},
        {"float NaN (stored as NULL)", "float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", "str.empty", ""s},
        {"Cyrillic UTF-8", "str.cyrillic", "Привет, мир! Ёжик"s},
        {"quotes", "str.quotes", "it's \"quoted\" `back` \\slash"s},
        {"SQL injection text", "str.injection", "'; DROP TABLE prefs; --"s},
        {"embedded NULs", "str.nul", "a\0b\0\0c"s},
        {"invalid UTF-8 bytes", "str.bytes", "\xff\xfe\x80 raw"s},
        {"newlines and tabs", "str.control", "line1\nline2\r\n\tend"s},
        {"100 KiB string", "str.long", std::string(100 * 1024, 'x') + "end"},
        {"empty key", "", 17},
        {"Cyrillic key", "ключ.громкость", 0.75f},
        {"injection key", "k'); DROP TABLE prefs; --", "still a key"s},
        {"key with NUL", "with\0nul"s, 5},
        {"key that differs after the NUL", "with\0other"s, 6},
        {"key with spaces and dots", "Audio Settings.Master Volume", 80},
    };
}

// Runs the table through the store twice, first within the session that wrote it and then from the
// file alone, so a value that lives just in memory passes the first round and fails the second.
TEST_F(PrefsStore, ValuesRoundTripExactlyAndPersist) {
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(Prefs::DatabasePath(), dir_ / "prefs.db");
    const auto table = RoundTripTable();
    // The whole table is written before the first read, so keys that fall together are noticed. If
    // keys were cut at the NUL, "with\0nul" and "with\0other" would both become "with", and the 5
    // of the first would read back as 6.
    for (const Entry& e : table) Set(e.key, e.value);
    for (const Entry& e : table) EXPECT_TRUE(Holds(e.key, e.value)) << e.name << ", in the session";

    // The store is closed before the integrity check so that the check sees the finished file and
    // not one still in use.
    Prefs::Close();
    EXPECT_EQ(IntegrityCheck(dir_ / "prefs.db"), "ok");
    ASSERT_TRUE(Prefs::Open(dir_));
    for (const Entry& e : table) EXPECT_TRUE(Holds(e.key, e.value)) << e.name << ", after reopening";
}

// A default string_view has size 0 and a null data pointer. SQLite binds a null text pointer as
// NULL, which is not the empty string, so this input needs its own test beside the ""s row of the
// table. Reopening makes the file, not the session, answer.
TEST_F(PrefsStore, EmptyStringViewWithNullDataIsAnEmptyValueAndKey) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetString("nullview", std::string_view());
    Prefs::SetInt(std::string_view(), 9);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(Holds("nullview", std::string()));
    EXPECT_TRUE(Holds("", 9));
}

TEST_F(PrefsStore, AnotherTypeReadsAsTheDefaultAndANewTypeReplaces) {
    ASSERT_TRUE(Prefs::Open(dir_));
    struct Case {
        const char* key;
        Value value;
    };
    const Case cases[] = {{"as.int", 5}, {"as.float", 2.5f}, {"as.string", std::string("five")}};
    for (const Case& c : cases) Set(c.key, c.value);
    // Pass 0 reads in the writing session and pass 1 reads from the file. The reopening stands at
    // the end of the loop body, so the store is also open for the "swap" part that follows.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reopening" : ""));
            EXPECT_TRUE(Holds(c.key, c.value));
            // Each guard leaves out the getter that matches the stored type, which Holds has
            // already checked. The defaults -7, -7.5f and "dflt" differ from the stored values, so
            // a converted value cannot be mistaken for one.
            if (!std::holds_alternative<int>(c.value)) {
                EXPECT_EQ(Prefs::GetInt(c.key, -7), -7);
            }
            if (!std::holds_alternative<float>(c.value)) {
                EXPECT_EQ(Prefs::GetFloat(c.key, -7.5f), -7.5f);
            }
            if (!std::holds_alternative<std::string>(c.value)) {
                EXPECT_EQ(Prefs::GetString(c.key, "dflt"), "dflt");
            }
        }
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir_));
    }

    // Each set replaces the previous value and type.
    Prefs::SetInt("swap", 1);
    // Neither 1 nor 2.0f may survive beside the string. The getters for the two earlier types must
    // therefore fall back to their defaults, before and after reopening.
    Prefs::SetFloat("swap", 2.0f);
    Prefs::SetString("swap", "three");
    EXPECT_EQ(Prefs::GetInt("swap", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("swap", -1.0f), -1.0f);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(Holds("swap", std::string("three")));
    EXPECT_EQ(Prefs::GetInt("swap", -1), -1);
}

// Covers both forms of each getter: without a default argument they give 0, 0.0f and "", and with
// one they give that argument. Nothing is set first, so a stored value cannot hide a wrong
// fallback.
TEST_F(PrefsStore, AbsentKeysReadAsTheDefaults) {
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    EXPECT_EQ(Prefs::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
}

// Removal has to reach the file as well as the session, so each kind of delete is checked at once
// and again after reopening. A delete made in memory alone would bring the keys back at the next
// Open.
TEST_F(PrefsStore, HasKeyDeleteKeyDeleteAllPersist) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::SetFloat("c", 3.0f);
    EXPECT_TRUE(Prefs::HasKey("a") && Prefs::HasKey("b") && Prefs::HasKey("c"));

    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never set");  // no-op
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("b", "gone"), "gone");
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    // The neighbours "a" and "c" show that DeleteKey removed "b" and nothing else.
    EXPECT_TRUE(Holds("a", 1));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(Holds("c", 3.0f));

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a") || Prefs::HasKey("c"));
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_FALSE(Prefs::HasKey("a") || Prefs::HasKey("c"));
    // Writing after DeleteAll and reopening shows that the store was emptied but still takes and
    // keeps values.
    Prefs::SetInt("after.deleteall", 4);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(Holds("after.deleteall", 4));
}

TEST_F(PrefsStore, UseBeforeOpenIsInMemoryWithOneWarning) {
    LogCapture log;
    // A listener that uses Prefs itself must not deadlock (warnings are logged outside the lock).
    std::atomic<int> reentered{0};
    // The HasKey call in the listener is itself a use before Open. The single warning expected
    // below therefore also requires that the warning counts as given before it is logged;
    // otherwise each log entry would cause another.
    int listener = Engine::Debug::AddListener([&](const Engine::LogEntry&) {
        Prefs::HasKey("early");
        ++reentered;
    });
    EXPECT_TRUE(Prefs::DatabasePath().empty());
    Prefs::SetInt("early", 3);
    Prefs::SetString("early.text", "x");
    EXPECT_EQ(Prefs::GetInt("early"), 3);
    EXPECT_EQ(Prefs::GetString("early.text"), "x");
    EXPECT_TRUE(Prefs::HasKey("early"));
    // The listener captures the local counter by reference, so it is removed before the first
    // ASSERT that could leave the test early and end the counter's life.
    Engine::Debug::RemoveListener(listener);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(Contains(log.Warnings()[0], "before Prefs::Open")) << log.Warnings()[0];
    // At least one, not exactly one: the listener runs for log entries of any kind, while the
    // count of warnings is checked separately above.
    EXPECT_GE(reentered.load(), 1);

    // Open replaces the in-memory store with the stored one.
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_FALSE(Prefs::HasKey("early"));
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("early"));  // closed: in memory again, and empty
}

// None of the three levels under dir_ exists yet, so Open has to create the whole chain. Doing so
// is normal start-up, hence no warning is expected.
TEST_F(PrefsStore, OpenCreatesMissingDataDirs) {
    const fs::path nested = dir_ / "a" / "b" / "c";
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(nested));
    Prefs::SetInt("k", 1);
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.db"));
    EXPECT_TRUE(log.Warnings().empty());
}

// Threads write and read at the same time, and afterwards both the file's structure and its
// contents are checked. The threads share no key, so the expected result does not depend on how
// they interleave.
TEST_F(PrefsStore, MisuseFromThreadsCorruptsNothing) {
    ASSERT_TRUE(Prefs::Open(dir_));
    constexpr int kThreads = 4, kSets = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int n = 0; n < kSets; ++n) {
                std::string key = "t" + std::to_string(t) + "." + std::to_string(n);
                // The value encodes thread and step, so a write that lands under the wrong key is
                // visible: thread 3 at step 24 stores 3024 under "t3.24".
                Prefs::SetInt(key, t * 1000 + n);
                Prefs::GetInt(key);
            }
        });
    // Close has to wait for the threads, because a set made after it would go to the in-memory
    // store and be missing from the file.
    for (auto& thread : threads) thread.join();
    Prefs::Close();
    EXPECT_EQ(IntegrityCheck(dir_ / "prefs.db"), "ok");
    ASSERT_TRUE(Prefs::Open(dir_));
    for (int t = 0; t < kThreads; ++t)
        for (int n = 0; n < kSets; ++n) EXPECT_TRUE(Holds("t" + std::to_string(t) + "." + std::to_string(n), t * 1000 + n));
}

// --- Damaged databases ---------------------------------------------------------------------------

class PrefsDamaged : public Fixture {};

// Builds a database with SQLite directly, past Prefs, so that it can have a schema Prefs would not
// create. It may hold several statements separated by semicolons. A failed ASSERT leaves this
// helper but not the calling test.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message was allocated by SQLite and has to go back to it; after success the pointer is
    // null and the call does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A real store of many pages (so that truncating or garbling part of it is noticed), closed.
void WriteRealStore(const fs::path& dir) {
    ASSERT_TRUE(Prefs::Open(dir));
    // 200 values of 600 bytes make 120000 bytes, well above the 81920 bytes required below. Both
    // the cut at half the file and the garbled sixth page then fall inside the existing file.
    for (int i = 0; i < 200; ++i) Prefs::SetString("old." + std::to_string(i), std::string(600, char('a' + i % 26)));
    Prefs::Close();
    ASSERT_FALSE(fs::exists(dir / "prefs.db-wal"));  // checkpointed into the main file
    ASSERT_GT(fs::file_size(dir / "prefs.db"), 20u * 4096u);
}

// One way to spoil a store. The function gets the directory and not the file, because a case may
// also have to put -wal and -shm files beside prefs.db.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& dir)> damage;
    bool withWal = false;  // a -wal file of the damaged database lies beside it
};

// The cases go from files that are not SQLite databases, through real ones with broken contents,
// to intact databases whose schema is not the expected one. All have to end the same way: moved
// aside and kept.
std::vector<DamageCase> DamageTable() {
    return {
        {"garbage", [](const fs::path& dir) {
             std::string junk;
             for (int i = 0; i < 300; ++i) junk += "this is not a database " + std::to_string(i) + "\n";
             WriteFile(dir / "prefs.db", junk);
         }},
        {"garbage with its -wal and -shm", [](const fs::path& dir) {
             WriteFile(dir / "prefs.db", std::string(8192, '\x5a'));
             WriteFile(dir / "prefs.db-wal", "stale wal bytes");
             WriteFile(dir / "prefs.db-shm", std::string(32768, '\0'));
         }, true},
        {"truncated real database", [](const fs::path& dir) {
             WriteRealStore(dir);
             std::string bytes = ReadFile(dir / "prefs.db");
             // The extra 123 bytes put the cut inside a 4096-byte page, so the file is not merely
             // a shorter run of whole pages.
             WriteFile(dir / "prefs.db", bytes.substr(0, bytes.size() / 2 + 123));
         }},
        {"real database with a garbled page", [](const fs::path& dir) {
             WriteRealStore(dir);
             std::string bytes = ReadFile(dir / "prefs.db");
             // Overwrites bytes 20480 to 24575, the sixth page. The first page with the SQLite
             // header stays intact, so the file still looks like a database and the damage lies
             // deeper in.
             for (size_t i = 5 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
             WriteFile(dir / "prefs.db", bytes);
         }},
        {"another application's database", [](const fs::path& dir) {
             // A sound SQLite file without a prefs table and with user_version still at its
             // default of 0. It belongs to someone else, so its contents have to survive in the
             // moved file.
             RawSql(dir / "prefs.db", "CREATE TABLE settings (name TEXT, value TEXT); INSERT INTO settings VALUES ('a', 'b');");
         }},
        {"our table name with other columns", [](const fs::path& dir) {
             // The table name matches, and user_version is 1 rather than the 2 of the
             // newer-version case, so the columns have to give this one away.
             RawSql(dir / "prefs.db", "CREATE TABLE prefs (key TEXT, value TEXT); PRAGMA user_version = 1;");
         }},
        {"our schema from a newer version", [](const fs::path& dir) {
             RawSql(dir / "prefs.db",
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
                    "PRAGMA user_version = 2;");
         }},
    };
}

// Takes each case through the same steps: damage, open, compare the moved file, use the new store,
// and reopen it. Each case has its own directory, so files moved aside by one are not counted for
// the next.
TEST_F(PrefsDamaged, IsMovedAsideKeptAndReplacedByAFreshStore) {
    int n = 0;
    for (const DamageCase& c : DamageTable()) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / ("case" + std::to_string(n++));
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.db";
        c.damage(dir);
        // Read before Open, which is about to move the file and put a new one in its place; later
        // there would be nothing to compare with.
        const std::string damagedBytes = ReadFile(file);
        const std::string walBytes = c.withWal ? ReadFile(dir / "prefs.db-wal") : "";

        // The capture starts after the damage is done, because some cases open Prefs to write a
        // real store and that must not add to the count.
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir));
        // The moved -wal and -shm files share the name prefix, so they are filtered out here to
        // count databases. The ASSERT on the size protects the uses of aside[0] that follow.
        std::vector<fs::path> aside;
        for (const fs::path& p : FilesStartingWith(dir, "prefs.db.damaged-"))
            if (!Contains(p.filename().string(), "-wal") && !Contains(p.filename().string(), "-shm")) aside.push_back(p);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damagedBytes);  // kept, byte for byte
        if (c.withWal) {
            EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), walBytes);
            EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));
        }
        auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        // The trailing space matters: the moved file's name begins with the same path, so without
        // the space a warning that names just the new file would pass here too.
        EXPECT_TRUE(Contains(warnings[0], file.string() + " ")) << warnings[0];
        EXPECT_TRUE(Contains(warnings[0], aside[0].string())) << warnings[0];
        EXPECT_EQ(Prefs::DatabasePath(), file);

        // Fresh and empty, and it persists.
        EXPECT_FALSE(Prefs::HasKey("old.1"));
        Prefs::SetInt("new", 7);
        Prefs::SetString("new.text", "свежий");
        Prefs::Close();
        // Clears the first warning so that the second Open is judged alone: the fresh store must
        // not be taken for a damaged one.
        log.Clear();
        ASSERT_TRUE(Prefs::Open(dir));
        // The streamed part is evaluated when the expectation fails, so index 0 is not touched
        // while the list is empty.
        EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
        EXPECT_TRUE(Holds("new", 7));
        EXPECT_TRUE(Holds("new.text", std::string("свежий")));
        Prefs::Close();
        EXPECT_EQ(IntegrityCheck(file), "ok");
        // Using and reopening the new store must not have changed the file that was set aside.
        EXPECT_EQ(ReadFile(aside[0]), damagedBytes);
    }
}

// SQLite treats a file of zero bytes as a new, empty database, so this one must be used in place,
// with no warning and nothing moved aside.
TEST_F(PrefsDamaged, AnEmptyFileIsAFreshDatabaseNotADamagedOne) {
    WriteFile(dir_ / "prefs.db", "");
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.db.damaged").empty());
    Prefs::SetInt("k", 1);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(Holds("k", 1));
}

// --- Unusable data dirs and files ----------------------------------------------------------------

class PrefsUnusable : public Fixture {};

// Describes one place where no store can be created. The function receives the fixture as well, so
// that a case which changes file attributes can arrange its own clean-up.
struct UnusableCase {
    const char* name;
    // Makes the case; returns the data dir, or empty to skip (with why in skipReason).
    std::function<fs::path(PrefsUnusable&, const fs::path& dir, std::string& skipReason)> make;
};

TEST_F(PrefsUnusable, DataDirRunsInMemoryAndReturnsFalse) {
    const std::vector<UnusableCase> cases = {
        {"a dir under a regular file",
         [](PrefsUnusable&, const fs::path& dir, std::string&) {
             // The data dir's parent is a regular file, so the directory cannot be created, not
             // even by root.
             WriteFile(dir / "file", "x");
             return dir / "file" / "data";
         }},
        {"a regular file as the data dir",
         [](PrefsUnusable&, const fs::path& dir, std::string&) {
             // Here the path itself exists but is not a directory, so finding that it exists is
             // not enough for Open to succeed.
             WriteFile(dir / "plain", "x");
             return dir / "plain";
         }},
        {"under /proc", [](PrefsUnusable&, const fs::path&, std::string&) {
             // The kernel does not let even root create directories in /proc. The process id keeps
             // the name from matching an existing entry.
             return fs::path("/proc/ironhowl-prefs-test-" + std::to_string(::getpid())) / "data";
         }},
        // chmod 0555 stops a normal user only; root (as in CI) bypasses permissions, but not the
        // immutable attribute.
        {"a read-only dir", [](PrefsUnusable& test, const fs::path& dir, std::string& skip) {
             const fs::path ro = dir / "readonly";
             fs::create_directories(ro);
             if (::geteuid() != 0) {
                 fs::permissions(ro, fs::perms(0555));
             } else if (SetImmutable(ro, true)) {
                 // An immutable directory cannot be removed until the attribute is cleared, so it
                 // is handed over for clean-up as soon as the attribute is set.
                 test.CleanUpImmutable(ro);
             } else {
                 skip = "running as root and chattr +i is not supported here";
                 return fs::path();
             }
             return ro;
         }},
    };
    int n = 0;
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / ("case" + std::to_string(n++));
        fs::create_directories(dir);
        std::string skip;
        const fs::path dataDir = c.make(*this, dir, skip);
        if (dataDir.empty()) {
            // Prints a note and goes on, because GTEST_SKIP would return from the test and drop
            // the remaining cases too.
            std::printf("[ NOTE     ] skipped case '%s': %s\n", c.name, skip.c_str());
            continue;
        }
        LogCapture log;
        EXPECT_FALSE(Prefs::Open(dataDir));
        auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(Contains(warnings[0], dataDir.string())) << warnings[0];
        EXPECT_TRUE(Prefs::DatabasePath().empty());

        // Open has returned false, yet the store has to work for the session, so the game can go
        // on with settings that are not kept.
        Prefs::SetInt("volume", 5);
        Prefs::SetString("name", "Игрок");
        EXPECT_TRUE(Holds("volume", 5));
        EXPECT_TRUE(Holds("name", std::string("Игрок")));
        EXPECT_EQ(log.Warnings().size(), 1u);  // in memory: no warning per set
        Prefs::Close();
        // With an error_code, exists reports a failed lookup through ec instead of throwing, which
        // matters for paths as odd as these.
        std::error_code ec;
        EXPECT_FALSE(fs::exists(dataDir / "prefs.db", ec));
    }
}

// A store that can be read but not written differs from a missing one: Open still returns false
// and warns, but the stored values have to be readable and changes last until Close.
TEST_F(PrefsUnusable, ReadOnlyFileKeepsItsValuesForTheSession) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("kept", 11);
    Prefs::SetString("name", "stored");
    Prefs::Close();
    const fs::path file = dir_ / "prefs.db";
    if (::geteuid() != 0) {
        fs::permissions(file, fs::perms(0444));
    } else if (SetImmutable(file, true)) {
        CleanUpImmutable(file);
    } else {
        GTEST_SKIP() << "running as root and chattr +i is not supported here";
    }

    LogCapture log;
    EXPECT_FALSE(Prefs::Open(dir_));
    auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Contains(warnings[0], file.string())) << warnings[0];
    EXPECT_TRUE(Holds("kept", 11));
    EXPECT_TRUE(Holds("name", std::string("stored")));
    // The stored 11 becomes 12 for this session. The final reopening expects 11 again, which shows
    // that the file was left alone.
    Prefs::SetInt("kept", 12);
    EXPECT_TRUE(Holds("kept", 12));
    Prefs::Close();

    if (::geteuid() != 0) {
        // SQLite gives the -wal and -shm it creates the mode of the main file: 0444 here.
        for (const fs::path& p : FilesStartingWith(dir_, "prefs.db")) fs::permissions(p, fs::perms(0644));
    } else {
        // Write access has to be restored before the last Open, which is expected to return true.
        SetImmutable(file, false);
    }
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_TRUE(Holds("kept", 11));  // the in-memory change was not saved
    // Being read-only is not damage, so the file must have stayed in place.
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.db.damaged").empty());
}

}  // namespace
