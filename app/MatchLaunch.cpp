/*
 * Translates the launch options into one installed match helper, or none.
 */
#include "app/MatchLaunch.h"

#include "game/match/DemoMatch.h"
#include "game/match/MatchAutostart.h"

namespace Quarlow::Projects::Ironhowl::App {

void InstallMatchOptions(const LaunchOptions& options) {
    Match::MatchAutostart::Choice choice;
    if (options.match) {
        choice.carId = options.match->carId;
        choice.arenaId = options.match->arenaId;
    }
    // Demo goes first: given both options, only DemoMatch is installed, with the chosen ids.
    if (options.demo)
        Match::DemoMatch::Install(choice);
    else if (options.match)
        Match::MatchAutostart::Install(choice);
}

}  // namespace Quarlow::Projects::Ironhowl::App
