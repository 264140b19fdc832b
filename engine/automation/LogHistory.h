#pragma once
// Every log line since this history was created, markup stripped, for the log expectations.
// Lines may arrive from any thread.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LogHistory {
public:
    LogHistory();
    ~LogHistory();
    LogHistory(const LogHistory&) = delete;
    LogHistory& operator=(const LogHistory&) = delete;

    // The first line that contains text, if any.
    std::optional<std::string> Find(std::string_view text) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int listener_ = 0;
};

}  // namespace Engine
