/*
 * Checks the layer between the game and its stored preferences: typed handles, key builders,
 * setters that bound their value, and points in time kept as text. Most tests write through one
 * side, a helper or Prefs itself, and read through the other, which shows that both use the same
 * key and form. The SavesTest fixture opens an empty store before each of its tests and deletes it
 * afterwards; the key builders only join strings and need no store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/DateTime.h"
#include "engine/prefs/Prefs.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

using Engine::DateTime;
using Engine::Prefs;

class SavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("IRONHOWL_TEST_TMP");
        // The process id and the test name keep tests that run at the same time out of each
        // other's store.
        dir_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
               ("saves-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so an old directory may be left from a run that broke off;
        // its keys would spoil the checks for missing ones.
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(Prefs::Open(dir_));
    }
    void TearDown() override {
        Prefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(SavesTest, HandlesGoStraightToTheStore) {
    auto car = Saves::SelectedVehicleID();
    EXPECT_FALSE(car.HasKey());
    EXPECT_EQ(car.Get(), 0);
    car.Set(7);
    EXPECT_EQ(Prefs::GetInt("selectcar"), 7);
    Prefs::SetInt("selectcar", 9);
    EXPECT_EQ(car.Get(), 9) << "a handle caches nothing";
    Saves::SelectedArenaID().Set(5);
    EXPECT_EQ(Prefs::GetInt("gamearena"), 5);
    car.DeleteKey();
    EXPECT_FALSE(Saves::SelectedVehicleID().HasKey());

    Saves::SaveString nick("nickname");
    EXPECT_EQ(nick.Get(), "");
    Saves::SaveFloat volume("musicvolume");
    EXPECT_EQ(volume.Get(), 0.0f);
}

TEST_F(SavesTest, BooleansAreTrueOnlyForExactlyOne) {
    struct Case { std::optional<int> stored; bool absent; bool expected; };
    for (const Case& c : {Case{std::nullopt, false, false}, Case{std::nullopt, true, true}, Case{1, false, true},
                          Case{0, true, false}, Case{2, true, false}, Case{-1, false, false}}) {
        if (c.stored) Prefs::SetInt("DefaultCam", *c.stored);
        else Prefs::DeleteKey("DefaultCam");
        // The -99 appears only in the failure message and stands for a missing key.
        EXPECT_EQ(GetStoredBool("DefaultCam", c.absent), c.expected) << "stored " << c.stored.value_or(-99);
    }
    Prefs::SetInt(PrefKeys::OpenCar(3), 0);
    EXPECT_FALSE(GetStoredBool(PrefKeys::OpenCar(3))) << "written 0 reads like a missing key";
}

// No separator is added between prefix and suffix. The spelling is part of the saved data: a
// changed key would no longer find values stored under the old one.
TEST(PrefKeysTest, PatternKeysJoinPrefixAndPlainDecimal) {
    EXPECT_EQ(PrefKeys::OpenCar(12), "opencar12");
    EXPECT_EQ(PrefKeys::OpenArena(0), "openarena0");
    EXPECT_EQ(PrefKeys::NewCarSelected(5), "new-car-selected-5");
    EXPECT_EQ(PrefKeys::NewArenaSelected(10), "new-arena-selected-10");
    EXPECT_EQ(PrefKeys::WithAppId(PrefKeys::PromoIsStartedPrefix, "com.example.app"), "promo_is_startedcom.example.app");
    EXPECT_EQ(PrefKeys::NonPersonalizedAds("admob"), "admobNonePersonalizedAds");
}

TEST_F(SavesTest, BoundingSettersKeepIndexesInRange) {
    struct Case { int value, count, stored; };
    // A value out of range goes to 0; it is neither clamped nor wrapped. For 8 of 7, clamping
    // would give 6 and a remainder 1.
    for (const Case& c : {Case{6, 7, 6}, Case{7, 7, 0}, Case{8, 7, 0}, Case{-1, 7, 0}, Case{2, 3, 2}, Case{3, 3, 0}}) {
        EXPECT_EQ(StoreIndexBelow("RewardedDay", c.value, c.count), c.stored);
        EXPECT_EQ(Prefs::GetInt("RewardedDay"), c.stored);
    }
    // Here the value is clamped to one below the count: 7 with a count of 4 becomes 3.
    EXPECT_EQ(StoreCountCapped("RewardsRegularTimeCount", 7, 4), 3);
    EXPECT_EQ(StoreCountCapped("RewardsRegularTimeCount", 4, 4), 3);
    EXPECT_EQ(StoreCountCapped("RewardsRegularTimeCount", 2, 4), 2);
    EXPECT_EQ(Prefs::GetInt("RewardsRegularTimeCount"), 2);
}

TEST_F(SavesTest, MoneySaturatesAtTheIntLimits) {
    Prefs::SetInt("money", INT_MAX - 5);
    // The plain sum would exceed INT_MAX by 95, and signed overflow is undefined in C++.
    EXPECT_EQ(AddToStoredInt("money", 100), INT_MAX);
    Prefs::SetInt("money", 50);
    EXPECT_EQ(AddToStoredInt("money", -80), -30) << "a purchase may take it below 0 only if the caller allows";
    EXPECT_EQ(SaturatingAdd(INT_MIN + 1, -10), INT_MIN);
}

TEST_F(SavesTest, PointsInTimeRoundTripAsPackedDateText) {
    auto utc = DateTime::TryCreate(2000, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    ASSERT_TRUE(utc);
    SetStoredTime("RewardDailyTime", *utc);
    // The text is one number that holds ticks and kind: 630822816000000000 ticks plus 2^62
    // (4611686018427387904), the mark for UTC, gives 5242508834427387904.
    EXPECT_EQ(Prefs::GetString("RewardDailyTime"), "5242508834427387904");
    auto back = GetStoredTime("RewardDailyTime");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), 630822816000000000);
    EXPECT_EQ(back->Kind(), Engine::DateTimeKind::Utc);

    EXPECT_FALSE(GetStoredTime("RewardsRegularTime")) << "absent";
    Prefs::SetString("RewardsRegularTime", "12abc");
    EXPECT_FALSE(GetStoredTime("RewardsRegularTime")) << "garbage is refused, not misread";
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
