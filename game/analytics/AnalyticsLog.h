#pragma once
// The one way the game reports analytics events. Until a back end is connected the log keeps
// the latest events in memory (Recorded) and writes each one to the engine log as
//   Analytics event: Game games=3
//   Analytics event: Game scores="37"
// (string values quoted), so tests and automation scripts can check what the game sent.
// Safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Quarlow::Projects::Ironhowl {

struct AnalyticsParameter {
    using Value = std::variant<int, int64_t, double, std::string>;
    std::string name;
    Value value;

    // The value as the log writes it: numbers in decimal, strings quoted.
    std::string ValueText() const;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;

    // The parameter called `name`, if the event has one.
    const AnalyticsParameter* Find(std::string_view parameterName) const;
};

class AnalyticsLog {
public:
    // The oldest events are dropped beyond this many, so a long session keeps a bounded record.
    static constexpr size_t kMaxRecorded = 1000;

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, int value);
    static void LogEvent(std::string_view name, std::string_view parameterName, int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters);

    // The recorded events, oldest first.
    static std::vector<AnalyticsEvent> Recorded();
    // How many recorded events are called `name` and carry a parameter `parameterName`.
    static size_t Count(std::string_view name, std::string_view parameterName);
    static void ClearRecorded();
};

}  // namespace Quarlow::Projects::Ironhowl
