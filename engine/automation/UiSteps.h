#pragma once
// Step kinds for the UI and screenshots, added to the built-in ones by the game's start-up
// (AutomationRunner::RegisterStep), since they need the UI and the renderer:
//
//   click NAME_OR_PATH                     a real press and release at the UI object's centre:
//                                          fails when something else (a blocking panel) takes it
//   drag NAME_OR_PATH DX DY                press at the object's centre, move DX, DY screen pixels
//                                          (y up), release
//   touch FINGER NAME_OR_PATH              a finger (a small id of the script's choosing) touches
//                                          down at the UI object's centre and stays there
//   lift FINGER                            that finger leaves the screen where it is
//   type "text"                            into the selected input field
//   wait text NAME_OR_PATH "text" [timeout S]  until the object's text (or its first child text) reads text
//   expect text NAME_OR_PATH "text"
//   screenshot FILE                        this frame without developer overlays; a relative FILE
//                                          goes under <data-dir>/screenshots. Without pixels to
//                                          take (headless) it warns and the script goes on
namespace Engine {

// All of them.
void RegisterUiSteps();

// click, drag, touch, lift, type, wait text, expect text.
void RegisterUiObjectSteps();
// screenshot.
void RegisterScreenshotSteps();

}  // namespace Engine
