// Six-car derby matches of the real game on the baked bundles, headless on the virtual clock, the
// derby driver in every car (the player's too), each looked at for the first 30 s after the
// release. Per seed and arena it reports
//   idle:   a bot that rammed nobody (scored nothing): where it started and ended, how long it
//           pushed at full throttle without moving, and what it was touching near the end;
//   stall:  a car that stood pushing for 5 s or more while charging a target whose centre stayed
//           between its back-off distance and 8 m beyond (nose to nose with a long car);
//   pinned: a car that stood pushing for 8 s or more against one kind of scenery, no car touching it.
// The last lines count the matches with idle bots and with stalls, and the seconds per match that
// cars stood pushing against each kind of scenery.
//
//   build/release/bench/arenas/bench_idle_bots [SEEDS]     seeds 1..SEEDS (default 10), all arenas
//   SDL_VIDEODRIVER=offscreen build/release/bench/arenas/bench_idle_bots --shots DIR
//       instead draws every arena from above at the release of seed 1's match, into DIR/<arena>.png
//
// A match's cars follow from its seed: Random::InitState(seed) right before it starts, the
// player's car (seed * 6 + arena) % 13.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/GameStart.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/devtools/Screenshots.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "game/match/GameInit.h"
#include "game/match/MatchContent.h"
#include "game/match/MatchStart.h"
#include "game/match/PlayersPool.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace {

using namespace Quarlow::Projects::Ironhowl;
using Engine::Vector3;
using Controller = Vehicle::VeltraCarControllerV2;

constexpr int kCars = 13, kArenas = 6;
constexpr double kDerbySeconds = 30.0;
// The hit timer wrecks a car that touched nobody for 30 s: idle cars are looked at just before.
constexpr double kLookAhead = 0.5;
// Pushing this long against a car it cannot get near enough to back off from, or against scenery.
constexpr double kStallSeconds = 5.0, kPinnedSeconds = 8.0;

bool Pushing(const Engine::GameObject& car, const Controller& controller) {
    const auto* body = car.GetComponent<Engine::Rigidbody>();
    return body && std::abs(controller.motorInput) > 0.9f && body->velocity().magnitude() < 0.5f;
}

// What one car did in the derby's first seconds.
struct Track {
    Engine::Ref<Engine::GameObject> car;
    std::string carName;
    Vector3 start, last;
    double travelled = 0.0;
    double pushingStill = 0.0;  // seconds at full throttle, forwards or back, while barely moving
    std::map<std::string, double> pinned;  // the same, against scenery alone: by kind (Walls, Obstacle...)
    double stall = 0.0, longestStall = 0.0;
    std::string stalledOn;  // the car it pushed longest, and how far its centre was
    std::string ending;     // what it was touching near the end, when idle
};

std::string CarName(const Engine::GameObject& car) {
    const PlayerInfo* info = car.GetComponent<PlayerInfo>();
    const auto vehicle = info ? Match::MatchContent::Car(info->data.player->id) : std::nullopt;
    return vehicle ? vehicle->name : car.name();
}

// The arena's top-level objects within a few centimetres of the car's body box, the ground left
// out; "car" for any other car.
std::set<std::string> Touching(const Engine::GameObject& car) {
    std::set<std::string> names;
    const Engine::Transform* hull = car.transform()->Find("Collider");
    const auto* box = hull ? hull->gameObject()->GetComponent<Engine::BoxCollider>() : nullptr;
    if (!box) return names;
    // A row of balls as wide as the body along its length.
    const float radius = box->size().x / 2 + 0.05f, half = std::max(box->size().z / 2 - radius, 0.0f);
    for (float z = -half;; z = std::min(z + radius, half)) {
        const Vector3 at = hull->TransformPoint(box->center() + Vector3(0, 0, z));
        for (Engine::Collider* c : Engine::Physics::OverlapSphere(at, radius)) {
            if (const Engine::Rigidbody* body = c->attachedRigidbody()) {
                if (body->transform()->root() != car.transform()) names.insert("car");
                continue;
            }
            Engine::Transform* t = c->transform();
            while (t->parent() && t->parent()->parent()) t = t->parent();
            if (t->gameObject()->name() != "Ground") names.insert(t->gameObject()->name());
        }
        if (z >= half) break;
    }
    return names;
}

std::string Listed(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text.empty() ? "nothing" : text;
}

std::string Ending(const Match::GameInit& game, const Track& track) {
    const Engine::GameObject* car = track.car.Get();
    if (!car || car->CompareTag("Destroyed")) return "wrecked";
    float nearest = 1e9f;
    for (const auto& other : game.targets)
        if (other && other.Get() != car)
            nearest = std::min(nearest, Vector3::Distance(other->transform()->position(), car->transform()->position()));
    const auto* controller = car->GetComponent<Controller>();
    char text[64];
    std::snprintf(text, sizeof text, "; nearest car %.1f m, ", nearest);
    return "touching " + Listed(Touching(*car)) + text + (controller && controller->ModeAlienation ? "backing off" : "charging");
}

