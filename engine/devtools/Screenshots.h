#pragma once
// The game's own screenshots: the frame as the player sees it, without developer overlays.
// Every screenshot the game takes (a key, an automation step) goes through here.
#include <filesystem>

namespace Engine::Screenshots {

// Writes this frame to `path` when it ends, leaving the developer overlays out of it. Ask before
// the frame's GUI pass, or between frames for the next one. An empty path means
// screenshots/ironhowl-<frame>.png under the data folder. false, with a warning, when no renderer
// runs; the null renderer warns when the frame ends, as it has no pixels.
bool Request(const std::filesystem::path& path = {});

// For the overlay, once a frame before it draws: whether this frame is being captured (it then
// skips drawing). Asking clears the request: the renderer writes requested frames at the end of
// the frame that is running, or of the next one when asked between frames.
bool TakeCaptureOfThisFrame();

}  // namespace Engine::Screenshots
