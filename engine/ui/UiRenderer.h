#pragma once
// What draws the UI's draw lists: the OpenGL one (gl/GlUiRenderer) when the renderer has a GL
// context, none when headless. Another graphics API implements this.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/DrawList.h"

namespace Engine {

class UiRenderer {
public:
    virtual ~UiRenderer() = default;
    // Draws the lists in order over the bound surface (screen pixels, origin lower left).
    virtual void Draw(const std::vector<const UiDrawList*>& lists, Vector2 screenSize) = 0;
};

}  // namespace Engine
