/*
 * Sends each message to stderr, an optional file and the registered listeners, in that order. The
 * logging shortcuts all end in Write, which works on one process-wide LogState. Its mutex guards
 * the settings, the file and the listener map, and stays locked while listeners run, so other
 * threads that log wait for them.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <unistd.h>

namespace Engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a listener may log again
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    std::ofstream file;
    bool console = true;
};

LogState& State() {
    static LogState* state = new LogState;  // outlives static destructors that still log
    return *state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log: return "";
        case LogType::Warning: return "Warning: ";
        case LogType::Error: return "Error: ";
        case LogType::Exception: return "Exception: ";
    }
    // Reached only by a value that is not one of the enumerators.
    return "";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Write(LogType::Exception, error.what()); }

void Debug::Write(LogType type, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        // Checked once, at the first console write; colour codes are left out when stderr goes to
        // a file or pipe.
        static const bool tty = isatty(STDERR_FILENO);
        const char* colour = !tty ? "" : type == LogType::Log ? "" : type == LogType::Warning ? "\x1b[33m" : "\x1b[31m";
        std::fprintf(stderr, "%s%s%s%s\n", colour, Prefix(type), StripMarkup(message).c_str(), *colour ? "\x1b[0m" : "");
    }
    if (s.file.is_open()) {
        s.file << Prefix(type) << message << '\n';
        // Flushed per message so that the last lines are already handed to the system if the
        // process dies.
        s.file.flush();
    }
    if (s.listeners.empty()) return;
    LogEntry entry{type, std::string(message)};
    // Iterating over a copy keeps the loop valid when the map changes. A listener removed during a
    // message may therefore still receive it, and one added during it starts with the next.
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [id, listener] : listeners) listener(entry);
}

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused after removal, and the map's ordering by id means that
    // listeners run in the order they were added.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

bool Debug::OpenLogFile(const std::string& path) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Opening a stream that already has a file fails, so the old one is closed first. If the
        // new path cannot be opened, the old file stays closed.
        if (s.file.is_open()) s.file.close();
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) return true;
    }
    LogWarning("Cannot open the log file " + path + "; logging to stderr only");
    return false;
}

void Debug::CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Debug::SetConsoleOutput(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

std::string Debug::StripMarkup(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (size_t i = 0; i < message.size();) {
        // The tag runs to the next '>'. Without one, the text is copied as it stands, character by
        // character.
        if (message.compare(i, 7, "<color=") == 0) {
            size_t close = message.find('>', i);
            if (close != std::string_view::npos) { i = close + 1; continue; }
        } else if (message.compare(i, 8, "</color>") == 0) {
            i += 8;
            continue;
        }
        out += message[i++];
    }
    return out;
}

}  // namespace Engine
