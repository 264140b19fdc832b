// The demo's standings: by score, highest first; equal scores keep the seat order, which puts the
// player (the last seat) after the bots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/match/MatchResults.h"

namespace Quarlow::Projects::Ironhowl::Match::MatchResults {
namespace {

// Ranks small hand-made lists of records with Rank and checks the order, the ranks and the player
// flag, then passes a ranking to Table and matches the printed text. Record makes one seat's
// record, and Seats turns a ranking back into seat numbers, so that an expected order can be
// written as a plain list.
PlayerData Record(int seat, int scores, const char* name = "BOT") {
    PlayerData data;
    data.player->networkID = seat;
    data.player->scores = scores;
    data.player->name = name;
    return data;
}

std::vector<int> Seats(const std::vector<Standing>& standings) {
    std::vector<int> seats;
    for (const Standing& s : standings) seats.push_back(s.record.networkID);
    return seats;
}

TEST(MatchResultsTest, RanksByScoreThenSeat) {
    struct Case {
        std::vector<int> scores;  // by seat; the last seat is the player's
        std::vector<int> order;   // seats, best first
    } cases[] = {
        {{10, 30, 20}, {1, 2, 0}},
        {{5, 5, 5}, {0, 1, 2}},
        {{0, 40, 40}, {1, 2, 0}},
        {{7}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<PlayerData> players;
        for (size_t seat = 0; seat < c.scores.size(); ++seat) players.push_back(Record(int(seat), c.scores[seat]));
        const auto standings = Rank(players, players.back().player.get());
        EXPECT_EQ(Seats(standings), c.order);
        for (size_t i = 0; i < standings.size(); ++i) {
            EXPECT_EQ(standings[i].rank, int(i) + 1);
            // For scores {10, 30, 20} the last seat is 2, so the second standing alone may carry
            // the flag; for the lone {7} it is the first.
            EXPECT_EQ(standings[i].isPlayer, standings[i].record.networkID == int(c.scores.size()) - 1);
        }
    }
}

TEST(MatchResultsTest, TheTableNamesEveryPlayerWithScoreAndDamage) {
    std::vector<PlayerData> players = {Record(0, 120), Record(1, 300, "Ana")};
    players[0].player->damage = 410;
    players[1].player->id = 3;
    const std::string table = Table(Rank(players, players[1].player.get()),
                                    [](int id) { return std::string(id == 3 ? "Pickup" : "Sedan"); });
    // MatchesRegex has to match the whole string, so an extra row or a missing last line break
    // fails, while " +" leaves the column widths free. Ana comes first with 300 although her seat
    // is the last.
    EXPECT_THAT(table, ::testing::MatchesRegex("rank +name +car +scores +damage\n"
                                               " +1 +Ana \\(you\\) +Pickup +300 +0\n"
                                               " +2 +BOT +Sedan +120 +410\n"));
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Match::MatchResults
