/*
 * Translates between layer names and indices through a table built at compile time, in which
 * unnamed layers keep an empty string.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace Engine {
namespace {

constexpr std::array<std::string_view, Layers::Count> kNames = [] {
    std::array<std::string_view, Layers::Count> names{};
    names[Layers::Default] = "Default";
    names[Layers::TransparentFX] = "TransparentFX";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[Layers::Water] = "Water";
    names[Layers::UI] = "UI";
    names[Layers::Vehicle] = "Vehicle";
    names[Layers::Wheel] = "Wheel";
    names[Layers::Radar] = "Radar";
    names[Layers::Invisible] = "Invisible";
    return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Layers::Count; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::Count) return {};
    return std::string(kNames[static_cast<size_t>(layer)]);
}

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Default and Water give bits 0 and 4, so the mask is 17. Repeated names set the same bit
    // again.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace Engine
