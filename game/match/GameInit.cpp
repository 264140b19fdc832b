// The match set-up: arena, seats, cars and records, the freeze until the countdown, the respawn,
// and the sound settings of the cars.
#include "game/match/GameInit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Scrollbar.h"
#include "game/boot/Initializer.h"
#include "game/boot/LOADING.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/config/Core.h"
#include "game/hud/UIManager.h"
#include "game/match/AudioManager.h"
#include "game/match/Game.h"
#include "game/match/MatchContent.h"
#include "game/match/PlayersPool.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"
#include "game/radar/radar.h"
#include "game/services/Common.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

constexpr int kSnowArenaId = 5;
constexpr float kAbortMessageSeconds = 4.0f;

// Without a project the answer is false, and Init then turns the light's shadows off.
bool PlatformIsIOS() {
    const Core::Classes::Project* project = Core::project();
    return project && project->isIOS();
}

void CreateRadarTarget(const InfoPlayer& record, Engine::Transform* car, bool isMainPlayer) {
    if (auto* map = Radar::radar::instance()) map->CreateTarget(record, car, isMainPlayer);
}

void DestroyRadarTarget(Engine::Transform* car) {
    if (auto* map = Radar::radar::instance()) map->DestroyTarget(car);
}

void RefreshChaseCamera() {
    if (auto* camera = Cameras::VeltraCarCamera::instance()) camera->RefreshCamera();
}

}  // namespace

void GameInit::Start() {
    // A GameInit other than the one instance() returns builds no match.
    if (instance() == this) Init();
}

void GameInit::Init() {
    if (Engine::Light* light = dirLight.Get())
        light->shadows = PlatformIsIOS() ? Engine::LightShadows::Soft : Engine::LightShadows::None;
    // The first skybox belongs to this arena; with another arena selected the scene's own sky is
    // left alone.
    if (Saves::SelectedArenaID().Get() == kSnowArenaId) {
        if (skyboxes.empty())
            Engine::Debug::LogWarning("GameInit: the scene has no sky for arena " + std::to_string(kSnowArenaId) + "; its own sky stays");
        else
            Engine::RenderSettings::SetSky(skyboxes[0]);
    }
    // OFFLAIN is 0, which is also what a "LobbyMode" that was never stored reads as, so the match
    // is built even if no mode was chosen before. Other server modes build nothing here.
    if (Game::Settings().Server() == ServerMode::OFFLAIN) ClassicOffline();
}

// The order matters: the arena supplies the start positions, these cap the number of seats, and
// the seats decide how many cars are spawned. Abort does not unwind, so aborted_ is tested after
// each step. With 6 players wanted and 4 start positions there are 4 seats: bots are meant for
// seats 0 to 2 and the player takes seat 3.
void GameInit::ClassicOffline() {
    CreateArena(Saves::SelectedArenaID().Get());
    if (aborted_) return;
    InitModeSettings();
    if (aborted_) return;
    const std::vector<MatchContent::CatalogItem> vehicles = MatchContent::Cars();
    if (vehicles.empty()) return Abort("The list of cars could not be loaded.");
    // One seat is held back for the player. The picks are indices into vehicles, not car ids, so
    // the loop looks up each id.
    const std::vector<int> picks = Utils::Common::RandomUniqueRange(numberOfPlayers - 1, static_cast<int>(vehicles.size()));
    for (size_t i = 0; i < picks.size() && !aborted_; ++i)
        CreateBot(vehicles[static_cast<size_t>(picks[i])].id, static_cast<int>(i), false, {});
    if (!aborted_) CreatePlayer(Engine::Prefs::GetInt(PrefKeys::GameCar), numberOfPlayers - 1, false, {});
    if (!aborted_) StartMatch();
}

