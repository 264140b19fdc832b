/*
 * Checks catalog lookups, the saved state of vehicles and arenas, and the lifetime of the
 * ContentManager instance, all on entries built by hand. Purchases and seen marks are kept in
 * Prefs under keys that end in the entry's id, while the selection is one key per kind that holds
 * the id. The tests therefore work in both directions: they store a key and ask an entry about it,
 * or call an entry and read the key back.
 */
#include <gmock/gmock.h>

#include <optional>

#include "engine/prefs/Prefs.h"
#include "game/content/Assets.h"
#include "game/content/ContentManager.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

using Engine::Prefs;
using ::testing::ElementsAre;
using Testing::ConfigTest;

Vehicle Car(int id, VehicleCategory category = VehicleCategory::Classic, bool isNew = false) {
    Vehicle car;
    car.id = id;
    car.category = category;
    car.isNew = isNew;
    return car;
}

Arena ArenaEntry(int id, bool isNew) {
    Arena arena;
    arena.id = id;
    arena.isNew = isNew;
    return arena;
}

// Sets a key, or deletes it for nullopt.
void Store(const std::string& key, std::optional<int> value) {
    if (value) Prefs::SetInt(key, *value);
    else Prefs::DeleteKey(key);
}

using CatalogTest = ConfigTest;

TEST_F(CatalogTest, CategoriesAreDistinctInOrderOfFirstAppearance) {
    using enum VehicleCategory;
    // In the first case the second Sport adds nothing, so four cars give three categories: Sport,
    // Classic, Heavy.
    struct Case { std::vector<VehicleCategory> cars; std::vector<VehicleCategory> categories; };
    for (const Case& c : {Case{{Sport, Classic, Sport, Heavy}, {Sport, Classic, Heavy}}, Case{{}, {}},
                          Case{{Special, Special}, {Special}}, Case{{Classic, Heavy, Sport, Special}, {Classic, Heavy, Sport, Special}}}) {
        Assets assets;
        for (size_t i = 0; i < c.cars.size(); ++i) assets.vehicles.push_back(Car(static_cast<int>(i), c.cars[i]));
        EXPECT_EQ(assets.Categories(), c.categories);
    }
    EXPECT_EQ(NameOf(Special), "Special");
    EXPECT_EQ(NameOf(All), "All");
}

TEST_F(CatalogTest, LookupsFindListEntriesOnlyAndNeverTheSecretVehicle) {
    Assets assets;
    assets.vehicles = {Car(0), Car(1), Car(2)};
    assets.secretVehicle = Car(99);
    assets.arenas = {ArenaEntry(0, false), ArenaEntry(1, false)};
    // The lookup returns the address of the element in the list, not of a copy, so a pointer kept
    // while the vector grows may dangle.
    EXPECT_EQ(assets.GetVehicleByID(1), &assets.vehicles[1]);
    EXPECT_EQ(assets.GetVehicleByID(99), nullptr);
    EXPECT_EQ(assets.GetVehicleByID(-1), nullptr);
    EXPECT_EQ(assets.GetArenaByID(1), &assets.arenas[1]);
    EXPECT_EQ(assets.GetArenaByID(2), nullptr);
}

