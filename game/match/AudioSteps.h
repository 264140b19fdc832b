#pragma once
// Automation steps of the audio service, added to the script runner's steps by the game's start-up:
//
//   expect audio music menu|game|none       the live AudioManager's music source sounds a track of
//                                           its menu list, of its match list, or nothing
//   expect audio sound playing|silent       its interface-sound source sounds; the click is short, so
//                                           expect it in the step right after the click
//   expect audio volume music|sound OP X    that source's volume; OP as in the preference expectations
//   expect audio kept                       exactly one AudioManager is live, on an object kept across
//                                           scene changes
namespace Quarlow::Projects::Ironhowl::Match {

void RegisterAudioSteps();

}  // namespace Quarlow::Projects::Ironhowl::Match
