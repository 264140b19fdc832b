#include "game/match/MatchTypes.h"

#include "engine/assets/Registry.h"
#include "game/match/ArenaManager.h"
#include "game/match/AudioManager.h"
#include "game/match/PlayerInfo.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

// The match's records and the arena descriptor, as the templates carry them.
void RegisterMatchRecords() {
    using Engine::Registry;
    Registry::Struct<InfoPlayer>("InfoPlayer")
        .Field("id", &InfoPlayer::id)
        .Field("name", &InfoPlayer::name)
        .Field("scores", &InfoPlayer::scores)
        .Field("damage", &InfoPlayer::damage)
        .Field("networkID", &InfoPlayer::networkID)
        .Field("IsLoaded", &InfoPlayer::IsLoaded)
        .Field("Lives", &InfoPlayer::Lives);
    Registry::Struct<PlayerData>("PlayerData").SharedField("player", &PlayerData::player);
    Registry::Component<PlayerInfo>().Field("data", &PlayerInfo::data);
    Registry::Component<ArenaManager>()
        .Field("positions", &ArenaManager::positions)
        .Field("mapCenter", &ArenaManager::mapCenter)
        .Field("ArenaName", &ArenaManager::ArenaName);
}

}  // namespace

void RegisterTypes() {
    RegisterMatchRecords();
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
