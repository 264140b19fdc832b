#pragma once
// The standings of a match: every registered player ranked by score, highest first. Equal
// scores keep the registry's seat order, so the player (the last seat) comes after the bots.
#include <string>
#include <vector>

#include "game/match/PlayerInfo.h"

namespace Quarlow::Projects::Ironhowl::Match::MatchResults {

struct Standing {
    int rank = 0;  // from 1
    InfoPlayer record;
    bool isPlayer = false;
};

// players in seat order (PlayersPool::players); the row of the player's record is marked.
std::vector<Standing> Rank(const std::vector<PlayerData>& players, const InfoPlayer* player);

// One line a player under a header: rank, name, car (by catalog id, through carName), scores
// and damage.
std::string Table(const std::vector<Standing>& standings, std::string (*carName)(int vehicleId));

}  // namespace Quarlow::Projects::Ironhowl::Match::MatchResults
