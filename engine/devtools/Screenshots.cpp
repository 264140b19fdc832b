/*
 * Keeps one flag between a screenshot request and the overlay's check, so that the frame being
 * captured can be drawn without developer windows.
 */
#include "engine/devtools/Screenshots.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace Engine::Screenshots {

namespace {
bool g_requested = false;
}  // namespace

bool Request(const std::filesystem::path& path) {
    RenderSystem* render = RenderSystem::Get();
    if (!render) {
        Debug::LogWarning("screenshot '" + path.string() + "' not taken: no renderer runs");
        return false;
    }
    // Set only once a renderer is found, so a refused request hides no overlay.
    g_requested = true;
    render->RequestScreenshot(path);
    return true;
}

bool TakeCaptureOfThisFrame() { return std::exchange(g_requested, false); }

}  // namespace Engine::Screenshots
