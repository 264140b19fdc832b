#pragma once
// Automation steps of the drivers, added to the script runner's steps by the game's start-up:
//
//   expect driver WHAT OP N     the player's car in the match. WHAT: motor (motorInput), steer
//                               (steerInput), wheel (the front wheels' steer angle, degrees),
//                               boost (boostInput), handbrake (the on-screen handbrake, 0 or 1),
//                               phone (1 while it takes phone controls); OP == != < <= > >=
//   expect bots rammed          every computer driver of the match has scored on another car
namespace Quarlow::Projects::Ironhowl::Vehicle {

void RegisterDriverSteps();

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
