#pragma once
// The 32 object layers and masks over them. Indices are fixed so content can store them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Vehicle = 8;
inline constexpr int Wheel = 9;
inline constexpr int Radar = 10;
inline constexpr int Invisible = 11;
inline constexpr int Count = 32;
}  // namespace Layers

struct LayerMask {
    int value = 0;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }

    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);

private:
    static int MaskOf(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
