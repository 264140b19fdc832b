#pragma once
// Automation steps of the match, added to the script runner's steps by the game's start-up:
//
//   match CAR ARENA [timeout S]     once the boot has reached the menu, start a match without the
//                                   menu: car and arena by catalog id, the CLASSIC_OFFLAIN preset
//   wait match [timeout S]          until the game scene's match is built and its players loaded
//   expect match WHAT OP N          WHAT: seats, registered, alive, frozen (targets whose bodies
//                                   are kinematic), player-seat, lives, timer; OP as in the
//                                   preference expectations (== != < <= > >=)
//
// Waits give up after 30 s of the engine clock unless told otherwise.
namespace Quarlow::Projects::Ironhowl::Match {

void RegisterMatchSteps();

}  // namespace Quarlow::Projects::Ironhowl::Match
