#pragma once
// The comparison of an expectation ("==", "!=", "<", "<=", ">", ">="), shared by every value
// type. Numbers within the tolerance of each other count as equal, for the orderings too
// ("<=" holds when smaller or equal within tolerance; "<" only when smaller and not equal).
// A NaN equals nothing and is ordered against nothing: only "!=" holds.
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/automation/StepArgs.h"

namespace Engine {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// Reads the operator; equalityOnly allows only "==" and "!=" (text values).
Comparison ParseComparison(StepArgs& args, bool equalityOnly);
std::string ComparisonSymbol(Comparison op);

template <class T>
bool Compare(const T& found, Comparison op, const T& expected, double tolerance = 0.0) {
    bool equal, less;
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(found) || std::isnan(expected)) return op == Comparison::NotEqual;
    }
    if constexpr (std::is_arithmetic_v<T>) {
        equal = std::fabs(static_cast<double>(found) - static_cast<double>(expected)) <= tolerance;
    } else {
        equal = found == expected;
    }
    less = !equal && found < expected;
    switch (op) {
        case Comparison::Equal: return equal;
        case Comparison::NotEqual: return !equal;
        case Comparison::Less: return less;
        case Comparison::LessOrEqual: return less || equal;
        case Comparison::Greater: return !less && !equal;
        case Comparison::GreaterOrEqual: return !less;
    }
    return false;
}

// "expected >= 5" (the "==" is left out: "expected 5"), with " ± tolerance" when there is one.
std::string DescribeExpectation(Comparison op, const std::string& expected, const std::string& tolerance = {});

}  // namespace Engine
