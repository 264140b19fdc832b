// Per-frame UI cost of the busiest panel (every widget kind, a list showing 50 rows): the layout
// pass and the draw-list build that UiSystem runs each frame, headless.
//   idle:      nothing changed since the last frame (the common case)
//   animated:  the HUD moves: a counter text, a bar, the slider, the list scrolls by a row
//   resized:   the screen changed size, so everything is laid out and every mesh rebuilt
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"
#include "tests/engine/ui/WidgetShowcase.h"

using namespace Engine;

namespace {

// 50 rows (14 units and 6 of spacing each) in view at once.
constexpr int kRows = 50;
constexpr float kRowHeight = 14.0f;

struct Scene {
    Runtime runtime{RuntimeOptions{true, 1.0 / 60.0}};
    std::unique_ptr<Testing::Showcase> panel;
    Scene() {
        UiScreen::SetSize(Vector2{1920, 1080});
        panel = Testing::BuildShowcase(kRows, kRowHeight, kRows * (kRowHeight + 6));
        Canvas::BuildDrawLists();  // first frame: meshes built, glyphs rasterized
    }
    ~Scene() { UiScreen::SetSize(std::nullopt); }
    void Count(benchmark::State& state) const {
        const UiDrawList& list = panel->canvas->GetComponent<Canvas>()->drawList();
        state.counters["quads"] = static_cast<double>(list.quadCount());
        state.counters["draw_calls"] = static_cast<double>(list.commands().size());
        state.counters["graphics"] = static_cast<double>(panel->canvas->GetComponent<Canvas>()->elements().size());
    }
};

void BM_PanelIdle(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) Canvas::BuildDrawLists();
    scene.Count(state);
}
BENCHMARK(BM_PanelIdle)->Unit(benchmark::kMicrosecond);

void BM_PanelAnimated(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        scene.panel->title->text = "Score " + std::to_string(frame % 1000);
        scene.panel->health->fillAmount = static_cast<float>(frame % 100) / 100.0f;
        scene.panel->music->SetValue(static_cast<float>(frame % 50) / 50.0f);
        scene.panel->list->SetScrollPosition(static_cast<float>(frame % 2) * (kRowHeight + 6));
        Canvas::BuildDrawLists();
    }
    scene.Count(state);
}
BENCHMARK(BM_PanelAnimated)->Unit(benchmark::kMicrosecond);

void BM_PanelResized(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        UiScreen::SetSize(++frame % 2 ? Vector2{1920, 1080} : Vector2{1280, 720});
        Canvas::BuildDrawLists();
    }
    scene.Count(state);
}
BENCHMARK(BM_PanelResized)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
