/*
 * Describes the match's records and components to the engine's registry, pairing each listed
 * member with a text name. RegisterTypes is the way in: it runs the helper for the records and the
 * arena, then the one for the scene's match set-up and results rows, and registers the audio
 * component itself. These calls only describe types; no player or arena is created or read.
 */
#include "game/match/MatchTypes.h"

#include "engine/assets/Registry.h"
#include "game/match/ArenaManager.h"
#include "game/match/AudioManager.h"
#include "game/match/GameInit.h"
#include "game/match/PlayerInfo.h"
#include "game/match/PlayersPool.h"
#include "game/match/RankPosition.h"

namespace Quarlow::Projects::Ironhowl::Match {

namespace {

// The match's records and the arena descriptor, as the templates carry them.
void RegisterMatchRecords() {
    using Engine::Registry;
    // The text names are literals, separate from the members: renaming a member leaves its field
    // name as it was, while changing a literal breaks the match with content written under the old
    // one.
    Registry::Struct<InfoPlayer>("InfoPlayer")
        .Field("id", &InfoPlayer::id)
        .Field("name", &InfoPlayer::name)
        .Field("scores", &InfoPlayer::scores)
        .Field("damage", &InfoPlayer::damage)
        .Field("networkID", &InfoPlayer::networkID)
        .Field("IsLoaded", &InfoPlayer::IsLoaded)
        .Field("Lives", &InfoPlayer::Lives);
    // player is a shared_ptr, hence SharedField where the plain members use Field.
    Registry::Struct<PlayerData>("PlayerData").SharedField("player", &PlayerData::player);
    Registry::Component<PlayerInfo>().Field("data", &PlayerInfo::data);
    Registry::Component<ArenaManager>()
        .Field("positions", &ArenaManager::positions)
        .Field("mapCenter", &ArenaManager::mapCenter)
        .Field("ArenaName", &ArenaManager::ArenaName);
}

// The scene's match set-up and registry, and the rows of the results table.
void RegisterMatchComponents() {
    using Engine::Registry;
    Registry::Component<GameInit>()
        .Field("skyboxes", &GameInit::skyboxes)
        .Field("dirLight", &GameInit::dirLight)
        .Field("EnableNames", &GameInit::EnableNames)
        .Field("EnableArrows", &GameInit::EnableArrows);
    // No fields are listed: the players list is filled at run time through Add.
    Registry::Component<PlayersPool>();
    Registry::Component<RankPosition>()
        .Field("textRank", &RankPosition::textRank)
        .Field("textName", &RankPosition::textName)
        .Field("textDestructions", &RankPosition::textDestructions)
        .Field("textScores", &RankPosition::textScores);
}

}  // namespace

void RegisterTypes() {
    RegisterMatchRecords();
    RegisterMatchComponents();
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
