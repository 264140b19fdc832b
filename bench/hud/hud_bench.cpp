// Per-frame cost of the match's HUD, chase camera and radar in a six-car match of the real game,
// headless: the derby driver in every car, unlimited lives so the fight never ends. Between two
// timed steps one whole game frame runs untimed, so every step sees a moving match.
//   hud:      the hit timer, the pop-ups' fade and the layout and draw lists of every canvas (the
//             HUD, with a new score pop-up every half second)
//   cameras:  the chase camera's late step and the view switcher's steps
//   radar:    the radar's step (its view, arrows and rim arrows)
//   frame:    a whole game frame, for scale
//
//   taskset -c 2 build/release/bench/hud/bench_hud
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/GameStart.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/cameras/VeltraCamManager.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/match/MatchStart.h"
#include "game/menu/PrefKeys.h"
#include "game/radar/radar.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace {

using namespace Quarlow::Projects::Ironhowl;

constexpr int kPopupEvery = 30;  // frames

// The game in a running six-car match.
class MatchGame {
public:
    MatchGame() : game_("hud") {
        Engine::Random::InitState(1);
        Match::GameInit::playerAutopilot = true;
        App::LoadFirstScene();
        game_.Until([] { return Match::MatchStart::Ready(); });
        if (const std::string error = Match::MatchStart::WithoutMenu(0, 0); !error.empty()) throw std::runtime_error(error);
        Engine::Prefs::SetInt(PrefKeys::Lives, 0);  // every wreck comes back: the fight goes on
        game_.Until([] {
            const Match::GameInit* game = Match::GameInit::instance();
            return game && game->IsTargetsActivated() && Hud::UIManager::main();
        });
        for (int i = 0; i < 120; ++i) Frame();  // into the fight
    }
    ~MatchGame() { Match::GameInit::playerAutopilot = false; }

    void Frame() { game_.Frame(); }

private:
    Bench::HeadlessGame game_;
};

MatchGame& Game() {
    static MatchGame game;
    return game;
}

// Times step once per iteration, with a whole untimed game frame before it.
template <class Step>
void EveryFrame(benchmark::State& state, Step step) {
    MatchGame& game = Game();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Frame();
        state.ResumeTiming();
        step(++frame);
    }
    const Match::GameInit* match = Match::GameInit::instance();
    state.counters["cars"] = match ? match->PlayersAlive() : 0;
}

void BM_HudFrame(benchmark::State& state) {
    EveryFrame(state, [](int frame) {
        Hud::UIManager* hud = Hud::UIManager::main();
        const Cameras::VeltraCarCamera* camera = Cameras::VeltraCarCamera::instance();
        if (hud && camera) hud->DefineCurCarTimer(camera->playerController.Get());
        if (hud && frame % kPopupEvery == 0) hud->ScoresAnimation("", frame % 250, 2.0f);
        Engine::Canvas::BuildDrawLists();
    });
}
BENCHMARK(BM_HudFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_CamerasFrame(benchmark::State& state) {
    EveryFrame(state, [](int) {
        if (Cameras::VeltraCamManager* modes = Cameras::VeltraCamManager::instance()) {
            modes->Update();
            modes->LateUpdate();
        }
        if (Cameras::VeltraCarCamera* camera = Cameras::VeltraCarCamera::instance()) camera->LateUpdate();
    });
}
BENCHMARK(BM_CamerasFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RadarFrame(benchmark::State& state) {
    EveryFrame(state, [](int) {
        if (Radar::radar* map = Radar::radar::instance()) map->Update();
    });
}
BENCHMARK(BM_RadarFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    MatchGame& game = Game();
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_WholeFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
