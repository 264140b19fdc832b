#pragma once
// The match set-up of the "Game" scene: spawns the chosen arena and one car per seat from the
// content bundles, registers the player records, keeps the list of live cars ("targets") that
// the computer drivers hunt and the cameras follow, holds every car frozen until the countdown
// releases them, and respawns a wrecked car at its own seat when its controller asks.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/match/ArenaManager.h"
#include "game/match/MatchSingleton.h"
#include "game/match/PlayerInfo.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {
class VeltraCarControllerV2;
}

namespace Quarlow::Projects::Ironhowl::Match {

class GameInit final : public MatchSingleton<GameInit> {
public:
    IRONHOWL_COMPONENT(GameInit)
    using Controller = Vehicle::VeltraCarControllerV2;

    int numberOfPlayers = 0;
    float TimerSec = 0.0f;
    std::vector<Engine::Sky> skyboxes;
    Engine::Ref<Engine::Light> dirLight;
    Engine::Ref<Engine::GameObject> mapCenter;
    std::vector<Engine::Ref<Engine::GameObject>> startPositions;
    bool EnableNames = false;
    bool EnableArrows = true;
    Engine::Ref<Engine::GameObject> playerObject;
    Engine::Ref<ArenaManager> arenaManager;
    Engine::Ref<Engine::Transform> playerTransform;
    Engine::Ref<Engine::Rigidbody> playerRigid;
    PlayerData playerData;
    Engine::Ref<Controller> playerController;
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    std::vector<Engine::Ref<Engine::Rigidbody>> targetsRigidbody;
    std::vector<Engine::Ref<Controller>> targetsCarController;
    int Lives = 0;

    // The demo: the player's car keeps the derby driver of its template instead of the player's
    // inputs.
    static inline bool playerAutopilot = false;

    void Start() override;

    void Init();
    void ClassicOffline();
    void CreateArena(int arenaId);
    void InitModeSettings();
    void StartMatch();
    void CreateBot(int vehicleID, int posID, bool isRestart, const PlayerData& data);
    void CreatePlayer(int vehicleID, int posID, bool isRestart, const PlayerData& data);
    void RestartBot(Engine::Transform* t, int id, const PlayerData& data);
    void RestartPlayer(Engine::Transform* t, int id, const PlayerData& data);
    void RestartClient(Engine::Transform* t);
    void RefreshTargets();
    std::vector<Engine::Ref<Engine::GameObject>> GetTargets(const char* tag) const;  // null tag: all
    std::vector<Engine::Ref<Engine::Rigidbody>> GetRigidbody(const std::vector<Engine::Ref<Engine::GameObject>>& objects) const;
    std::vector<Engine::Ref<Controller>> GetCarController(const std::vector<Engine::Ref<Engine::GameObject>>& objects) const;
    // A uniformly random target other than excludedPlayer; null when there is none.
    Engine::GameObject* GetRandomTarget(const Engine::GameObject* excludedPlayer) const;
    bool IsTargetsActivated() const { return targetsActivated_; }
    void IsTargetsActivated(bool value);
    int PlayersAlive() const { return static_cast<int>(targets.size()); }
    // The match could not be built and the menu is loading.
    bool IsAborted() const { return aborted_; }
    void SetSoundSettings();
    Engine::Ref<Engine::AudioSource> CreateMusicTrack(const std::string& audioName, float volume,
                                                      std::shared_ptr<Engine::AudioClip> clip, bool loop, bool playNow,
                                                      bool destroyAfterFinished);

private:
    struct SpawnedCar {
        Engine::GameObject* car = nullptr;
        Controller* controller = nullptr;
        PlayerInfo* info = nullptr;
    };
    // The vehicle's template spawned at start position posID with its controller's playerData
    // set; an empty result after Abort when it cannot be.
    SpawnedCar SpawnCar(int vehicleID, int posID);
    // A fresh record for the seat, or on a restart the wrecked car's record at its registry entry.
    void TakeRecord(const SpawnedCar& spawned, int posID, bool isRestart, const PlayerData& data, const std::string& name,
                    int networkID);
    // The match cannot be built: the reason shows on the loading screen, then the menu loads.
    void Abort(const std::string& reason);
    // The respawn of both kinds: the wrecked car's successor at seat id, then the wreck goes.
    void Replace(Engine::Transform* wreck, int id, const PlayerData& data, bool isPlayer);
    Engine::Routine AbortNumerator(std::string reason);

    bool targetsActivated_ = false;
    bool aborted_ = false;
};

}  // namespace Quarlow::Projects::Ironhowl::Match
