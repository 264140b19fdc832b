#pragma once
// Car categories. All is never a car's own category: it names the list row showing every one.
#include <array>
#include <cstdint>
#include <string_view>

namespace Quarlow::Projects::Ironhowl {

enum class VehicleCategory : int32_t { All = 0, Classic = 1, Heavy = 2, Sport = 3, Special = 4 };

// Display names are the member names, by value; the registry reads them too.
inline constexpr std::array<std::string_view, 5> kVehicleCategoryNames{"All", "Classic", "Heavy", "Sport", "Special"};

// The member's name; empty for a number that is no member.
inline std::string_view NameOf(VehicleCategory category) {
    const auto index = static_cast<size_t>(category);
    return index < kVehicleCategoryNames.size() ? kVehicleCategoryNames[index] : std::string_view();
}

}  // namespace Quarlow::Projects::Ironhowl
