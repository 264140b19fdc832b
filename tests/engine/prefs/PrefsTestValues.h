#pragma once
// Typed values for table-driven Prefs tests: set one, and check that a key holds exactly it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/Prefs.h"

namespace PrefsTest {

using Value = std::variant<int, float, std::string>;

inline void Set(std::string_view key, const Value& value) {
    if (auto* i = std::get_if<int>(&value)) Engine::Prefs::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) Engine::Prefs::SetFloat(key, *f);
    else Engine::Prefs::SetString(key, std::get<std::string>(value));
}

inline std::string DescribeFloat(float f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "float %a", static_cast<double>(f));
    return buffer;
}

inline std::string Describe(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return DescribeFloat(*f);
    return "string of " + std::to_string(std::get<std::string>(value).size()) + " bytes";
}

// The key holds exactly this value with this type: each getter is asked with two different
// defaults, so a default can never pass for a stored value; floats compare bit for bit (a NaN
// matches any NaN: SQLite keeps no NaN payload).
inline ::testing::AssertionResult Holds(std::string_view key, const Value& expected) {
    using Engine::Prefs;
    if (!Prefs::HasKey(key)) return ::testing::AssertionFailure() << "key is absent, expected " << Describe(expected);
    if (auto* i = std::get_if<int>(&expected)) {
        int a = Prefs::GetInt(key, 1), b = Prefs::GetInt(key, 2);
        if (a == *i && b == *i) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "GetInt gave " << a << "/" << b << ", expected " << *i;
    }
    if (auto* f = std::get_if<float>(&expected)) {
        float a = Prefs::GetFloat(key, 1.0f), b = Prefs::GetFloat(key, 2.0f);
        bool same = std::isnan(*f) ? std::isnan(a) && std::isnan(b)
                                   : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(*f) &&
                                         std::bit_cast<uint32_t>(b) == std::bit_cast<uint32_t>(*f);
        if (same) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "GetFloat gave " << DescribeFloat(a) << " / " << DescribeFloat(b)
                                             << ", expected " << DescribeFloat(*f);
    }
    const std::string& s = std::get<std::string>(expected);
    std::string a = Prefs::GetString(key, "\x01" "default-a"), b = Prefs::GetString(key, "\x01" "default-b");
    if (a == s && b == s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "GetString gave " << a.size() << " bytes, expected " << s.size() << " bytes";
}

}  // namespace PrefsTest
