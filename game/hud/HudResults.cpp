// The results table and the end of the match.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/AnalyticsLog.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIManager.h"
#include "game/match/Game.h"
#include "game/match/GameInit.h"
#include "game/match/PlayersPool.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

// A missing text reads as empty, so a row without one of its fields can still be compared and
// logged.
std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->text : std::string(); }

}  // namespace

// Without a pool the list is empty, and CountScoresTable then leaves every row hidden. Without a
// GameInit, Rank gets a null player.
std::vector<Match::MatchResults::Standing> UIManager::Standings() const {
    const Match::PlayersPool* pool = Match::PlayersPool::instance();
    if (!pool) return {};
    const Match::GameInit* game = Match::GameInit::instance();
    return Match::MatchResults::Rank(pool->players, game ? game->playerData.player.get() : nullptr);
}

void UIManager::CountScoresTable() {
    const std::vector<Match::MatchResults::Standing> ranked = Standings();
    const bool destructions = Match::Game::Mode() == Match::GameMode::BATTLE;
    if (const Match::RankPosition* head = rankHead.Get()) SetShown(head->textDestructions, destructions);
    // Hide every row before filling, so a recount leaves no stale ones: with 8 rows and 5
    // standings, rows 6 to 8 stay hidden.
    for (const auto& row : rankPositions)
        if (row) {
            SetShown(row, false);
            SetShown(row->textDestructions, destructions);
        }
    const size_t listed = std::min(rankPositions.size(), ranked.size());
    for (size_t c = 0; c < listed; ++c) {
        Match::RankPosition* row = rankPositions[c].Get();
        if (!row) continue;
        SetShown(rankPositions[c], true);
        SetText(row->textRank, std::to_string(c + 1));
        SetText(row->textName, ranked[c].record.name);
        SetText(row->textScores, std::to_string(ranked[c].record.scores));
    }
}

// Returns the player's zero-based index in rankPositions, or -1 when no row shows them, as when
// they rank 9th in a table of 8. Call it after CountScoresTable, because the nickname search reads
// the texts written there.
int UIManager::PlayerRow(const std::vector<Match::MatchResults::Standing>& ranked) const {
    const size_t listed = std::min(rankPositions.size(), ranked.size());
    // By the record itself: a player called "BOT" would otherwise take a computer driver's place.
    const auto player = std::find_if(ranked.begin(), ranked.end(), [](const auto& s) { return s.isPlayer; });
    if (player != ranked.end()) {
        const size_t c = static_cast<size_t>(player - ranked.begin());
        return c < listed && rankPositions[c] ? static_cast<int>(c) : -1;
    }
    // Reached only when no standing is marked as the player; the first row with the stored
    // nickname wins.
    const std::string nickname = Engine::Prefs::GetString(PrefKeys::Nickname);
    for (size_t c = 0; c < listed; ++c)
        if (rankPositions[c] && TextOf(rankPositions[c]->textName) == nickname) return static_cast<int>(c);
    return -1;
}

void UIManager::Finish() {
    CountScoresTable();
    SetShown(HUDUI, false);
    SetShown(FinishUI, true);
    // Finish can run again to refresh the table, but the events and the games count go out only
    // the first time. The table must be filled before this, since the events take place and scores
    // from its texts.
    if (!isFinished) SendFinishEvents(PlayerRow(Standings()));
    isFinished = true;
    SetShown(arrowsParent, false);
    Engine::Debug::Log(ResultsTableText());
}

// The game is counted even when playerRow is -1; only place and scores need a row.
void UIManager::SendFinishEvents(int playerRow) {
    const int games = GamesCount();
    GamesCount(SaturatingAdd(games, 1));
    AnalyticsLog::LogEvent("Game", "games", games);
    if (playerRow < 0) {
        Engine::Debug::LogWarning("UIManager: the results do not list the player; no place or score is reported");
        return;
    }
    // PlayerRow returns an index only for a row that exists, so this dereference holds. Index 2
    // normally reads "3" and is sent as place_3.
    const Match::RankPosition& row = *rankPositions[static_cast<size_t>(playerRow)];
    AnalyticsLog::LogEvent("Game", "place_" + TextOf(row.textRank), 1);
    AnalyticsLog::LogEvent("Game", "scores", TextOf(row.textScores));
}

// Hides the pause and spectate buttons as well, so the player stays on the results instead of
// switching to spectating.
void UIManager::FinishLast() {
    SetShown(DashboardUI, false);
    SetShown(radarUI, false);
    SetShown(buttPause, false);
    SetShown(btnFinishSpectate, false);
    Finish();
}

// Lists only rows that are themselves active, which leaves out those CountScoresTable hid.
std::string UIManager::ResultsTableText() const {
    std::string text = "Results:";
    for (const auto& row : rankPositions)
        if (row && row->gameObject()->activeSelf())
            text += "\n  " + TextOf(row->textRank) + ". " + TextOf(row->textName) + "  " + TextOf(row->textScores);
    return text;
}

// Names and numbers the rows by position, starting from 1: index 0 becomes "Rank#1" with the text
// "1".
void UIManager::run() {
    for (size_t i = 0; i < rankPositions.size(); ++i)
        if (Match::RankPosition* row = rankPositions[i].Get()) {
            row->gameObject()->SetName("Rank#" + std::to_string(i + 1));
            SetText(row->textRank, std::to_string(i + 1));
        }
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