void Follow(Track& track) {
    const Engine::GameObject* car = track.car.Get();
    const auto* controller = car ? car->GetComponent<Controller>() : nullptr;
    if (!controller || car->CompareTag("Destroyed")) return;
    const Vector3 at = car->transform()->position();
    const double dt = Engine::Time::deltaTime();
    track.travelled += Vector3::Distance(at, track.last);
    track.last = at;
    const bool pushing = Pushing(*car, *controller);
    if (pushing) track.pushingStill += dt;
    // Pinned by scenery alone: no other car pressing it there.
    if (const std::set<std::string> touching = pushing ? Touching(*car) : std::set<std::string>{}; !touching.count("car"))
        for (const std::string& name : touching) track.pinned[name.substr(0, name.find('_'))] += dt;
    const Engine::GameObject* target = controller->Target.Get();
    const float gap = target ? Vector3::Distance(target->transform()->position(), at) : 0.0f;
    const bool stalled = pushing && target && !controller->ModeAlienation && gap > controller->MaxDistance &&
                         gap < controller->MaxDistance + 8.0f;
    track.stall = stalled ? track.stall + dt : 0.0;
    if (track.stall > track.longestStall) {
        track.longestStall = track.stall;
        char text[96];
        std::snprintf(text, sizeof text, "%s at %.1f m", CarName(*target).c_str(), gap);
        track.stalledOn = text;
    }
}

struct MatchReport {
    int idle = 0, stalled = 0;
    std::map<std::string, double> pinned;
};

class DerbyRuns {
public:
    explicit DerbyRuns(const std::filesystem::path& shots)
        : shots_(shots), dataDir_(std::filesystem::temp_directory_path() / ("bench-idle-bots-" + std::to_string(::getpid()))) {
        Engine::Debug::SetConsoleOutput(false);
        std::filesystem::remove_all(dataDir_);
        Engine::ApplicationInfo info;
        info.persistentDataPath = dataDir_;
        info.streamingAssetsPath = IRONHOWL_BAKED_CONTENT_DIR;
        info.headless = true;
        Engine::Application::Configure(info);
        Engine::Prefs::Open(dataDir_);
        App::GameRuntimeOptions options;
        if (!shots.empty()) options.render = {.backend = Engine::RenderBackendKind::OpenGL, .width = 1000, .height = 1000, .vsync = false};
        game_ = std::make_unique<App::GameRuntime>(input_, nullptr, options);
        if (!App::PrepareGame()) throw std::runtime_error("no first scene in " IRONHOWL_BAKED_CONTENT_DIR);
        App::LoadFirstScene();
        Match::GameInit::playerAutopilot = true;
    }
    ~DerbyRuns() {
        App::ReleaseContent();
        game_.reset();
        Engine::Prefs::Close();
        std::filesystem::remove_all(dataDir_);
    }

    MatchReport Play(int seed, int arena) {
        Match::GameInit* game = Release(seed, arena);
        if (!game) return Fail(seed, arena, "no match was released");
        if (!shots_.empty()) {
            TopView(*game, shots_ / (Match::MatchContent::Arena(arena)->fileName + ".png"));
            return {};
        }
        std::map<int, Track> tracks;  // by seat
        for (const auto& car : game->targets)
            if (const PlayerInfo* info = car ? car->GetComponent<PlayerInfo>() : nullptr) {
                const Vector3 at = car->transform()->position();
                tracks[info->data.player->networkID] = {car.Get(), CarName(*car), at, at};
            }
        const double releasedAt = Engine::Time::time();
        bool looked = false;
        while (Engine::Time::time() - releasedAt < kDerbySeconds && !Engine::Application::IsQuitRequested()) {
            game_->runtime().RunFrame();
            for (auto& [seat, track] : tracks) Follow(track);
            if (!looked && Engine::Time::time() - releasedAt > kDerbySeconds - kLookAhead) {
                looked = true;
                for (auto& [seat, track] : tracks) track.ending = Ending(*game, track);
            }
        }
        const Match::PlayersPool* pool = Match::PlayersPool::instance();
        game = Match::GameInit::instance();
        if (!pool || !game) return Fail(seed, arena, "the match was gone before its end");

        MatchReport report;
        for (const PlayerData& data : pool->players) {
            const auto found = tracks.find(data.player->networkID);
            if (found == tracks.end()) continue;
            const Track& t = found->second;
            if (data.player != game->playerData.player && data.player->scores == 0) {
                ++report.idle;
                std::printf("  idle:  seed %2d arena %d seat %d %-15s from (%6.1f %6.1f) to (%6.1f %6.1f), %5.1f m driven, %4.1f s pushing still; %s\n",
                            seed, arena, data.player->networkID, t.carName.c_str(), t.start.x, t.start.z, t.last.x, t.last.z,
                            t.travelled, t.pushingStill, t.ending.c_str());
            }
            for (const auto& [kind, seconds] : t.pinned) {
                report.pinned[kind] += seconds;
                if (seconds >= kPinnedSeconds)
                    std::printf("  pinned: seed %2d arena %d seat %d %-15s %.1f s against %s\n", seed, arena, data.player->networkID,
                                t.carName.c_str(), seconds, kind.c_str());
            }
            if (t.longestStall >= kStallSeconds) {
                ++report.stalled;
                std::printf("  stall: seed %2d arena %d seat %d %-15s pushed the %s for %.1f s\n", seed, arena, data.player->networkID,
                            t.carName.c_str(), t.stalledOn.c_str(), t.longestStall);
            }
        }
        return report;
    }

private:
    // Starts the match and runs it to the release; null when it does not get there.
    Match::GameInit* Release(int seed, int arena) {
        if (!Until([] { return Match::MatchStart::Ready(); })) return nullptr;
        // The last match's scene lives on until the new one has loaded.
        const Engine::Ref<Match::GameInit> previous(Match::GameInit::instance());
        Engine::Random::InitState(static_cast<std::uint32_t>(seed));
        if (const std::string error = Match::MatchStart::WithoutMenu((seed * kArenas + arena) % kCars, arena); !error.empty()) {
            std::printf("  seed %2d arena %d: %s\n", seed, arena, error.c_str());
            return nullptr;
        }
        Match::GameInit* game = nullptr;
        const bool released = Until([&] {
            game = Match::GameInit::instance();
            return !previous && game && !game->IsAborted() && game->IsTargetsActivated() && Match::PlayersPool::instance();
        });
        return released ? game : nullptr;
    }

