/*
 * Finds and updates player records by seat through one linear search, GetID, on which the
 * existence check, the loaded mark and InfoPlayer::listID all rely. Add keeps the list sorted, so
 * an index holds only until the next Add.
 */
#include "game/match/PlayersPool.h"

#include <algorithm>

#include "game/match/GameInit.h"

namespace Quarlow::Projects::Ironhowl {

int InfoPlayer::listID() const {
    const Match::PlayersPool* pool = Match::PlayersPool::instance();
    return pool ? pool->GetID(networkID) : -2;
}

}  // namespace Quarlow::Projects::Ironhowl

namespace Quarlow::Projects::Ironhowl::Match {

int PlayersPool::GetID(int networkID) const {
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].player->networkID == networkID) return static_cast<int>(i);
    return -2;
}

bool PlayersPool::IsPlayerExist(int networkID) const { return GetID(networkID) >= 0; }

void PlayersPool::OnLoaded(int networkID) {
    if (const int i = GetID(networkID); i >= 0) players[static_cast<size_t>(i)].player->IsLoaded = true;
}

// The count must equal the expected number exactly, so a surplus of loaded records also gives
// false, as does a missing GameInit.
bool PlayersPool::IsAllLoaded() const {
    const GameInit* game = GameInit::instance();
    const auto loaded = std::count_if(players.begin(), players.end(), [](const PlayerData& d) { return d.player->IsLoaded; });
    return game && loaded == game->numberOfPlayers;
}

void PlayersPool::Add(PlayerData data) {
    players.push_back(std::move(data));
    // Stable, so records with equal seats keep their order of arrival. Adding seat 2 to seats 1
    // and 3 moves seat 3 from index 1 to 2.
    std::stable_sort(players.begin(), players.end(),
                     [](const PlayerData& a, const PlayerData& b) { return a.player->networkID < b.player->networkID; });
}

}  // namespace Quarlow::Projects::Ironhowl::Match
