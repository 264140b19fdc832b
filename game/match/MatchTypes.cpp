#include "game/match/MatchTypes.h"

#include "engine/assets/Registry.h"
#include "game/match/AudioManager.h"

namespace Quarlow::Projects::Ironhowl::Match {

void RegisterTypes() {
    using Engine::Registry;
    Registry::Component<AudioManager>()
        .Field("startSound", &AudioManager::startSound)
        .Field("startMusic", &AudioManager::startMusic)
        .Field("sourceSound", &AudioManager::sourceSound)
        .Field("sourceMusic", &AudioManager::sourceMusic)
        .Field("clipButton", &AudioManager::clipButton)
        .Field("clipsMenu", &AudioManager::clipsMenu)
        .Field("clipsGame", &AudioManager::clipsGame);
}

}  // namespace Quarlow::Projects::Ironhowl::Match
