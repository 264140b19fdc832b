#pragma once
// How the renderer starts: with the OpenGL backend (a window, or an off-screen surface under
// SDL_VIDEODRIVER=offscreen) or the null backend (headless: nothing is drawn, everything else,
// camera maths included, works the same).
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class RenderBackendKind { Null, OpenGL };
// OpenGL 3.3 core on desktops; OpenGL ES 3.0 as on phones (same shaders).
enum class GraphicsApi { OpenGL33, OpenGLES30 };

struct RenderOptions {
    RenderBackendKind backend = RenderBackendKind::OpenGL;
    GraphicsApi api = GraphicsApi::OpenGL33;
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    std::string title = "Ironhowl";
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// "1280x720" (the --window option) → its size; nothing for anything else or sizes outside 1..16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace Engine
