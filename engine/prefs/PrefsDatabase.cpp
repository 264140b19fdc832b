#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <tuple>
#include <unistd.h>

namespace Engine::PrefsDetail {
namespace {

namespace fs = std::filesystem;

// The whole schema. Its text is compared verbatim with sqlite_schema to recognise our own file, so
// any change needs a new kSchemaVersion and a migration. STRICT + ANY keeps each value's storage
// class exactly as bound: INTEGER (int), REAL (float, as a double), TEXT (string), NULL (NaN).
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";
constexpr int kSchemaVersion = 1;
constexpr std::string_view kSetVersion = "PRAGMA user_version = 1";  // = kSchemaVersion
// Another instance of the game writing at the same moment: wait a little rather than lose the set.
constexpr int kBusyTimeoutMs = 1000;

constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr std::string_view kDeleteKey = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM prefs";
constexpr std::string_view kSelectAll = "SELECT key, value FROM prefs";

// Resets a cached statement (and drops its bindings, which point at the caller's memory) on exit.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

PrefsDatabase::Status Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return PrefsDatabase::Status::Damaged;
        default: return PrefsDatabase::Status::Unusable;
    }
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);  // after column_text, as SQLite asks
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// A string_view's data() may be null for an empty view, and SQLite binds a null pointer as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *i);
    if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) return sqlite3_bind_null(statement, index);
        return sqlite3_bind_double(statement, index, static_cast<double>(*f));  // exact widening
    }
    return BindText(statement, index, std::get<std::string>(value));
}

}  // namespace

// --- StatementCache ------------------------------------------------------------------------------

sqlite3_stmt* StatementCache::Get(std::string_view sql, std::string& error) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    if (!db_) {
        error = "the database is not open";
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &statement, nullptr);
    if (rc != SQLITE_OK || !statement) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(sql, statement);
    return statement;
}

void StatementCache::Clear() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
}

// --- PrefsDatabase -------------------------------------------------------------------------------

