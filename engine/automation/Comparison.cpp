/*
 * Maps operator words to Comparison values and back through one symbol table, and words the
 * "expected ..." half of a failure message.
 */
#include "engine/automation/Comparison.h"

#include <array>

namespace Engine {
namespace {

// In the order of the enum; the first two are the equality tests.
constexpr std::array<std::string_view, 6> kSymbols = {"==", "!=", "<", "<=", ">", ">="};

}  // namespace

Comparison ParseComparison(StepArgs& args, bool equalityOnly) {
    std::span<const std::string_view> allowed(kSymbols);
    // The result is cast straight to the enum, so table positions must match it: "<=" at index 3
    // is LessOrEqual. Taking the first two keeps those positions.
    if (equalityOnly) return static_cast<Comparison>(args.Choice("== or !=", allowed.first(2)));
    return static_cast<Comparison>(args.Choice("a comparison (==, !=, <, <=, >, >=)", allowed));
}

std::string ComparisonSymbol(Comparison op) { return std::string(kSymbols[static_cast<size_t>(op)]); }

std::string DescribeExpectation(Comparison op, const std::string& expected, const std::string& tolerance) {
    std::string text = "expected ";
    if (op != Comparison::Equal) text += ComparisonSymbol(op) + " ";
    text += expected;
    if (!tolerance.empty()) text += " ± " + tolerance;
    return text;
}

}  // namespace Engine