TEST_F(CatalogTest, NewUntilSelectedOnceAndOnlyWhenFlagged) {
    struct Case { bool flagged; std::optional<int> seen; bool isNew; };
    // Only a stored 1 counts as seen: a flagged entry stays new with no key, with 0 and with 2. An
    // entry without the flag is not new whatever is stored.
    for (const Case& c : {Case{false, std::nullopt, false}, Case{false, 0, false}, Case{false, 2, false}, Case{true, std::nullopt, true},
                          Case{true, 0, true}, Case{true, 2, true}, Case{true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "flagged " << c.flagged << ", seen " << c.seen.value_or(-1));
        // Both keys get the same value, so one table judges vehicles and arenas alike.
        Store("new-car-selected-4", c.seen);
        Store("new-arena-selected-4", c.seen);
        EXPECT_EQ(Car(4, VehicleCategory::Sport, c.flagged).IsNew(), c.isNew);
        EXPECT_EQ(ArenaEntry(4, c.flagged).IsNew(), c.isNew);
    }
    const Vehicle car = Car(12, VehicleCategory::Heavy, true);
    // The car is const: the mark goes to Prefs and the entry itself stays as it was.
    car.SelectAsNewItem();
    EXPECT_EQ(Prefs::GetInt("new-car-selected-12"), 1);
    EXPECT_FALSE(car.IsNew());
    // _IsNew gives the entry's flag alone, while IsNew also looks at the saved mark. After the
    // selection the first is still true and the second is false.
    EXPECT_TRUE(car._IsNew());
    car.ResetNewCarSelection();
    EXPECT_TRUE(car.IsNew());
}

TEST_F(CatalogTest, OwnedOnlyWhileTheKeyHoldsExactlyOne) {
    // The first element spells out its type so that the list's type can be deduced; the rest can
    // then be bare braces.
    for (auto [stored, owned] : {std::pair{std::optional<int>{}, false}, {0, false}, {1, true}, {2, false}, {-1, false}}) {
        // -1 is one of the stored values here, so a missing key is traced as -99.
        SCOPED_TRACE(stored.value_or(-99));
        Store("opencar3", stored);
        Store("openarena3", stored);
        EXPECT_EQ(Car(3).IsPurchased(), owned);
        EXPECT_EQ(ArenaEntry(3, false).IsPurchased(), owned);
    }
}

TEST_F(CatalogTest, PurchaseAndSelectWriteTheirOwnKeys) {
    // Each call is made on a temporary, so what it does can only be seen through Prefs.
    Car(7).Purchase();
    ArenaEntry(5, false).Purchase();
    Car(7).Select();
    ArenaEntry(5, false).Select();
    EXPECT_EQ(Prefs::GetInt("opencar7"), 1);
    EXPECT_EQ(Prefs::GetInt("openarena5"), 1);
    EXPECT_EQ(Prefs::GetInt("selectcar"), 7);
    EXPECT_EQ(Prefs::GetInt("gamearena"), 5);
    // The car has id 7 and the arena id 5. A purchase written under the other kind's key would
    // show up as opencar5 or openarena7.
    EXPECT_FALSE(Prefs::HasKey("opencar5"));
    EXPECT_FALSE(Prefs::HasKey("openarena7"));
}

TEST_F(CatalogTest, RemovingAnArenaMakesItNewAgainButACarKeepsItsSeenMark) {
    const Arena arena = ArenaEntry(2, true);
    arena.Purchase();
    arena.SelectAsNewItem();
    // Makes sure the seen mark was really set; otherwise the arena could be new at the end without
    // RemovePurchase having cleared anything.
    ASSERT_FALSE(arena.IsNew());
    arena.RemovePurchase();
    EXPECT_FALSE(arena.IsPurchased());
    EXPECT_TRUE(arena.IsNew());

    const Vehicle car = Car(2, VehicleCategory::Sport, true);
    car.Purchase();
    car.SelectAsNewItem();
    car.RemovePurchase();
    EXPECT_FALSE(car.IsPurchased());
    EXPECT_FALSE(car.IsNew());
    EXPECT_EQ(Prefs::GetInt("new-car-selected-2"), 1);
}

TEST_F(CatalogTest, ContentManagerKeepsTheFirstInstanceAndForgetsItWithItsObject) {
    EXPECT_EQ(ContentManager::main(), nullptr);
    EXPECT_EQ(ContentManager::Cars(), nullptr);
    auto* first = Engine::GameObject::Create("Content")->AddComponent<ContentManager>();
    first->cars = {{0, "sedan"}};
    // Held by a Ref, which turns false when its object is destroyed. A raw pointer would dangle
    // after the next frame.
    Engine::Ref<ContentManager> second(Engine::GameObject::Create("Content 2")->AddComponent<ContentManager>());
    Frames(1);
    EXPECT_EQ(ContentManager::main(), first);
    EXPECT_FALSE(second) << "a second instance destroys itself";
    ASSERT_NE(ContentManager::Cars(), nullptr);
    EXPECT_EQ(ContentManager::Cars()->at(0), "sedan");
    // Only cars was filled on the first instance, so this list is there but empty.
    EXPECT_TRUE(ContentManager::CarsUnique().empty());

    Engine::Object::Destroy(first->gameObject());
    // The checks come after a frame, by which time the destroyed object is gone and main() gives
    // null again.
    Frames(1);
    EXPECT_EQ(ContentManager::main(), nullptr);
    EXPECT_EQ(ContentManager::Arenas(), nullptr);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
