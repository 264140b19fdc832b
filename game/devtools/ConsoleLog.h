#pragma once
// The engine log as the developer console shows it: every entry since the capture began (the
// newest kMaxEntries), without colour mark-up, and the ones a type and text filter let through.
// Entries may arrive from any thread.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Quarlow::Projects::Ironhowl::DevTools {

struct LogFilter {
    bool logs = true;
    bool warnings = true;
    bool errors = true;  // errors and exceptions
    std::string text;    // case-insensitive part of the message; empty lets all through

    bool Passes(const Engine::LogEntry& entry) const;
};

class ConsoleLog {
public:
    static constexpr size_t kMaxEntries = 2000;

    ConsoleLog();  // starts capturing
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    std::vector<Engine::LogEntry> Entries(const LogFilter& filter = {}) const;
    void Clear();

private:
    void Add(const Engine::LogEntry& entry);

    mutable std::mutex lock_;
    std::deque<Engine::LogEntry> entries_;
    int listener_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl::DevTools
