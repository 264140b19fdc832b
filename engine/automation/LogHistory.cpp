/*
 * Collects log lines through a listener that lives as long as the object, and searches them under
 * the same mutex that guards their arrival.
 */
#include "engine/automation/LogHistory.h"

#include "engine/core/Log.h"

namespace Engine {

LogHistory::LogHistory() {
    listener_ = Debug::AddListener([this](const LogEntry& entry) {
        std::string line = Debug::StripMarkup(entry.message);
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    });
}

// Unhooks the listener first, because it captures this and writes to members about to be
// destroyed.
LogHistory::~LogHistory() { Debug::RemoveListener(listener_); }

std::optional<std::string> LogHistory::Find(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return line;
    return std::nullopt;
}

}  // namespace Engine
