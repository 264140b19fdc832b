#pragma once
#include <optional>

namespace Quarlow::Projects::Ironhowl::App {

// Everything the game needs before its first scene, once the application is configured and the
// preferences are open: the types of every module, the built-in resources (<content>/resources),
// the bundle cipher, the first scene and the developer tools. Needs a running Runtime.
// false (with an error in the log) when the first scene is missing: the run goes on empty.
bool PrepareGame();

// A first start is seeded before a quality given on the command line replaces the stored one.
void ApplyQualityOption(const std::optional<int>& quality);

// Loads "Launcher" at the end of this frame, when it is registered.
void LoadFirstScene();

// Unloads every bundle both stores still hold, at the end of a run: left to the static
// destructors, a bundle would unregister its scenes from engine tables already destroyed.
void ReleaseContent();

}  // namespace Quarlow::Projects::Ironhowl::App
