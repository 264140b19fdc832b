/*
 * Turns an asset's path into its lookup name and words the editor-assets warning for the loader
 * templates.
 */
#include "game/config/SettingsAssetLoader.h"

#include "engine/core/Log.h"

namespace Quarlow::Projects::Ironhowl::SettingsAssetLoader {

std::string AssetNameOf(std::string_view relativePath) {
    const size_t slash = relativePath.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);
    // Searched after the folders are cut off, so a dot in a folder name does no harm:
    // "a.b/Settings" gives "Settings", and "x.y.asset" gives "x.y".
    const size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

void WarnEditorAssets(std::string_view relativePath) {
    std::string message(relativePath);
    message += ": editor assets cannot be loaded outside the editor";
    Engine::Debug::LogWarning(message);
}

}  // namespace Quarlow::Projects::Ironhowl::SettingsAssetLoader
