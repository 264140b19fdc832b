#pragma once
// F12 takes a screenshot of the game (without developer overlays) into <data-dir>/screenshots.
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::App {

class ScreenshotKey final : public Engine::Component {
public:
    const char* TypeName() const override { return "ScreenshotKey"; }

    // On a hidden object that survives scene changes.
    static void Install();

    void Update() override;
};

}  // namespace Quarlow::Projects::Ironhowl::App
