/*
 * Keeps one process-wide list of draw functions and wraps Dear ImGui widgets for them. Code
 * registers a function with AddWindow and removes it by id; DrawWindows runs the registered
 * functions, which call the widgets while an ImGui frame is open. The list has no lock, so its
 * users must share a thread. Labels are copied into a std::string because ImGui expects terminated
 * text and a string_view need not be.
 */
#include "engine/devtools/DevGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <map>

namespace Engine::DevGui {

namespace {
struct Windows {
    std::map<int, std::function<void()>> draws;
    // Ids only grow, so the map's key order is the order of adding, and removing an old id cannot
    // hit a newer window.
    int nextId = 1;
};
Windows& AllWindows() {
    static Windows windows;
    return windows;
}
}  // namespace

int AddWindow(std::function<void()> draw) {
    const int id = AllWindows().nextId++;
    AllWindows().draws.emplace(id, std::move(draw));
    return id;
}

void RemoveWindow(int id) { AllWindows().draws.erase(id); }

void DrawWindows() {
    // A window removed during the pass still gets drawn in it from the copy, and an added one
    // waits for the next pass.
    const auto draws = AllWindows().draws;  // a window may add or remove windows
    for (const auto& [id, draw] : draws) draw();
}

bool Begin(std::string_view title, bool* open, const Rect& placement) {
    ImGui::SetNextWindowPos({placement.x, placement.y}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({placement.width, placement.height}, ImGuiCond_FirstUseEver);
    return ImGui::Begin(std::string(title).c_str(), open);
}

void End() { ImGui::End(); }

void Text(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

void TextColored(const Color& color, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    Text(text);
    ImGui::PopStyleColor();
}

bool Button(std::string_view label) { return ImGui::Button(std::string(label).c_str()); }

bool Checkbox(std::string_view label, bool& value) { return ImGui::Checkbox(std::string(label).c_str(), &value); }

bool InputText(std::string_view label, std::string& value) {
    return ImGui::InputText(std::string(label).c_str(), &value, ImGuiInputTextFlags_EnterReturnsTrue);
}

void SameLine() { ImGui::SameLine(); }

void Separator() { ImGui::Separator(); }

void BeginScrollArea(std::string_view id, float height) {
    ImGui::BeginChild(std::string(id).c_str(), ImVec2(0.0f, height), true);
}

void EndScrollArea() {
    // Must come before EndChild, while the scroll calls still refer to this area. Someone who has
    // scrolled up is left where they are.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

}  // namespace Engine::DevGui
