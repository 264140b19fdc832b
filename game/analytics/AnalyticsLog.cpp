/*
 * Turns the arguments of each LogEvent overload into one AnalyticsEvent and hands it to Send,
 * which formats the log line, stores the event and then writes the line. Storing, reading,
 * counting and clearing share a single record and take its mutex first, so they can overlap on
 * different threads.
 */
#include "game/analytics/AnalyticsLog.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

struct Record {
    std::mutex mutex;
    std::deque<AnalyticsEvent> events;
};

// The local static is built on the first call, and C++ makes that thread-safe, so an event sent
// during static initialisation also finds a ready record.
Record& TheRecord() {
    static Record record;
    return record;
}

void Send(AnalyticsEvent event) {
    // The line is built before the event is moved into the record, and outside the lock to keep
    // the lock short.
    std::string line = "Analytics event: " + event.name;
    for (const AnalyticsParameter& parameter : event.parameters) line += " " + parameter.name + "=" + parameter.ValueText();
    {
        Record& record = TheRecord();
        std::lock_guard lock(record.mutex);
        // Pushing first and trimming after holds the limit: event 1001 makes the size 1001, and
        // one pop_front brings it back to 1000.
        record.events.push_back(std::move(event));
        while (record.events.size() > AnalyticsLog::kMaxRecorded) record.events.pop_front();
    }
    // Written after the lock is released, because std::mutex is not recursive and a log handler
    // that read the record would otherwise deadlock.
    Engine::Debug::Log(line);
}

void SendOne(std::string_view name, std::string_view parameterName, AnalyticsParameter::Value value) {
    Send({std::string(name), {{std::string(parameterName), std::move(value)}}});
}

}  // namespace

std::string AnalyticsParameter::ValueText() const {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char text[32];
            // Up to 15 significant digits without trailing zeros: 0.1 gives 0.1 and 2.0 gives 2,
            // the same text as the int 2. The longest result is well under 32 characters.
            std::snprintf(text, sizeof text, "%.15g", v);
            return text;
        }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    };
    return std::visit(Visitor{}, value);
}

// Returns the first match when a name is repeated. The pointer leads into this event's vector, so
// it is valid only while the event lives and its parameters are unchanged.
const AnalyticsParameter* AnalyticsEvent::Find(std::string_view parameterName) const {
    auto found = std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == parameterName; });
    return found == parameters.end() ? nullptr : &*found;
}

void AnalyticsLog::LogEvent(std::string_view name) { Send({std::string(name), {}}); }
void AnalyticsLog::LogEvent(std::string_view name, std::string_view parameterName, int value) {
    SendOne(name, parameterName, value);
}
void AnalyticsLog::LogEvent(std::string_view name, std::string_view parameterName, int64_t value) {
    SendOne(name, parameterName, value);
}
void AnalyticsLog::LogEvent(std::string_view name, std::string_view parameterName, double value) {
    SendOne(name, parameterName, value);
}
void AnalyticsLog::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    SendOne(name, parameterName, std::string(value));
}
// Values given this way are stored as strings, so a "3" is logged in quotes, unlike the int 3.
void AnalyticsLog::LogEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    AnalyticsEvent event{std::string(name), {}};
    for (const auto& [parameterName, value] : parameters) event.parameters.push_back({parameterName, value});
    Send(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsLog::Recorded() {
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    // A copy made under the lock, so later events do not alter the caller's list.
    return {record.events.begin(), record.events.end()};
}

size_t AnalyticsLog::Count(std::string_view name, std::string_view parameterName) {
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    return static_cast<size_t>(std::count_if(record.events.begin(), record.events.end(), [&](const AnalyticsEvent& e) {
        return e.name == name && e.Find(parameterName);
    }));
}

void AnalyticsLog::ClearRecorded() {
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    record.events.clear();
}

}  // namespace Quarlow::Projects::Ironhowl