void GameInit::CreateArena(int arenaId) {
    const auto arena = MatchContent::Arena(arenaId);
    if (!arena) return Abort("The arena " + std::to_string(arenaId) + " is not in the list of arenas.");
    const auto arenaTemplate = MatchContent::ArenaTemplate(arena->fileName);
    Engine::GameObject* root = arenaTemplate ? arenaTemplate->Instantiate() : nullptr;
    ArenaManager* manager = root ? root->GetComponent<ArenaManager>() : nullptr;
    if (!manager) {
        // An instance without an ArenaManager is removed again, so a failed load leaves no
        // half-usable arena in the scene.
        if (root) Destroy(root);
        return Abort("The arena " + arena->name + " could not be loaded.");
    }
    arenaManager = manager;
    mapCenter = manager->mapCenter;
    // Empty markers are dropped, so seats are numbered by this list and not by the arena's own:
    // with an empty entry between two markers, the second marker becomes seat 1.
    startPositions.clear();
    for (const auto& position : manager->positions)
        if (position) startPositions.push_back(position);
}

void GameInit::InitModeSettings() {
    GameSettings settings = Game::Settings();
    // A "MaxPlayers" that was never stored reads as 0. The whole preset is taken then, since the
    // timer and the lives stored beside it may be missing too, and their 0 would mean no timer and
    // unlimited lives.
    if (settings.MaxPlayers <= 0) {
        Engine::Debug::LogWarning("GameInit: \"MaxPlayers\" is " + std::to_string(settings.MaxPlayers) +
                                  "; the match takes the CLASSIC_OFFLAIN preset");
        settings = Game::PresetOf(GameMode::CLASSIC_OFFLAIN).settings;
    }
    if (startPositions.empty()) return Abort("The arena has no start positions.");
    numberOfPlayers = std::min(static_cast<int>(startPositions.size()), settings.MaxPlayers);
    // An infinite or NaN timer becomes 0, which means off, so that later arithmetic on it stays
    // finite.
    TimerSec = std::isfinite(settings.TimerHit) ? settings.TimerHit : 0.0f;
    EnableNames = false;
    EnableArrows = true;
    Lives = settings.Lives;
}

void GameInit::StartMatch() {
    if (PlayersPool* pool = PlayersPool::instance())
        for (const PlayerData& data : pool->players) data.player->IsLoaded = true;
    RefreshTargets();
    // Holds the cars until the release; DemoMatch polls the overload without an argument to notice
    // that moment.
    IsTargetsActivated(false);
    SetSoundSettings();
    if (Hud::UIManager* hud = Hud::UIManager::main()) {
        hud->StartMatch();  // its countdown releases the cars
        return;
    }
    // No HUD to count down: the cars go at once.
    IsTargetsActivated(true);
    LOADING::Hide();
}

// Creates the car at a seat and checks that it has what the match needs. A failure has already
// called Abort when the empty result comes back, so callers need to test just the car; on success
// the controller and the info are set and a Rigidbody is present.
GameInit::SpawnedCar GameInit::SpawnCar(int vehicleID, int posID) {
    if (aborted_) return {};
    const auto vehicle = MatchContent::Car(vehicleID);
    if (!vehicle) {
        Abort("The car " + std::to_string(vehicleID) + " is not in the list of cars.");
        return {};
    }
    // Besides the range, the marker itself is tested, because it may have been destroyed since the
    // arena was built.
    if (posID < 0 || posID >= static_cast<int>(startPositions.size()) || !startPositions[static_cast<size_t>(posID)]) {
        Abort("The arena has no start position " + std::to_string(posID) + ".");
        return {};
    }
    const auto carTemplate = MatchContent::CarTemplate(vehicle->name);
    const Engine::Transform* start = startPositions[static_cast<size_t>(posID)]->transform();
    Engine::GameObject* car = carTemplate ? carTemplate->Instantiate(start->position(), start->rotation()) : nullptr;
    // Each member falls back to null, so the single test below covers a missing template, a failed
    // instance and a missing component.
    SpawnedCar spawned{car, car ? car->GetComponent<Controller>() : nullptr, car ? car->GetComponent<PlayerInfo>() : nullptr};
    if (!spawned.controller || !spawned.info || !car->GetComponent<Engine::Rigidbody>()) {
        if (car) Destroy(car);
        Abort("The car " + vehicle->name + " could not be loaded.");
        return {};
    }
    // PlayerData refers to its record by pointer, so the name, ID and lives that TakeRecord writes
    // through the info reach the controller as well.
    spawned.controller->playerData = spawned.info->data;
    return spawned;
}

