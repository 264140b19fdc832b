// Whole six-car demo matches of the real game, headless on the virtual clock: booted once, then
// one match after another through the game scene (as the results' restart does), the derby
// driver in every car, each match played until one car is left. Reports how many seconds of
// match time run per wall-clock second (from the release to the end), the time a match takes to
// load, and the process's memory: its peak, and its growth from the first match to the last.
//
//   taskset -c 2 build/release/bench/match/bench_match --benchmark_filter=BM_DemoMatch$
//   bench/match/demo_matches_in_a_row.sh      # 200 matches in one process, once
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameStart.h"
#include "bench/support/HeadlessGame.h"
#include "engine/core/Random.h"
#include "engine/runtime/Application.h"
#include "game/match/DemoMatch.h"
#include "game/match/MatchStart.h"

namespace {

using namespace Quarlow::Projects::Ironhowl;
using Clock = std::chrono::steady_clock;

constexpr int kCars = 13, kArenas = 6;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double ResidentMB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct MatchFigures {
    int status = -1;
    std::string why;
    double matchSeconds = 0.0;  // game clock, release to end
    double wallSeconds = 0.0;   // the same span on the wall clock
    double loadSeconds = 0.0;   // wall clock from the request to the release
};

// The game with its demo match installed.
class DemoGame {
public:
    DemoGame() : game_("match") {
        App::LoadFirstScene();
        Engine::Random::InitState(0);
        demo_ = Match::DemoMatch::Install({0, 0});
        demo_->onEnd = [this](int status, const std::string& why) {
            current_.status = status;
            current_.why = why;
            current_.matchSeconds = demo_->MatchSeconds();
        };
        first_ = true;
    }
    // The match with this number: its car, arena and random draws follow from it.
    MatchFigures Play(int number) {
        current_ = {};
        const Clock::time_point requested = Clock::now();
        if (!first_) {
            Until([] { return Match::MatchStart::Ready(); });
            Engine::Random::InitState(static_cast<std::uint32_t>(number));
            const std::string error = Match::MatchStart::WithoutMenu(number % kCars, number % kArenas);
            if (!error.empty()) return {1, error};
        }
        first_ = false;
        Until([this] { return demo_->MatchSeconds() > 0.0 || current_.status >= 0; });
        current_.loadSeconds = Since(requested);
        const Clock::time_point released = Clock::now();
        Until([this] { return current_.status >= 0; });
        current_.wallSeconds = Since(released);
        return current_;
    }

private:
    template <class Done>
    void Until(Done done) {
        game_.Until(done);
    }

    Bench::HeadlessGame game_;
    Match::DemoMatch* demo_ = nullptr;
    MatchFigures current_;
    bool first_ = true;
};

void Report(benchmark::State& state, double matchSeconds, double wallSeconds, double loadSeconds, int matches) {
    state.counters["simSecondsPerWallSecond"] = matchSeconds / wallSeconds;
    state.counters["matchSeconds"] = matchSeconds / matches;
    state.counters["loadWallSeconds"] = loadSeconds / matches;
    state.counters["peakMB"] = PeakMB();
}

void BM_DemoMatch(benchmark::State& state) {
    DemoGame game;
    double matchSeconds = 0.0, wallSeconds = 0.0, loadSeconds = 0.0;
    int matches = 0, failed = 0;
    for (auto _ : state) {
        const MatchFigures match = game.Play(matches++);
        failed += match.status != 0;
        matchSeconds += match.matchSeconds;
        wallSeconds += match.wallSeconds;
        loadSeconds += match.loadSeconds;
    }
    Report(state, matchSeconds, wallSeconds, loadSeconds, matches);
    state.counters["failed"] = failed;
}
BENCHMARK(BM_DemoMatch)->Iterations(12)->Unit(benchmark::kSecond);

// Also a line per match on standard error, so a crash shows which match it was.
void BM_DemoMatchesInARow(benchmark::State& state) {
    DemoGame game;
    double matchSeconds = 0.0, wallSeconds = 0.0, loadSeconds = 0.0, slowestWall = 0.0, slowestMatch = 0.0;
    double residentAfterFirst = 0.0;
    int matches = 0, failed = 0;
    for (auto _ : state) {
        const MatchFigures match = game.Play(matches);
        const double resident = ResidentMB();
        if (matches == 0) residentAfterFirst = resident;
        std::fprintf(stderr, "match %3d: car %2d arena %d: status %d, %6.1f s of match in %5.2f s (load %.2f s), %6.1f MB: %s\n",
                     matches, matches % kCars, matches % kArenas, match.status, match.matchSeconds, match.wallSeconds,
                     match.loadSeconds, resident, match.why.c_str());
        ++matches;
        failed += match.status != 0;
        matchSeconds += match.matchSeconds;
        wallSeconds += match.wallSeconds;
        loadSeconds += match.loadSeconds;
        if (match.wallSeconds > slowestWall) {
            slowestWall = match.wallSeconds;
            slowestMatch = match.matchSeconds;
        }
    }
    Report(state, matchSeconds, wallSeconds, loadSeconds, matches);
    state.counters["failed"] = failed;
    state.counters["slowestWallSeconds"] = slowestWall;
    state.counters["slowestMatchSeconds"] = slowestMatch;
    state.counters["residentGrowthMB"] = ResidentMB() - residentAfterFirst;
}
BENCHMARK(BM_DemoMatchesInARow)->Iterations(200)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
