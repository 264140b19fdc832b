#include "app/Windowed.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Quarlow::Projects::Ironhowl::App {

int RunWindowed(const LaunchOptions&) {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool display = set("DISPLAY") || set("WAYLAND_DISPLAY") || (driver && std::string_view(driver) == "offscreen");
    if (!display)
        std::fputs(
            "ironhowl: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
            "run with --headless to play without a window\n",
            stderr);
    else
        std::fputs(
            "ironhowl: windowed mode is not available in this build yet; "
            "run with --headless to play without a window\n",
            stderr);
    return 1;
}

}  // namespace Quarlow::Projects::Ironhowl::App
