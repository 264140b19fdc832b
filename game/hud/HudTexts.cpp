/*
 * Finds a caption by scanning a fixed table of English texts from the top, comparing keys exactly
 * and with regard to case. A term without a row is handed back as a copy of itself, so a missing
 * caption shows on screen as its key, not as a blank.
 */
#include "game/hud/HudTexts.h"

#include <array>
#include <utility>

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

// The row count is part of the type, so adding a row without raising it does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kEnglish = {{
    {"fight", "FIGHT!"},
    {"scores", "Scores"},
    {"menucontinue", "Continue"},
    {"restart", "Restart"},
    {"menusettings", "Settings"},
    {"menu", "Menu"},
    {"back", "Back"},
    {"campos", "Camera position"},
    {"distance", "Distance"},
    {"height", "Height"},
    {"angle", "Angle"},
    {"defcampos", "Default camera"},
    {"slowmotion", "Slow motion"},
    {"audio", "Audio"},
    {"music", "Music"},
    {"sound", "Sounds"},
    {"finishname", "Name"},
    {"finishscores", "Scores"},
    {"spectate", "Spectate"},
    {"rewardClaim", "Watch"},
    {"rewardLoading", "Loading"},
}};

}  // namespace

std::string LocalizedText(std::string_view term) {
    for (const auto& [key, text] : kEnglish)
        if (key == term) return std::string(text);
    return std::string(term);
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
