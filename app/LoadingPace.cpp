/*
 * Slows frames down to real time while the loading panel is visible.
 */
#include "app/LoadingPace.h"

#include <thread>

#include "engine/ui/CanvasGroup.h"
#include "game/boot/LOADING.h"

namespace Quarlow::Projects::Ironhowl::App {

void LoadingPace::EndFrame() {
    const LOADING* loading = LOADING::main();
    if (loading && loading->panelGroup && loading->panelGroup->alpha > 0.0f)
        std::this_thread::sleep_until(lastFrameEnd_ + kFrame);
    // Taken after the sleep, so a late frame is not made up for.
    lastFrameEnd_ = std::chrono::steady_clock::now();
}

}  // namespace Quarlow::Projects::Ironhowl::App
