// Every baked car carries its combat: health on top of its mass, body panels that dent, and the
// arrow and name label that its controller moves into the HUD.
#include "engine/ui/Text.h"
#include "tests/game/vehicle/TemplateFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {
namespace {

TEST_F(TemplateTest, EveryCarTemplateCarriesItsCombatParts) {
    Engine::Testing::Ground();
    for (const CatalogCar& entry : CatalogCars()) {
        SCOPED_TRACE(entry.name);
        Engine::GameObject* root = Car(entry.fileName)->Instantiate(Engine::Vector3(0, 0.3f, 0), Engine::Quaternion::identity);
        Frames(1);
        auto* car = root->GetComponent<VeltraCarControllerV2>();
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->CarHealth);
        EXPECT_FLOAT_EQ(car->Health, car->ExtraHealth + car->rigid->mass());
        EXPECT_TRUE(car->CrashMode);
        EXPECT_FALSE(car->meshfilters.empty());
        for (const auto& panel : car->meshfilters) EXPECT_TRUE(panel && panel->sharedMesh() && panel->sharedMesh()->vertexCount() > 0);
        ASSERT_EQ(car->UIobjs.size(), 2u);
        for (const auto& marker : car->UIobjs) {
            ASSERT_TRUE(marker);
            EXPECT_EQ(marker->transform()->parent(), root->transform()) << "waits inside the car";
            EXPECT_TRUE(marker->GetComponent<Engine::Text>());
        }
        EXPECT_EQ(car->UIobjs[0]->GetComponent<Engine::Text>()->text, "\xE2\x96\xBC");
        Engine::Object::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
