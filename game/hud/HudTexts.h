#pragma once
// Where the match screens take their captions from: the text of a localization term. Until the
// game has its term tables these are the English texts; an unknown term reads as itself.
#include <string>
#include <string_view>

namespace Quarlow::Projects::Ironhowl::Hud {

std::string LocalizedText(std::string_view term);

}  // namespace Quarlow::Projects::Ironhowl::Hud
