/*
 * Serves preference reads from an in-memory map and sends each change to the database first, then
 * to the map. Each public function builds a Call, which takes the one lock on the shared State,
 * collects warnings and logs them after unlocking. Open replaces the whole store: it closes and
 * empties the old one, loads the file into the map, and moves a damaged file aside once before
 * trying again. While the database is not open, the same functions work on the map alone.
 */
#include "engine/prefs/Prefs.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using PrefsDetail::PrefsDatabase;
using PrefsDetail::Value;
using PrefsDetail::Values;

constexpr const char* kDatabaseName = "prefs.db";
constexpr const char* kMemoryOnly = "; preferences live in memory for this session and will not be saved";

struct State {
    std::mutex mutex;  // Prefs is main-thread only; this just keeps misuse from corrupting anything
    PrefsDatabase database;
    Values values;          // the mirror every read is served from
    fs::path path;          // the database file while it is the store; empty while in memory
    bool opened = false;    // between Open and Close (even when Open fell back to memory)
    bool warnedUnopened = false;
};

State& GetState() {
    static State* state = new State;  // never destroyed: usable from other static destructors
    return *state;
}

// Keys in log lines: quoted, control bytes (an embedded NUL, say) escaped.
std::string Quote(std::string_view key) {
    static const char* hex = "0123456789abcdef";
    std::string out = "'";
    // The bytes must be unsigned: as signed chars, UTF-8 bytes from 0x80 up would be negative,
    // pass the < 0x20 test and index hex out of range.
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High half first, then low: 0x1f picks hex[1] and hex[15] and becomes \x1f.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

// One call into Prefs: holds the lock, and logs the warnings it collected only once the lock is
// released, so that a log listener may itself use Prefs.
class Call {
public:
    // The mutex is not recursive, so code that holds a Call must not build a second one, directly
    // or through a public Prefs function.
    Call() : state_(GetState()), lock_(state_.mutex) {}
    ~Call() {
        lock_.unlock();
        for (const std::string& warning : warnings_) {
            try {
                Debug::LogWarning(warning);
            } catch (...) {  // a throwing listener must not escape a destructor
            }
        }
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    State* operator->() { return &state_; }
    void Warn(std::string message) { warnings_.push_back(std::move(message)); }

    // Before Open (or after Close) the store is an in-memory one; say so the first time.
    void RequireOpen(std::string_view function, std::string_view key, bool hasKey = true) {
        // A failed Open also sets opened, so the memory store it leaves behind does not trigger
        // this warning; Open has already logged its own.
        if (state_.opened || state_.warnedUnopened) return;
        state_.warnedUnopened = true;
        Warn("Prefs: " + std::string(function) + "(" + (hasKey ? Quote(key) : std::string()) +
             ") called before Prefs::Open; using an in-memory store until Open, which replaces it "
             "(nothing is saved)");
    }

    template <class T>
    const T* Find(std::string_view key) {
        auto it = state_.values.find(key);
        // get_if gives null when the key holds another type, so an int read through GetFloat
        // yields the default. The pointer leads into the map and is good only while the lock is
        // held.
        return it == state_.values.end() ? nullptr : std::get_if<T>(&it->second);
    }

private:
    // Members are built in this order: lock_ needs state_ bound first.
    State& state_;
    std::unique_lock<std::mutex> lock_;
    std::vector<std::string> warnings_;
};

// Shared by the three setters; the Value's alternative, chosen by the argument they pass, fixes
// the stored type.
void Store(std::string_view function, std::string_view key, Value value) {
    Call call;
    call.RequireOpen(function, key);
    if (call->database.IsOpen()) {
        std::string error = call->database.Write(key, value);
        if (!error.empty())
            call.Warn("Prefs: could not save " + Quote(key) + " to " + call->path.string() + " (" + error +
                      "); the new value is kept for this session only");
    }
    // Runs whether or not the write succeeded, so later reads see the new value. The move has to
    // come after Write, which still reads the value.
    call->values.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

bool Prefs::Open(const fs::path& dataDir) {
    Call call;
    call->database.Close();
    call->values.clear();
    call->path.clear();
    call->opened = true;
    // Arms the warning again, so the first use after a later Close is reported even if one before
    // this Open was.
    call->warnedUnopened = false;

    if (dataDir.empty()) {
        call.Warn(std::string("Prefs: no data dir given") + kMemoryOnly);
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        fs::create_directories(dataDir, ec);
        // A separate code keeps the creation error in ec for the message; the second directory
        // check must not overwrite it.
        std::error_code check;
        if (ec || !fs::is_directory(dataDir, check)) {
            call.Warn("Prefs: cannot create the data dir " + dataDir.string() + " (" +
                      (ec ? ec.message() : std::string("it is not a directory")) + ")" + kMemoryOnly);
            return false;
        }
    }

    const fs::path file = dataDir / kDatabaseName;
    std::vector<std::string> notes;
    PrefsDatabase::OpenResult result = call->database.Open(file, call->values, notes);
    if (result.status == PrefsDatabase::Status::Damaged) {
        call->values.clear();
        const fs::path aside = PrefsDetail::DamagedPathFor(file);
        // The damaged file must be out of the way before the second Open, which would otherwise
        // meet it again at the same path.
        if (std::string error = PrefsDetail::MoveAside(file, aside); !error.empty()) {
            call.Warn("Prefs: the database " + file.string() + " is damaged (" + result.reason +
                      ") and could not be moved aside to " + aside.string() + " (" + error + ")" + kMemoryOnly);
            return false;
        }
        call.Warn("Prefs: the database " + file.string() + " is damaged (" + result.reason + "); moved it to " +
                  aside.string() + " and started with empty preferences");
        // Notes from the first attempt concern the file just moved away. A second failure of any
        // kind is not retried but falls through to the status check below.
        notes.clear();
        result = call->database.Open(file, call->values, notes);
    }
    for (std::string& note : notes) call.Warn(std::move(note));
    if (result.status != PrefsDatabase::Status::Ok) {
        // A failed open can still have filled the map, as with a read-only file, so the message
        // depends on whether anything was loaded.
        call.Warn("Prefs: cannot use the database " + file.string() + " (" + result.reason + ")" +
                  (call->values.empty() ? std::string(kMemoryOnly)
                                        : "; the " + std::to_string(call->values.size()) +
                                              " preferences it holds are kept in memory for this session, "
                                              "but no change will be saved"));
        return false;
    }
    // Set only on success; each earlier return leaves the path empty, which is how DatabasePath
    // shows a memory store.
    call->path = file;
    return true;
}

void Prefs::Close() {
    Call call;
    call->database.Close();
    call->values.clear();
    call->path.clear();
    call->opened = false;
}

fs::path Prefs::DatabasePath() {
    Call call;
    // The copy is made before call's destructor releases the lock.
    return call->path;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Call call;
    call.RequireOpen("GetInt", key);
    const int* value = call.Find<int>(key);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    Call call;
    call.RequireOpen("GetFloat", key);
    const float* value = call.Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Call call;
    call.RequireOpen("GetString", key);
    const std::string* value = call.Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store("SetInt", key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store("SetFloat", key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store("SetString", key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
    Call call;
    call.RequireOpen("HasKey", key);
    // Looks at the key alone: true even where a getter of another type would return its default.
    return call->values.find(key) != call->values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Call call;
    call.RequireOpen("DeleteKey", key);
    if (call->database.IsOpen()) {
        std::string error = call->database.Delete(key);
        if (!error.empty())
            call.Warn("Prefs: could not delete " + Quote(key) + " from " + call->path.string() + " (" + error +
                      "); it is gone for this session only");
    }
    // The key leaves the map even if the database kept it, so it can come back at the next Open.
    if (auto it = call->values.find(key); it != call->values.end()) call->values.erase(it);
}

void Prefs::DeleteAll() {
    Call call;
    // The false leaves the key out, so the warning reads DeleteAll() rather than showing an empty
    // quoted key.
    call.RequireOpen("DeleteAll", "", false);
    if (call->database.IsOpen()) {
        std::string error = call->database.DeleteAll();
        if (!error.empty())
            call.Warn("Prefs: could not delete the preferences in " + call->path.string() + " (" + error +
                      "); they are gone for this session only");
    }
    call->values.clear();
}

}  // namespace Engine