// Gives a spawned car its player record. A respawn continues with the record in data and ignores
// name and networkID; a first spawn fills the car's own record and adds it to the pool.
void GameInit::TakeRecord(const SpawnedCar& spawned, int posID, bool isRestart, const PlayerData& data,
                          const std::string& name, int networkID) {
    PlayersPool* pool = PlayersPool::instance();
    if (isRestart) {
        spawned.info->data.player = data.player;
        // SpawnCar gave the controller the new car's own record, so it has to be copied again
        // after the record is exchanged.
        spawned.controller->playerData = spawned.info->data;
        // The entry is overwritten, not added, so a respawn does not lengthen the pool.
        if (pool && posID >= 0 && posID < static_cast<int>(pool->players.size()))
            pool->players[static_cast<size_t>(posID)] = spawned.info->data;
        return;
    }
    InfoPlayer& record = *spawned.info->data.player;
    record.name = name;
    record.networkID = networkID;
    record.Lives = Lives;
    if (pool) pool->Add(spawned.info->data);
}

void GameInit::CreateBot(int vehicleID, int posID, bool isRestart, const PlayerData& data) {
    const SpawnedCar spawned = SpawnCar(vehicleID, posID);
    if (!spawned.car) return;
    // On a first spawn the seat number doubles as the network ID.
    TakeRecord(spawned, posID, isRestart, data, "BOT", posID);
    CreateRadarTarget(*spawned.info->data.player, spawned.car->transform(), false);
    spawned.controller->isNames = EnableNames;
    spawned.controller->isArrows = EnableArrows;
    // Appended at the end; StartMatch and Replace call RefreshTargets once their spawning is done.
    targets.emplace_back(spawned.car);
}

// Spawns the player's car much as CreateBot does a bot, but also points the player fields at it
// and connects the dashboard, the health bar and the chase camera. A respawn goes through all of
// this again, as those links would otherwise still lead to the wreck.
void GameInit::CreatePlayer(int vehicleID, int posID, bool isRestart, const PlayerData& data) {
    const SpawnedCar spawned = SpawnCar(vehicleID, posID);
    if (!spawned.car) return;
    playerObject = spawned.car;
    playerTransform = spawned.car->transform();
    playerRigid = spawned.car->GetComponent<Engine::Rigidbody>();
    playerController = spawned.controller;
    TakeRecord(spawned, posID, isRestart, data, Engine::Prefs::GetString(PrefKeys::Nickname), numberOfPlayers - 1);
    // A respawn carries its record along, so playerData is set on the first spawn alone; DemoMatch
    // passes this record to the ranking.
    if (!isRestart) playerData.player = spawned.info->data.player;
    CreateRadarTarget(*spawned.info->data.player, spawned.car->transform(), true);

    Controller& car = *spawned.controller;
    car.isNames = false;
    car.isArrows = false;
    // With the autopilot on, the DerbyMode that the template brings is kept.
    if (!playerAutopilot) car.DerbyMode = false;
    car.enableBar = true;
    car.restartDashBoard = true;
    const Hud::UIManager* hud = Hud::UIManager::main();
    const Engine::GameObject* bar = hud ? hud->healthBar.Get() : nullptr;
    // Without a HUD or its bar object the car gets a null HealthBar.
    car.HealthBar = bar ? bar->GetComponentInChildren<Engine::Scrollbar>(true) : nullptr;
    RefreshChaseCamera();
    targets.emplace_back(spawned.car);
}

void GameInit::RestartBot(Engine::Transform* t, int id, const PlayerData& data) {
    Engine::Debug::Log("Restart bot");
    Replace(t, id, data, false);
}

void GameInit::RestartPlayer(Engine::Transform* t, int id, const PlayerData& data) {
    Engine::Debug::Log("Restart player");
    Replace(t, id, data, true);
}

