// The live-car lists of the match: every car tagged "Player", ordered by seat, with its rigid body
// and controller in parallel lists. The lists filter themselves (they never search the scene), so
// a wreck, once re-tagged, leaves for good at the next refresh.
#include <algorithm>

#include "engine/core/Random.h"
#include "game/match/GameInit.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

using Objects = std::vector<Engine::Ref<Engine::GameObject>>;

int SeatOf(Engine::GameObject& car) {
    const PlayerInfo* info = car.GetComponent<PlayerInfo>();
    return info ? info->data.player->networkID : 0;
}

}  // namespace

void GameInit::RefreshTargets() {
    targets = GetTargets("Player");
    targetsRigidbody = GetRigidbody(targets);
    targetsCarController = GetCarController(targets);
}

Objects GameInit::GetTargets(const char* tag) const {
    Objects found;
    for (const auto& target : targets) {
        Engine::GameObject* car = target.Get();
        // Destroyed cars and cars missing a part the parallel lists need drop out here.
        if (!car || car->IsDestroyPending() || !car->GetComponent<PlayerInfo>() || !car->GetComponent<Engine::Rigidbody>() ||
            !car->GetComponent<Controller>())
            continue;
        if (!tag || car->CompareTag(tag)) found.push_back(target);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return SeatOf(*a) < SeatOf(*b); });
    return found;
}

std::vector<Engine::Ref<Engine::Rigidbody>> GameInit::GetRigidbody(const Objects& objects) const {
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    for (const auto& object : objects)
        if (object)
            if (auto* body = object->GetComponent<Engine::Rigidbody>()) bodies.emplace_back(body);
    return bodies;
}

std::vector<Engine::Ref<GameInit::Controller>> GameInit::GetCarController(const Objects& objects) const {
    std::vector<Engine::Ref<Controller>> controllers;
    for (const auto& object : objects)
        if (object)
            if (auto* controller = object->GetComponent<Controller>()) controllers.emplace_back(controller);
    return controllers;
}

Engine::GameObject* GameInit::GetRandomTarget(const Engine::GameObject* excludedPlayer) const {
    std::vector<Engine::GameObject*> others;
    for (const auto& target : targets)
        if (target && target.Get() != excludedPlayer) others.push_back(target.Get());
    if (others.empty()) return nullptr;
    return others[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(others.size())))];
}

void GameInit::IsTargetsActivated(bool value) {
    targetsActivated_ = value;
    for (const auto& body : targetsRigidbody)
        if (body) body->SetIsKinematic(!value);
}

}  // namespace Quarlow::Projects::Ironhowl::Match
