/*
 * Holds the literal text of the stored preference keys and the helpers that build the numbered or
 * named ones. The text is what the store is asked for, so changing a literal, even in case, leaves
 * values saved under the old one unread. The constants view string literals, which live as long as
 * the program, so a view may be kept freely; the helpers return new strings that the caller owns.
 */
#pragma once
// Every stored preference key of the game, in one place. Pattern keys join a prefix and a decimal
// id with nothing between them ("opencar" + 12 → "opencar12").
#include <string>
#include <string_view>

namespace Quarlow::Projects::Ironhowl::PrefKeys {

// Progress, money and selection.
inline constexpr std::string_view Money = "money";
inline constexpr std::string_view Nickname = "nickname";
// The key behind Saves::SelectedVehicleID. "gamecar" below is a separate key, and writing one does
// not change the other.
inline constexpr std::string_view SelectCar = "selectcar";
// The key behind Saves::SelectedArenaID.
inline constexpr std::string_view GameArena = "gamearena";
inline constexpr std::string_view GameCar = "gamecar";
inline constexpr std::string_view OpenCarPrefix = "opencar";
inline constexpr std::string_view OpenArenaPrefix = "openarena";
// This prefix ends in its own hyphen because WithId adds none: car 3 gives "new-car-selected-3",
// where the prefix above gives "opencar3".
inline constexpr std::string_view NewCarSelectedPrefix = "new-car-selected-";
inline constexpr std::string_view NewArenaSelectedPrefix = "new-arena-selected-";

// Settings.
inline constexpr std::string_view Quality = "quality";
inline constexpr std::string_view MusicVolume = "musicvolume";
inline constexpr std::string_view SoundVolume = "soundvolume";
// Capitals are part of the key, and the styles differ within this group: "SetCamD" here,
// "musicvolume" above.
inline constexpr std::string_view SetCamD = "SetCamD";
inline constexpr std::string_view SetCamH = "SetCamH";
inline constexpr std::string_view SetCamA = "SetCamA";
inline constexpr std::string_view DefaultCam = "DefaultCam";
inline constexpr std::string_view IsSlowMotion = "isSlowMotion";
inline constexpr std::string_view LegalAgreement = "LegalAgreement";

// Match set-up, written together before each match.
inline constexpr std::string_view Mode = "mode";
inline constexpr std::string_view MaxPlayers = "MaxPlayers";
inline constexpr std::string_view TimerSec = "TimerSec";
inline constexpr std::string_view Lives = "Lives";
inline constexpr std::string_view LobbyMode = "LobbyMode";

// Rewards, time and statistics.
inline constexpr std::string_view FirstStart = "FirstStart";
inline constexpr std::string_view RewardDailyTime = "RewardDailyTime";
// Holds a list index; StoreIndexBelow writes such values so that they stay inside the list.
inline constexpr std::string_view RewardedDay = "RewardedDay";
inline constexpr std::string_view CarRewardsCount = "CarRewardsCount";
// A step counter, the kind StoreCountCapped limits. The key below is the beginning of this one,
// yet the two are separate entries.
inline constexpr std::string_view RewardsRegularTimeCount = "RewardsRegularTimeCount";
inline constexpr std::string_view RewardsRegularTime = "RewardsRegularTime";
inline constexpr std::string_view ServerID = "ServerID";
inline constexpr std::string_view GamesCount = "GamesCount";
inline constexpr std::string_view KeyRated = "keyRated";
// A key of its own, not built from "keyRated" by a helper.
inline constexpr std::string_view KeyRatediOS = "keyRatediOS";

// Adverts and cross-promotion.
inline constexpr std::string_view ParameterRemoveAds = "parameter_remove_ads";
inline constexpr std::string_view NoAds = "noads";
// The stored text has "None" where the constant has "Non", so look for the literal when tracing a
// saved value. A short name "abc" gives "abcNonePersonalizedAds".
inline constexpr std::string_view NonPersonalizedAdsSuffix = "NonePersonalizedAds";  // after the network's short name
// A complete key, used as it stands, unlike the suffix above.
inline constexpr std::string_view CheckForNonPersonalizedAds = "CheckForNonPersonalizedAds";
inline constexpr std::string_view PromoImpressions = "promoImpressions";
// The promotion and advert prefixes end without a separator, so WithAppId("promo_is_started",
// "abc") gives "promo_is_startedabc".
inline constexpr std::string_view PromoIsStartedPrefix = "promo_is_started";
inline constexpr std::string_view PromoIsInstalledPrefix = "promo_is_installed";
inline constexpr std::string_view PromoIsLaunchedPrefix = "promo_is_launched";
inline constexpr std::string_view PromoIsCompletedPrefix = "promo_is_completed";
inline constexpr std::string_view AdIsStartedPrefix = "ad_is_started";
inline constexpr std::string_view AdIsCompletedPrefix = "ad_is_completed";

// prefix + plain decimal id, no leading zeros.
inline std::string WithId(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }
// prefix + a promoted application's identifier, no separator.
inline std::string WithAppId(std::string_view prefix, std::string_view appId) { return std::string(prefix) + std::string(appId); }

// The id is not checked against a catalog: -1 gives "opencar-1", a valid but different key.
inline std::string OpenCar(int carId) { return WithId(OpenCarPrefix, carId); }
inline std::string OpenArena(int arenaId) { return WithId(OpenArenaPrefix, arenaId); }
inline std::string NewCarSelected(int carId) { return WithId(NewCarSelectedPrefix, carId); }
inline std::string NewArenaSelected(int arenaId) { return WithId(NewArenaSelectedPrefix, arenaId); }
inline std::string NonPersonalizedAds(std::string_view networkShortName) {
    return std::string(networkShortName) + std::string(NonPersonalizedAdsSuffix);
}

}  // namespace Quarlow::Projects::Ironhowl::PrefKeys
