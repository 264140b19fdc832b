#pragma once
// What the combat files of the car controller share: the wreck tag, "the player's car" in the two
// senses the match uses (the set-up's player car, the camera's), the record's seat and the
// arrow and label slots of UIobjs.
#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/match/GameInit.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

inline constexpr const char* kWreckTag = "Destroyed";

// The match's own player car (GameInit.playerObject).
inline bool IsMatchPlayer(const Match::GameInit& game, const Engine::GameObject* car) {
    return game.playerObject && game.playerObject.Get() == car;
}

// The record's seat in the registry; -2 (no seat) for a car without a record.
inline int ListIdOf(const PlayerData& data) { return data.player ? data.player->listID() : -2; }

// UIobjs[index] (0: the arrow, 1: the name label), or null when the template has fewer or it is gone.
inline Engine::GameObject* UiObject(const std::vector<Engine::Ref<Engine::GameObject>>& objects, size_t index) {
    return index < objects.size() ? objects[index].Get() : nullptr;
}

// The car the chase camera treats as the player's; false without a camera.
inline bool IsCameraPlayer(const Engine::Transform* car) {
    const Cameras::VeltraCarCamera* camera = Cameras::VeltraCarCamera::instance();
    return camera && camera->playerTransform && camera->playerTransform.Get() == car;
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
