/*
 * Listens to the engine log from construction to destruction and keeps the stripped entries in a
 * queue. One mutex guards that queue in Add, Entries and Clear, since log calls and readers may be
 * on different threads.
 */
#include "game/devtools/ConsoleLog.h"

#include <algorithm>
#include <cctype>

namespace Quarlow::Projects::Ironhowl::DevTools {

namespace {
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}
}  // namespace

bool LogFilter::Passes(const Engine::LogEntry& entry) const {
    // A type other than Log or Warning falls under the errors switch.
    const bool typeShown = entry.type == Engine::LogType::Log       ? logs
                           : entry.type == Engine::LogType::Warning ? warnings
                                                                    : errors;
    return typeShown && ContainsIgnoringCase(entry.message, text);
}

// The callback holds this, so the object must not move and the destructor has to remove the
// listener. listener_ is declared last, so the lock and queue already exist when the first entry
// arrives.
ConsoleLog::ConsoleLog() : listener_(Engine::Debug::AddListener([this](const Engine::LogEntry& entry) { Add(entry); })) {}

ConsoleLog::~ConsoleLog() { Engine::Debug::RemoveListener(listener_); }

void ConsoleLog::Add(const Engine::LogEntry& entry) {
    std::lock_guard guard(lock_);
    // Mark-up is stripped before storing, so the text filter searches the stripped message.
    entries_.push_back({entry.type, Engine::Debug::StripMarkup(entry.message)});
    // Each call adds one entry, so dropping the oldest one is enough to return from 2001 to 2000.
    if (entries_.size() > kMaxEntries) entries_.pop_front();
}

std::vector<Engine::LogEntry> ConsoleLog::Entries(const LogFilter& filter) const {
    std::lock_guard guard(lock_);
    std::vector<Engine::LogEntry> shown;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(shown),
                 [&](const Engine::LogEntry& entry) { return filter.Passes(entry); });
    // The result is a copy, which the caller can read without the lock.
    return shown;
}

void ConsoleLog::Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
}

}  // namespace Quarlow::Projects::Ironhowl::DevTools