// Puts a new car on the wreck's seat, with the model and record taken from data. The wreck leaves
// the radar first and is destroyed last; that leaves it marked as pending, which is how a repeated
// request in the same frame is recognised.
void GameInit::Replace(Engine::Transform* wreck, int id, const PlayerData& data, bool isPlayer) {
    // A second request for the same wreck in one frame would put two cars on one seat.
    if (wreck && wreck->gameObject()->IsDestroyPending()) {
        Engine::Debug::LogWarning("GameInit: '" + wreck->gameObject()->name() + "' is replaced already");
        return;
    }
    // Tested before anything is removed, so a refused request leaves the wreck and its radar mark
    // in place. With 4 start positions, ids 0 to 3 pass.
    if (!data.player || id < 0 || id >= static_cast<int>(startPositions.size())) {
        Engine::Debug::LogWarning("GameInit: no seat " + std::to_string(id) + " to respawn a car at; the wreck stays");
        return;
    }
    DestroyRadarTarget(wreck);
    if (isPlayer) {
        CreatePlayer(data.player->id, id, true, data);
        RefreshChaseCamera();
    } else {
        CreateBot(data.player->id, id, true, data);
    }
    RefreshTargets();
    // A null wreck is allowed: the new car is then spawned without a removal.
    if (wreck) Destroy(wreck->gameObject());
}

// Removes a car and its radar mark as Replace does, but puts no new one on the seat.
void GameInit::RestartClient(Engine::Transform* t) {
    if (!t) return;
    DestroyRadarTarget(t);
    Destroy(t->gameObject());
}

void GameInit::SetSoundSettings() {
    const float volume = AudioManager::VolumeSound();
    for (const auto& controller : targetsCarController) {
        Controller* car = controller.Get();
        // A listed car may be gone by now, so its reference is tested before use.
        if (!car) continue;
        car->maxSoundVolume = volume;
        if (Engine::AudioSource* skid = car->skidSound.Get()) skid->minDistance = volume;
        if (Engine::AudioSource* engine = car->engineSound.Get()) engine->minDistance = volume;
    }
}

Engine::Ref<Engine::AudioSource> GameInit::CreateMusicTrack(const std::string& audioName, float volume,
                                                           std::shared_ptr<Engine::AudioClip> clip, bool loop, bool playNow,
                                                           bool destroyAfterFinished) {
    Engine::GameObject* holder = Engine::GameObject::Create(audioName);
    holder->transform()->SetParent(transform(), false);
    auto* source = holder->AddComponent<Engine::AudioSource>();
    source->volume = volume;
    source->loop = loop;
    source->spatialBlend = 1.0f;
    // Read before the move below, which leaves clip empty. A missing clip counts as length 0.
    const float length = clip ? clip->length() : 0.0f;
    source->clip = std::move(clip);
    if (playNow) source->Play();
    if (destroyAfterFinished) Destroy(holder, length);
    return source;
}

// The first reason wins: further calls are ignored, so one message is shown and the menu is loaded
// once. Control returns to the caller, which has to stop building by itself.
void GameInit::Abort(const std::string& reason) {
    if (aborted_) return;
    aborted_ = true;
    Engine::Debug::LogError("GameInit: " + reason + " Back to the menu.");
    StartRoutine(AbortNumerator(reason));
}

// The text comes by value because callers build it from temporaries that are gone before the
// routine's first wait ends.
Engine::Routine GameInit::AbortNumerator(std::string reason) {
    co_await Engine::NextFrame{};  // after the scene's other Start hooks, which may hide the screen
    LOADING::ShowMessage(reason + " Back to the menu...");
    LOADING::Show();
    co_await Engine::WaitRealSeconds{kAbortMessageSeconds};
    // Cleared before the menu loads, so the message does not linger on the loading screen.
    LOADING::ShowMessage("");
    if (LOADING::main()) Initializer::LoadMenu();  // without the loading screen there is no boot to go back to
}

}  // namespace Quarlow::Projects::Ironhowl::Match
