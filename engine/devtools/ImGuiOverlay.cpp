/*
 * Ties Dear ImGui's lifetime to one object: Install creates the context and starts both backends,
 * the constructor joins the runtime, and the destructor undoes this in reverse order. In each
 * frame BeginGui opens the ImGui frame and EndGui runs the developer windows and draws the result;
 * the two must be paired.
 */
#include "engine/devtools/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Log.h"
#include "engine/devtools/DevGui.h"
#include "engine/devtools/Screenshots.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
// Both backends, or neither.
bool StartBackends(RenderSystem& render) {
    if (!ImGui_ImplSDL2_InitForOpenGL(render.sdlWindow(), render.glContext())) return false;
    if (ImGui_ImplOpenGL3_Init(render.glslVersionLine())) return true;
    // Undoes the first backend, leaving Install only the context to destroy.
    ImGui_ImplSDL2_Shutdown();
    return false;
}
}  // namespace

std::unique_ptr<ImGuiOverlay> ImGuiOverlay::Install(Runtime& runtime, RenderSystem& render) {
    // Without a window and a GL context there is nothing to draw on, so the caller gets nullptr
    // and no ImGui state is created.
    if (!render.sdlWindow() || !render.glContext()) return nullptr;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // window places come from the code, not a file in the working dir
    ImGui::StyleColorsDark();
    if (!StartBackends(render)) {
        Debug::LogWarning("developer overlay unavailable: Dear ImGui could not start on this GL context");
        ImGui::DestroyContext();
        return nullptr;
    }
    return std::unique_ptr<ImGuiOverlay>(new ImGuiOverlay(runtime));
}

ImGuiOverlay::ImGuiOverlay(Runtime& runtime) : runtime_(&runtime) { runtime_->AddSystem(this); }

ImGuiOverlay::~ImGuiOverlay() {
    // The pointer is followed only while that runtime is still the current one, as it may not
    // outlive the overlay.
    if (Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiOverlay::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void ImGuiOverlay::BeginGui() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiOverlay::EndGui() {
    const bool capture = Screenshots::TakeCaptureOfThisFrame();
    if (!capture) DevGui::DrawWindows();
    // Runs even when the windows are skipped for a capture, because it closes the frame that
    // BeginGui opened, and ImGui needs that before the next NewFrame.
    ImGui::Render();
    if (!capture) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace Engine
