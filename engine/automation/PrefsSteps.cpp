/*
 * Registers the steps that store, delete and check preferences. RegisterType builds the "set" and
 * "expect" pair for one value type, with ReadValue picking the argument reader, ReadPref the
 * stored value and Format its text in messages. Values are read from the script at parse time,
 * while the preferences are touched only when the step runs, so an expectation sees what earlier
 * steps stored.
 */
#include <cmath>
#include <optional>

#include "engine/automation/BuiltinSteps.h"
#include "engine/automation/Comparison.h"
#include "engine/automation/StepHelpers.h"
#include "engine/prefs/Prefs.h"

namespace Engine {
namespace {

// Prefs reads a key of another type as the default, so asking with two defaults tells a stored
// value from "absent or another type".
template <class T>
std::optional<T> ReadPref(const std::string& key) {
    // A stored 0 comes back as 0 for both defaults and is found; an absent key gives 0 and 1,
    // which differ, so the result is empty.
    if constexpr (std::is_same_v<T, int>) {
        int a = Prefs::GetInt(key, 0), b = Prefs::GetInt(key, 1);
        if (a == b) return a;
    } else if constexpr (std::is_same_v<T, float>) {
        float a = Prefs::GetFloat(key, 0.0f), b = Prefs::GetFloat(key, 1.0f);
        // NaN never equals itself, so without the second test a stored NaN would be reported as
        // missing.
        if (a == b || (std::isnan(a) && std::isnan(b))) return a;
    } else {
        std::string a = Prefs::GetString(key, "0"), b = Prefs::GetString(key, "1");
        if (a == b) return a;
    }
    return std::nullopt;
}

// These overloads let ExpectPref word a value of each type; text is quoted, so blanks and empty
// strings stay visible in the message.
std::string Format(int value) { return std::to_string(value); }
std::string Format(float value) { return FormatFloat(value); }
std::string Format(const std::string& value) { return QuoteForScript(value); }

// Builds the check for one key. Everything is captured by value because the script's arguments are
// gone by the time it runs.
template <class T>
std::unique_ptr<Step> ExpectPref(std::string key, Comparison op, T expected, double tolerance) {
    return MakeInstantStep([=](StepContext&) {
        // A tolerance of 0 is passed on as an empty string, which leaves the "±" part out of the
        // message.
        std::string wanted =
            DescribeExpectation(op, Format(expected), tolerance > 0.0 ? Format(static_cast<float>(tolerance)) : "");
        std::optional<T> found = ReadPref<T>(key);
        // A missing value fails under every operator, "!=" included: there is nothing to compare.
        if (!found)
            return StepResult::Failed(wanted + ", found " +
                                      (Prefs::HasKey(key) ? "a value of another type" : "no value"));
        // With 1.45 stored, "== 1.5 tolerance 0.1" holds, as the difference of about 0.05 is
        // within 0.1.
        return StepResult::Check(Compare(*found, op, expected, tolerance), wanted + ", found " + Format(*found));
    });
}

template <class T>
T ReadValue(StepArgs& args) {
    if constexpr (std::is_same_v<T, int>)
        return args.Int("a whole number");
    else if constexpr (std::is_same_v<T, float>)
        return args.Float("a number");
    else
        return args.Text("a text");
}

// T must be named at the call: a lambda converts to the plain function pointer store only when T
// is not deduced from it, and only if it captures nothing.
template <class T>
void RegisterType(StepRegistry& registry, const std::string& type, void (*store)(std::string_view, T)) {
    registry.Register("set " + type, [store](StepArgs& args) {
        std::string key = args.Text("a key");
        T value = ReadValue<T>(args);
        return MakeInstantStep([=](StepContext&) {
            store(key, value);
            return StepResult::Done();
        });
    });
    registry.Register("expect " + type, [](StepArgs& args) {
        std::string key = args.Text("a key");
        // Text allows only "==" and "!="; an ordering operator is a parse error.
        Comparison op = ParseComparison(args, std::is_same_v<T, std::string>);
        T expected = ReadValue<T>(args);
        double tolerance = 0.0;
        // Only floats look for the keyword; an int or string expectation compares with a tolerance
        // of 0.
        if constexpr (std::is_same_v<T, float>)
            if (args.Keyword("tolerance")) tolerance = args.NonNegative("a tolerance");
        return ExpectPref<T>(key, op, expected, tolerance);
    });
}

}  // namespace

void RegisterPrefsSteps(StepRegistry& registry) {
    RegisterType<int>(registry, "int", [](std::string_view key, int value) { Prefs::SetInt(key, value); });
    RegisterType<float>(registry, "float", [](std::string_view key, float value) { Prefs::SetFloat(key, value); });
    RegisterType<std::string>(registry, "string",
                              [](std::string_view key, std::string value) { Prefs::SetString(key, value); });
    registry.Register("delete", [](StepArgs& args) {
        std::string key = args.Text("a key");
        return MakeInstantStep([key](StepContext&) {
            Prefs::DeleteKey(key);
            return StepResult::Done();
        });
    });
    // Both steps share one factory body and differ in the answer they want from HasKey. The type
    // of the stored value plays no part.
    for (bool present : {true, false}) {
        registry.Register(present ? "expect present" : "expect absent", [present](StepArgs& args) {
            std::string key = args.Text("a key");
            return MakeInstantStep([=](StepContext&) {
                bool has = Prefs::HasKey(key);
                return StepResult::Check(has == present, std::string(present ? "expected a value, found none"
                                                                             : "expected no value, found one"));
            });
        });
    }
}

}  // namespace Engine
