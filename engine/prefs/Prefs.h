#pragma once
// Stored preferences: a persistent map from text keys to one int, float or string each, kept in
// SQLite in the data dir. Every set is on disk when it returns. Main thread only.
//
// - Durability: the database runs in WAL mode with synchronous=FULL, so each Set/Delete is one
//   transaction whose WAL frames are fsynced before the call returns: a crash, kill -9 or power
//   cut right afterwards loses nothing.
// - Reads never touch the disk: Open loads every preference into an in-memory mirror, and every
//   write goes to the database first and then to the mirror (write-through).
// - Values keep their type: reading a key with another getter than its setter gives the default,
//   and setting a key with a new type replaces the old value.
// - Floats are stored as REAL (a double, so the round trip is exact, -0.0 and subnormals included);
//   a NaN is stored as NULL and reads back as a quiet NaN (SQLite has no NaN REAL).
// - Keys and strings are byte strings (UTF-8 expected, not checked); embedded NULs are kept.
// - Failures never throw: they are logged as warnings (with the path, key and reason) and the
//   store keeps working in memory for the session.
// - Calls from other threads are serialised, so misuse cannot corrupt the store, but Prefs is
//   designed for the main thread (a set blocks on an fsync).
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    // Opens or creates the store at dataDir/prefs.db (creating dataDir when missing) and loads
    // it. A damaged database (not a database, corrupt pages, another schema) is moved aside to
    // prefs.db.damaged-<UTC yyyymmdd-hhmmss> with its -wal/-shm files (kept, never deleted), with
    // one warning naming both paths, and a fresh empty one is started. An unusable dir or file
    // (read-only, uncreatable, locked) is reported with its path and the store then lives in
    // memory for this run (holding what a read-only file had, if it could be read).
    // Returns false when the store is not on disk. Opening again first closes the current store.
    static bool Open(const std::filesystem::path& dataDir);
    // Closes the database and empties the mirror; until the next Open the store is in memory.
    static void Close();
    // The database file in use; empty while the store is in memory (before Open, after Close, or
    // when Open returned false).
    static std::filesystem::path DatabasePath();

    // Absent keys, and keys that hold another type, read as the default.
    // Before Open (or after Close) every call works on an in-memory store, which Open replaces
    // with the stored preferences; the first such call logs a warning.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Durable when they return. A failed write (disk full, read-only file) logs a warning with
    // the key and the reason and keeps the new value in memory for the session.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace Engine
