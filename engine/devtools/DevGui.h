#pragma once
// The widgets of developer windows (console, inspectors), drawn by ImGuiOverlay over the game's
// frame when a GL renderer runs; game code draws its tools with these and never touches the GUI
// library itself. Windows register a draw function; without an overlay (headless) nothing calls
// it, so tools keep working without being drawn. Widget calls belong inside a draw function.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Engine::DevGui {

// Called every frame the overlay draws, in the order added; returns an id for RemoveWindow.
int AddWindow(std::function<void()> draw);
void RemoveWindow(int id);
// For the overlay: runs every window's draw function.
void DrawWindows();

// A window placed at `placement` (screen pixels from the top left) the first time it shows; false
// when it is collapsed (skip its content). Always pair with End. *open turns false when closed.
bool Begin(std::string_view title, bool* open, const Rect& placement);
void End();

void Text(std::string_view text);
void TextColored(const Color& color, std::string_view text);
bool Button(std::string_view label);
bool Checkbox(std::string_view label, bool& value);
// True in the frame Enter is pressed in the field; value holds the text.
bool InputText(std::string_view label, std::string& value);
void SameLine();
void Separator();
// A scrolled area `height` pixels high (0: the rest of the window) that stays at the bottom while
// it is scrolled there, as a log should. Pair with EndScrollArea.
void BeginScrollArea(std::string_view id, float height);
void EndScrollArea();

}  // namespace Engine::DevGui
