/*
 * Turns the registered players' records into ranked rows, and the rows into a fixed-width text
 * table. Rank copies each record, so the standings stay as they were when scores change later.
 */
#include "game/match/MatchResults.h"

#include <algorithm>
#include <cstdio>

namespace Quarlow::Projects::Ironhowl::Match::MatchResults {

std::vector<Standing> Rank(const std::vector<PlayerData>& players, const InfoPlayer* player) {
    std::vector<Standing> standings;
    for (const PlayerData& data : players)
        if (data.player) standings.push_back({0, *data.player, data.player.get() == player});
    // The sort must be stable to keep seat order among equals: scores 50, 80, 50 from seats 0, 1,
    // 2 come out as seats 1, 0, 2, with ranks 1, 2, 3. Equal scores do not share a rank.
    std::stable_sort(standings.begin(), standings.end(),
                     [](const Standing& a, const Standing& b) { return a.record.scores > b.record.scores; });
    for (size_t i = 0; i < standings.size(); ++i) standings[i].rank = static_cast<int>(i) + 1;
    return standings;
}

std::string Table(const std::vector<Standing>& standings, std::string (*carName)(int vehicleId)) {
    std::string table;
    char line[160];
    std::snprintf(line, sizeof line, "%4s  %-16s %-16s %8s %8s\n", "rank", "name", "car", "scores", "damage");
    table += line;
    for (const Standing& s : standings) {
        // A player without a name still gets a visible label.
        const std::string name = !s.isPlayer ? s.record.name : s.record.name.empty() ? "(you)" : s.record.name + " (you)";
        std::snprintf(line, sizeof line, "%4d  %-16s %-16s %8d %8d\n", s.rank, name.c_str(), carName(s.record.id).c_str(),
                      s.record.scores, s.record.damage);
        table += line;
    }
    return table;
}

}  // namespace Quarlow::Projects::Ironhowl::Match::MatchResults
