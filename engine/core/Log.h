#pragma once
// The engine log: every message goes to stderr, to the log file in the data dir (verbatim, colour
// mark-up included) and to the listeners (developer console, automation expectations).
// Safe to call from any thread.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void Write(LogType type, std::string_view message);

    // Returns an id for RemoveListener. Listeners run on the thread that logged.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Opens (appending) the log file; returns false and logs why when it cannot.
    static bool OpenLogFile(const std::string& path);
    static void CloseLogFile();
    // Silences stderr (tests that provoke many warnings keep their output readable).
    static void SetConsoleOutput(bool enabled);

    // "<color=red>x</color>" → "x": the console and stderr show plain text.
    static std::string StripMarkup(std::string_view message);
};

}  // namespace Engine