    // The arena seen straight down from above its centre, the cars on their seats, the HUD hidden.
    void TopView(const Match::GameInit& game, const std::filesystem::path& png) {
        Engine::GameObject* eye = Engine::GameObject::Create("top view");
        const Vector3 centre = game.mapCenter ? game.mapCenter->transform()->position() : Vector3();
        eye->transform()->SetPosition(centre + Vector3(0, 80, 0));
        eye->transform()->SetRotation(Engine::Quaternion::Euler(90, 0, 0));  // north (+z) up
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 58;
        camera->farClipPlane = 200;
        camera->depth = 1000;  // over the match's own views
        camera->cullingMask = ~((1 << Engine::Layers::Radar) | (1 << Engine::Layers::Invisible) | (1 << Engine::Layers::UI));
        const std::vector<Engine::Canvas*> canvases = Engine::World::Get().FindObjectsOfType<Engine::Canvas>();
        for (Engine::Canvas* canvas : canvases) canvas->SetEnabled(false);
        Engine::Screenshots::Request(png);
        game_->runtime().RunFrame();
        for (Engine::Canvas* canvas : canvases) canvas->SetEnabled(true);
        Engine::Object::Destroy(eye);
    }

    static MatchReport Fail(int seed, int arena, const std::string& why) {
        std::printf("  seed %2d arena %d: %s\n", seed, arena, why.c_str());
        return {6, 0};
    }

    template <class Done>
    bool Until(Done done) {
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (done()) return true;
            if (Engine::Application::IsQuitRequested()) return false;
            game_->runtime().RunFrame();
        }
        return done();
    }

    std::filesystem::path shots_, dataDir_;
    Engine::InputSystem input_;
    std::unique_ptr<App::GameRuntime> game_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path shots;
    if (args.size() == 2 && args[0] == "--shots") {
        shots = args[1];
        args.clear();
        std::filesystem::create_directories(shots);
    }
    const int seeds = args.empty() ? (shots.empty() ? 10 : 1) : std::atoi(args[0].c_str());
    if (seeds < 1 || seeds > 1000 || args.size() > 1) {
        std::fprintf(stderr, "usage: %s [SEEDS (1..1000)] | --shots DIR\n", argv[0]);
        return 2;
    }
    DerbyRuns runs(shots);
    int matches = 0, withIdle = 0, withStall = 0;
    std::map<std::string, double> pinned;
    std::vector<int> idleByArena(kArenas, 0);
    for (int seed = 1; seed <= seeds; ++seed)
        for (int arena = 0; arena < kArenas; ++arena) {
            const MatchReport report = runs.Play(seed, arena);
            ++matches;
            withStall += report.stalled > 0;
            for (const auto& [kind, seconds] : report.pinned) pinned[kind] += seconds;
            if (report.idle > 0) ++withIdle, ++idleByArena[static_cast<size_t>(arena)];
        }
    if (!shots.empty()) return 0;
    std::printf("%d of %d matches had a bot that rammed nobody in the first %.0f s (by arena:", withIdle, matches, kDerbySeconds);
    for (int n : idleByArena) std::printf(" %d", n);
    std::printf("); %d had a car pushing another for %.0f s or more outside its back-off distance\n", withStall, kStallSeconds);
    std::printf("seconds a match that cars pushed still against scenery and no car:");
    for (const auto& [kind, seconds] : pinned) std::printf(" %s %.1f", kind.c_str(), seconds / matches);
    std::printf("\n");
    return 0;
}
