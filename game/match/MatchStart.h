#pragma once
// Starting a match without the menu (automation, the command line, the demo): stores the car
// and the arena as the menu's start button does, selects CLASSIC_OFFLAIN and loads the game scene.
//
//   if (MatchStart::Ready()) error = MatchStart::WithoutMenu(3, 5);  // the Pickup in the Snow Field
#include <string>

namespace Quarlow::Projects::Ironhowl::Match::MatchStart {

// The boot has reached the menu (or a match) and no scene change is running.
bool Ready();

// Empty when the match is loading; else why it cannot start (an id not in the catalog, the
// boot not done). Any car or arena of the catalog may be chosen, bought or not.
std::string WithoutMenu(int carId, int arenaId);

}  // namespace Quarlow::Projects::Ironhowl::Match::MatchStart
