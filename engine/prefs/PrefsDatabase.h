#pragma once
// Private to engine/prefs: the SQLite side of Prefs. One connection, its cached prepared statements
// and the checks that tell a usable database from a damaged one. Not thread-safe: Prefs.cpp
// serialises every call.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::PrefsDetail {

// A NaN float is kept as SQL NULL (SQLite has no NaN REAL); everything else keeps its type.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Prepared statements by SQL text, prepared on first use and kept until Clear(). Only string
// literals are passed in (the map keeps the view), so no SQL is ever built from data.
class StatementCache {
public:
    void Attach(sqlite3* db) { db_ = db; }
    // nullptr when the statement cannot be prepared; error then says why.
    sqlite3_stmt* Get(std::string_view sql, std::string& error);
    void Clear();

private:
    sqlite3* db_ = nullptr;
    std::map<std::string_view, sqlite3_stmt*> statements_;
};

class PrefsDatabase {
public:
    enum class Status {
        Ok,        // open, checked, writable; values loaded
        Damaged,   // not a database, corrupt, or another schema: move it aside and start afresh
        Unusable,  // cannot be opened or written (permissions, I/O, locked); values may be loaded
    };
    struct OpenResult {
        Status status = Status::Unusable;
        std::string reason;
    };

    PrefsDatabase() = default;
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;
    ~PrefsDatabase() { Close(); }

    // Opens (creating when absent) and checks the database at path, switches it to WAL with
    // synchronous=FULL, proves it writable and loads every row into values. Notes that are worth
    // a warning but do not stop the store (e.g. WAL unsupported) are appended to notes. On any
    // status but Ok the connection is closed again.
    OpenResult Open(const std::filesystem::path& path, Values& values, std::vector<std::string>& notes);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Each is one committed (synced) transaction; returns "" on success, else the reason.
    std::string Write(std::string_view key, const Value& value);
    std::string Delete(std::string_view key);
    std::string DeleteAll();

private:
    OpenResult Connect(const std::filesystem::path& path, int flags);
    // quick_check and the schema; fresh = an empty file that still needs the schema.
    OpenResult Verify(bool& fresh);
    OpenResult Check(const std::filesystem::path& path, Values& values, std::vector<std::string>& notes);
    // Steps sql to the end, calling row for each row; returns the SQLite code (SQLITE_OK when done).
    int Query(std::string_view sql, const std::function<void(sqlite3_stmt*)>& row);
    std::string Run(std::string_view sql, const std::function<int(sqlite3_stmt*)>& bind);
    std::string Reason(int rc) const;
    void RollBackIfOpen();

    sqlite3* db_ = nullptr;
    StatementCache cache_;
};

// path + ".damaged-<UTC timestamp>" (with "-2", "-3"… when that name is taken).
std::filesystem::path DamagedPathFor(const std::filesystem::path& path);

// Renames path and its -wal/-shm/-journal companions to target (+ the same suffixes). Returns ""
// on success, else the reason. Nothing is ever deleted.
std::string MoveAside(const std::filesystem::path& path, const std::filesystem::path& target);

// fsync of a directory, so a created or renamed entry survives a power cut. Best effort.
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace Engine::PrefsDetail
