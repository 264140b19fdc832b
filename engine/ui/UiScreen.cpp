/*
 * Returns the override when one is set, and otherwise asks RenderSystem on each call, keeping no
 * copy of its size.
 */
#include "engine/ui/UiScreen.h"

#include "engine/render/RenderSystem.h"

namespace Engine {
namespace {
std::optional<Vector2> g_override;
}

Vector2 UiScreen::size() {
    if (g_override) return *g_override;
    return {static_cast<float>(RenderSystem::ScreenWidth()), static_cast<float>(RenderSystem::ScreenHeight())};
}

void UiScreen::SetSize(std::optional<Vector2> size) { g_override = size; }

}  // namespace Engine
