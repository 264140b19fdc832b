#include "engine/ui/UiSystem.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/gl/GlUiRenderer.h"

namespace Engine {
namespace {
UiSystem* g_current = nullptr;
}

UiSystem::UiSystem() {
    if (g_current) throw std::logic_error("only one Engine::UiSystem may exist at a time");
    g_current = this;
}

UiSystem::~UiSystem() { g_current = nullptr; }

UiSystem* UiSystem::Current() { return g_current; }

void UiSystem::SetRenderer(std::unique_ptr<UiRenderer> renderer) {
    renderer_ = std::move(renderer);
    rendererChosen_ = true;
}

void UiSystem::PollInput() {
    input_ = {};
    if (source_) source_(input_);
    // No canvas, no UI to point at: the event system is made only once there is one.
    if (!Canvas::AnyActive()) return;
    if (EventSystem* es = EventSystem::current()) es->Process(input_);
}

bool UiSystem::HasRenderer() {
    if (!rendererChosen_) {
        const RenderSystem* rs = RenderSystem::Get();
        if (!rs || !rs->glContext()) return false;  // headless so far; a renderer may still come
        rendererChosen_ = true;
        try {
            renderer_ = std::make_unique<GlUiRenderer>(rs->glslVersionLine());
        } catch (const std::exception& e) {
            Debug::LogError(std::string("UI drawing is off: ") + e.what());
        }
    }
    return renderer_ != nullptr;
}

void UiSystem::BeginGui() {
    // Clicks, hit tests and positions need the layout; meshes and draw lists only a renderer.
    if (HasRenderer()) Canvas::BuildDrawLists();
    else Canvas::ForceUpdateCanvases();
    immediate_.Begin(input_, UiScreen::size());
}

std::vector<const UiDrawList*> UiSystem::DrawLists() const {
    std::vector<const UiDrawList*> lists;
    for (const Canvas* c : Canvas::ActiveCanvases()) lists.push_back(&c->drawList());
    lists.push_back(&immediate_.drawList());
    return lists;
}

void UiSystem::EndGui() {
    immediate_.End();
    if (HasRenderer()) renderer_->Draw(DrawLists(), UiScreen::size());
}

}  // namespace Engine
