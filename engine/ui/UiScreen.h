#pragma once
// The size in pixels of the surface that overlay canvases cover: the renderer's drawing surface,
// or a size set here (headless tests and tools lay out for a chosen screen).
#include <optional>

#include "engine/core/Vector2.h"

namespace Engine {

class UiScreen {
public:
    static Vector2 size();
    // Overrides the renderer's size; nullopt goes back to it.
    static void SetSize(std::optional<Vector2> size);
};

}  // namespace Engine
