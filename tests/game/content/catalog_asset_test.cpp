/*
 * Loads the game's shipped content from the baked directory and checks the vehicle and arena
 * catalog it gives. The fixtures register the content types and a loader for PNG entries, then
 * point streaming assets and resources at that directory. The catalog can only be had once the
 * extentions bundle is loaded: one test asks for it without the bundle and expects null and a
 * logged message, the other loads the bundle first and walks both lists.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Application.h"
#include "game/content/AssetBundles.h"
#include "game/content/Assets.h"
#include "game/content/AssetsObject.h"
#include "game/content/ContentTypes.h"
#include "tests/game/config/ConfigTestSupport.h"

namespace Quarlow::Projects::Ironhowl {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using Testing::ConfigTest;
using Testing::LogCapture;

class CatalogAssetTest : public ConfigTest {
protected:
    CatalogAssetTest() {
        Content::RegisterTypes();
        // The engine has no picture asset type yet: until it does, PNG entries load as their bytes.
        if (!Engine::AssetLoaders::Has("picture.png"))
            Engine::AssetLoaders::Register(".png", [](std::span<const uint8_t> bytes, const Engine::AssetLoadContext&) {
                // Built from the whole byte range, so zero bytes inside the picture survive and
                // the file signature can be checked later.
                return std::make_shared<Engine::TextAsset>(std::string(bytes.begin(), bytes.end()));
            });
    }
};

std::string Lower(std::string text) {
    // The character is taken as unsigned char because tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A picture of the bundle: present, a PNG file.
void ExpectPicture(const std::shared_ptr<Engine::Asset>& sprite, const std::string& entry) {
    // A failed ASSERT leaves this helper only; the calling test goes on with its next check.
    ASSERT_NE(sprite, nullptr) << entry;
    EXPECT_THAT(sprite->path(), ::testing::EndsWith(".png")) << entry;
    // The signature is checked only when the entry was loaded as bytes. With another PNG loader
    // registered the cast gives null, and presence and path are all that is checked.
    if (auto bytes = std::dynamic_pointer_cast<Engine::TextAsset>(sprite)) {
        EXPECT_EQ(bytes->text().substr(0, 8), "\x89PNG\r\n\x1a\n") << entry;
    }
}

// The shipped resources and bundles, as the game finds them next to the executable.
class ShippedContentTest : public CatalogAssetTest {
protected:
    ShippedContentTest() {
        // Read, changed and written back, so the other application settings keep their values.
        Engine::ApplicationInfo info = Engine::Application::Info();
        info.streamingAssetsPath = BakedContent();
        Engine::Application::Configure(info);
        Engine::Resources::SetRoot(BakedContent() / "resources");
    }
    ~ShippedContentTest() override { Quarlow::Utils::AssetBundles::UnloadBundle("extentions", true); }
};

TEST_F(ShippedContentTest, WithoutTheExtensionsBundleThereIsNoCatalog) {
    LogCapture log;
    EXPECT_EQ(AssetsObject::Load(), nullptr);
    EXPECT_EQ(Assets::Instance(), nullptr);
    // Fatal, because the next line reads entry 0.
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_THAT(log.Entries()[0].message, HasSubstr("AssetBundle extentions doesn't loaded."));
}

TEST_F(ShippedContentTest, TheShippedCatalogLoadsFromTheBakedExtensionsBundle) {
    // Loaded before the capture begins, so the empty-log check below covers what the catalog logs
    // and not what loading the bundle logs.
    ASSERT_NE(Quarlow::Utils::AssetBundles::LoadBundle("extentions"), nullptr);
    LogCapture log;
    const std::shared_ptr<const Assets> assets = Assets::Instance();
    ASSERT_NE(assets, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;

    const auto& cars = assets->Vehicles();
    ASSERT_GE(cars.size(), 12u);
    std::set<std::string> names;
    for (size_t i = 0; i < cars.size(); ++i) {
        const Vehicle& car = cars[i];
        SCOPED_TRACE(car.Name());
        EXPECT_EQ(car.ID(), static_cast<int>(i)) << "ids are list positions";
        EXPECT_NE(car.Category(), VehicleCategory::All);
        // Only the case may differ: "Christmas Truck" has to have the file name "christmas truck",
        // space included.
        EXPECT_EQ(car.FileName(), Lower(car.Name())) << "one template answers to both names";
        if (i > 0) {
            EXPECT_GE(car.Price(), cars[i - 1].Price()) << "prices rise along the list";
        }
        ExpectPicture(car.Sprite(), car.Name());
        names.insert(car.Name());
    }
    EXPECT_EQ(cars.front().Price(), 0) << "the first car is free";
    EXPECT_TRUE(names.count("Bus") && names.count("Christmas Truck"));
    EXPECT_TRUE(std::any_of(cars.begin(), cars.end(), [](const Vehicle& car) { return car._IsNew(); }));
    using enum VehicleCategory;
    // The order counts here: Categories lists each category where it first appears among the cars,
    // so the first Classic car has to stand before the first Heavy one, and so on.
    EXPECT_EQ(assets->Categories(), (std::vector<VehicleCategory>{Classic, Heavy, Sport, Special}));

    const Vehicle& secret = assets->SecretVehicle();
    EXPECT_EQ(assets->GetVehicleByID(secret.ID()), nullptr) << "the secret vehicle's id is in no list position";
    EXPECT_FALSE(secret.FileName().empty());
    ExpectPicture(secret.Sprite(), secret.Name());

    const auto& arenas = assets->Arenas();
    ASSERT_GE(arenas.size(), 6u);
    for (size_t i = 0; i < arenas.size(); ++i) {
        SCOPED_TRACE(arenas[i].Name());
        EXPECT_EQ(arenas[i].ID(), static_cast<int>(i));
        EXPECT_EQ(arenas[i].FileName(), Lower(arenas[i].Name()));
        ExpectPicture(arenas[i].Sprite(), arenas[i].Name());
    }
    // With ids equal to list positions, the minimum of six arenas is what makes id 5 exist.
    EXPECT_NE(assets->GetArenaByID(5), nullptr) << "arena 5 switches the sky";
    EXPECT_EQ(arenas.front().Price(), 0);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl
