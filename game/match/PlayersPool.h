#pragma once
// The match's registry of player records, ordered by seat (networkID) at all times.
#include <vector>

#include "engine/assets/Registry.h"
#include "game/match/PlayerInfo.h"
#include "game/match/MatchSingleton.h"

namespace Quarlow::Projects::Ironhowl::Match {

class PlayersPool final : public MatchSingleton<PlayersPool> {
public:
    IRONHOWL_COMPONENT(PlayersPool)

    std::vector<PlayerData> players;

    int GetID(int networkID) const;  // -2 when no record has that seat
    bool IsPlayerExist(int networkID) const;
    void OnLoaded(int networkID);
    bool IsAllLoaded() const;
    void Add(PlayerData data);
};

}  // namespace Quarlow::Projects::Ironhowl::Match
