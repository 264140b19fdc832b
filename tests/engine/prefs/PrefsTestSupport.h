#pragma once
// Shared by the Prefs tests: a fresh temp dir per test, a log capture, raw SQLite checks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace PrefsTest {

namespace fs = std::filesystem;

// $IRONHOWL_TEST_TMP (set by ctest) or the system temp dir, + a name unique to this test and process.
inline fs::path FreshTestDir() {
    const char* env = std::getenv("IRONHOWL_TEST_TMP");
    fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("prefs-") + info->test_suite_name() + "." + info->name() + "-" +
                       std::to_string(::getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = base / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Records every log entry while alive.
class LogCapture {
public:
    LogCapture() : entries_(std::make_shared<std::vector<Engine::LogEntry>>()) {
        auto entries = entries_;
        id_ = Engine::Debug::AddListener([entries](const Engine::LogEntry& e) { entries->push_back(e); });
    }
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (auto& e : *entries_)
            if (e.type == Engine::LogType::Warning) out.push_back(e.message);
        return out;
    }
    void Clear() { entries_->clear(); }

private:
    std::shared_ptr<std::vector<Engine::LogEntry>> entries_;
    int id_ = 0;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// PRAGMA integrity_check through a separate connection (which also replays a WAL left by a crash).
inline std::string IntegrityCheck(const fs::path& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return "open failed: " + error;
    }
    std::string result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            result += (result.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (rc != SQLITE_DONE) result += std::string("step failed: ") + sqlite3_errmsg(db);
    } else {
        result = std::string("prepare failed: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Files in dir whose name starts with prefix.
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The immutable attribute (chattr +i): the one way to make a file or dir unwritable for root too.
// Returns false when the file system or the capabilities do not allow it.
inline bool SetImmutable(const fs::path& path, bool immutable) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Base fixture: a fresh dir, console output off (the tests provoke warnings on purpose), and the
// store closed afterwards. The dir is kept when the test failed.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::Close();
        dir_ = FreshTestDir();
        Engine::Debug::SetConsoleOutput(false);
    }
    void TearDown() override {
        Engine::Prefs::Close();
        Engine::Debug::SetConsoleOutput(true);
        for (auto& path : cleanups_) SetImmutable(path, false);
        if (!HasFailure()) {
            std::error_code ec;
            fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
            fs::remove_all(dir_, ec);
        }
    }
public:
    // Undo chattr +i on path in TearDown.
    void CleanUpImmutable(const fs::path& path) { cleanups_.push_back(path); }

protected:
    fs::path dir_;
    std::vector<fs::path> cleanups_;
};

}  // namespace PrefsTest
