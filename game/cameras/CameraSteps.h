#pragma once
// Automation steps of the match cameras, added to the script runner's steps by the game's start-up:
//
//   expect camera WHAT OP N    WHAT: mode (the view, 0 chase … 4 wheel), fov (degrees),
//                              position (0 following, 1 slow motion, 2 paused), distance (metres
//                              from the camera to the followed car), live (1 while the followed
//                              car is a live car); OP as in the preference expectations
namespace Quarlow::Projects::Ironhowl::Cameras {

void RegisterCameraSteps();

}  // namespace Quarlow::Projects::Ironhowl::Cameras