PrefsDatabase::OpenResult PrefsDatabase::Open(const fs::path& path, Values& values, std::vector<std::string>& notes) {
    Close();
    values.clear();
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    OpenResult result = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (result.status == Status::Ok) {
        // Until the file has proved to be ours and sound, closing must leave it as it is: by
        // default the last connection checkpoints the WAL into the main file and deletes the
        // -wal, which would alter a damaged database (and lose its WAL) before it is moved aside.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result = Check(path, values, notes);
        if (result.status == Status::Ok) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (result.status != Status::Ok) {
        Close();
    } else if (!existed) {
        SyncDirectory(path.parent_path());  // the new file's directory entry
    }
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::Connect(const fs::path& path, int flags) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    cache_.Attach(db_);
    if (rc != SQLITE_OK) {
        OpenResult result{Classify(rc), Reason(rc)};
        Close();
        return result;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return {Status::Ok, ""};
}

int PrefsDatabase::Query(std::string_view sql, const std::function<void(sqlite3_stmt*)>& row) {
    std::string error;
    sqlite3_stmt* statement = cache_.Get(sql, error);
    if (!statement) return sqlite3_errcode(db_) ? sqlite3_extended_errcode(db_) : SQLITE_ERROR;
    ResetOnExit reset{statement};
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (row) row(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefsDatabase::OpenResult PrefsDatabase::Verify(bool& fresh) {
    // 1. Every page readable and well-formed (the store is small, so this is quick). A file that
    //    is not a database or a truncated one fails here with SQLITE_NOTADB / SQLITE_CORRUPT.
    std::string verdict;
    if (int rc = Query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (verdict.empty()) verdict = ColumnString(s, 0);
        }))
        return {Classify(rc), Reason(rc)};
    if (verdict != "ok") return {Status::Damaged, "integrity check: " + verdict};

    // 2. Our schema, or nothing at all (a new or empty file).
    int version = 0;
    if (int rc = Query("PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); }))
        return {Classify(rc), Reason(rc)};
    std::vector<std::tuple<std::string, std::string, std::string>> objects;
    if (int rc = Query("SELECT type, name, sql FROM sqlite_schema", [&](sqlite3_stmt* s) {
            objects.emplace_back(ColumnString(s, 0), ColumnString(s, 1), ColumnString(s, 2));
        }))
        return {Classify(rc), Reason(rc)};
    fresh = objects.empty() && version == 0;
    if (fresh) return {Status::Ok, ""};
    if (version != kSchemaVersion)
        return {Status::Damaged, "unexpected schema version " + std::to_string(version) + " (expected " +
                                     std::to_string(kSchemaVersion) + ")"};
    bool ours = objects.size() == 1 && std::get<0>(objects[0]) == "table" && std::get<1>(objects[0]) == "prefs" &&
                std::get<2>(objects[0]) == kCreateTable;
    if (!ours) {
        std::string found;
        for (auto& [type, name, sql] : objects) found += (found.empty() ? "" : ", ") + type + " " + name;
        return {Status::Damaged, "unexpected schema (found: " + found + ")"};
    }
    return {Status::Ok, ""};
}

PrefsDatabase::OpenResult PrefsDatabase::Check(const fs::path& path, Values& values, std::vector<std::string>& notes) {
    auto failed = [this](int rc) { return OpenResult{Classify(rc), Reason(rc)}; };

    bool fresh = false;
    if (OpenResult verified = Verify(fresh); verified.status != Status::Ok) return verified;

    auto load = [&]() {
        values.clear();
        return Query(kSelectAll, [&](sqlite3_stmt* s) {
            std::string key = ColumnString(s, 0);
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(s, 1);
                    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                        values.insert_or_assign(std::move(key), static_cast<int>(v));
                    break;  // never written by us: ignored, reads as the default
                }
                case SQLITE_FLOAT:
                    values.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(s, 1)));
                    break;
                case SQLITE_NULL:
                    values.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
                    break;
                default: values.insert_or_assign(std::move(key), ColumnString(s, 1)); break;
            }
        });
    };

    // 3. A read-only file: keep what it holds for this session, but it cannot be the store.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (!fresh && load() != SQLITE_OK) values.clear();
        return {Status::Unusable, "the file is read-only"};
    }

    // 4. Durability: WAL, and every commit fsynced before it returns (FULL; fullfsync matters on
    //    macOS only, where plain fsync does not flush the drive).
    std::string mode;
    if (int rc = Query("PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnString(s, 0); }))
        return failed(rc);
    if (mode != "wal")
        notes.push_back("Prefs: WAL is not available for " + path.string() + " (journal mode " + mode +
                        "); every set is still synced to disk");
    if (int rc = Query("PRAGMA synchronous = FULL", nullptr)) return failed(rc);
    if (int rc = Query("PRAGMA fullfsync = ON", nullptr)) return failed(rc);

    // 5. Create the schema (one transaction with its version, so a crash cannot leave a table
    //    without it), or prove the file writable with a tiny write; either fails early and once
    //    rather than on every set.
    if (fresh) {
        if (int rc = Query("BEGIN IMMEDIATE", nullptr)) return failed(rc);
        int rc = Query(kCreateTable, nullptr);
        if (rc == SQLITE_OK) rc = Query(kSetVersion, nullptr);
        if (rc == SQLITE_OK) rc = Query("COMMIT", nullptr);
        if (rc != SQLITE_OK) {
            OpenResult result = failed(rc);
            RollBackIfOpen();
            return result;
        }
    } else if (int rc = Query(kSetVersion, nullptr)) {
        OpenResult result = failed(rc);
        RollBackIfOpen();
        if (load() != SQLITE_OK) values.clear();
        return result;
    }

    // 6. The mirror.
    if (int rc = load()) {
        values.clear();
        return failed(rc);
    }
    // The schema statements are not needed again; the cache keeps only the hot ones.
    cache_.Clear();
    return {Status::Ok, ""};
}

void PrefsDatabase::Close() {
    cache_.Clear();
    if (db_) sqlite3_close_v2(db_);  // checkpoints the WAL when it is the last connection
    db_ = nullptr;
    cache_.Attach(nullptr);
}

std::string PrefsDatabase::Write(std::string_view key, const Value& value) {
    return Run(kUpsert, [&](sqlite3_stmt* s) {
        int rc = BindText(s, 1, key);
        return rc == SQLITE_OK ? BindValue(s, 2, value) : rc;
    });
}

std::string PrefsDatabase::Delete(std::string_view key) {
    return Run(kDeleteKey, [&](sqlite3_stmt* s) { return BindText(s, 1, key); });
}

std::string PrefsDatabase::DeleteAll() { return Run(kDeleteAll, nullptr); }

std::string PrefsDatabase::Run(std::string_view sql, const std::function<int(sqlite3_stmt*)>& bind) {
    std::string error;
    sqlite3_stmt* statement = cache_.Get(sql, error);
    if (!statement) return error;
    ResetOnExit reset{statement};
    if (bind) {
        if (int rc = bind(statement); rc != SQLITE_OK) return Reason(rc);
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) return "";
    std::string reason = Reason(rc);
    RollBackIfOpen();
    return reason;
}

std::string PrefsDatabase::Reason(int rc) const {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    switch (rc) {  // the I/O step that failed, which the message does not say
        case SQLITE_IOERR_READ: reason += " (read failed)"; break;
        case SQLITE_IOERR_SHORT_READ: reason += " (short read)"; break;
        case SQLITE_IOERR_WRITE: reason += " (write failed)"; break;
        case SQLITE_IOERR_FSYNC: reason += " (fsync failed)"; break;
        case SQLITE_IOERR_TRUNCATE: reason += " (truncate failed)"; break;
        case SQLITE_IOERR_LOCK: reason += " (lock failed)"; break;
        case SQLITE_IOERR_SHMOPEN: reason += " (cannot open the -shm file)"; break;
        default: break;
    }
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            if (int e = db_ ? sqlite3_system_errno(db_) : 0) reason += std::string(": ") + std::strerror(e);
            break;
        default: break;
    }
    return reason;
}

// A failed commit (I/O error, disk full) may leave the transaction open; later sets must not pile
// up in it unsynced.
void PrefsDatabase::RollBackIfOpen() {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// --- Files ---------------------------------------------------------------------------------------

fs::path DamagedPathFor(const fs::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path.string() + ".damaged-" + stamp;
    std::error_code ec;
    fs::path candidate = base;
    for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

std::string MoveAside(const fs::path& path, const fs::path& target) {
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return "cannot rename " + path.string() + " to " + target.string() + ": " + ec.message();
    // The companions belong to the damaged file. A stale -wal left beside a fresh database could
    // even be replayed into it, so failing to move one is a failure.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = path.string() + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target.string() + suffix, ec);
        if (ec) return "cannot rename " + from.string() + ": " + ec.message();
    }
    SyncDirectory(path.parent_path());
    return "";
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace Engine::PrefsDetail
