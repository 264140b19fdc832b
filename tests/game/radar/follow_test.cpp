// The arrow markers that follow a car in the 3D scene, and their grey look without one.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "game/radar/EnemyArrowsFollow.h"
#include "game/radar/MainArrowFollow.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Radar {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Places arrow markers in a scene, runs frames and checks what the follower components did to
// them. Car and Marker build the two sides, and a test links them by setting Target before its
// first call of Frames. With a target, the pose is compared after the car was placed and, for the
// main arrow, again after it moved; without one, the marker's grey texture is checked instead.
constexpr float kGrey = 0.453f;

class ArrowFollowTest : public Quarlow::Testing::ServicesTest {
protected:
    static Engine::Transform* Car(const Vector3& at, float yaw) {
        Engine::GameObject* go = Engine::GameObject::Create("Car");
        go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        return go->transform();
    }
    template <class Follower>
    static Follower* Marker(const char* name, const Vector3& at) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The renderer goes on first, so that it is already there when the follower is added.
        go->AddComponent<Engine::MeshRenderer>();
        return go->AddComponent<Follower>();
    }
    static void ExpectPose(const Engine::Transform& t, const Vector3& at, const Vector3& euler) {
        EXPECT_LT(Vector3::Distance(t.position(), at), 1e-4f) << t.position().x << " " << t.position().y << " " << t.position().z;
        // The angle between the two rotations is measured, because different Euler angles can
        // describe the same rotation.
        EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(euler)), 0.01f)
            << euler.x << " " << euler.y << " " << euler.z;
    }
    static std::shared_ptr<Engine::Texture> TextureOf(Engine::Component& marker) {
        return marker.gameObject()->GetComponent<Engine::MeshRenderer>()->material()->mainTexture;
    }
};

TEST_F(ArrowFollowTest, MainArrowLiesFlatWithCamAndStandsAtTenWithAim) {
    struct Case {
        bool cam, aim;
        float height, rotX, rotY;
    };
    const float yaw = 40.0f;
    // With a yaw of 40, cam alone gives the angles (90, 40, 0) at the marker's own height of 2.
    // With aim they are (0, 220, 0) at height 10, whatever cam says.
    const Case cases[] = {
        {false, false, 2.0f, 0, 0},  // keeps its own height and rotation angles
        {true, false, 2.0f, 90, yaw},
        {false, true, 10.0f, 0, yaw + 180},
        {true, true, 10.0f, 0, yaw + 180},  // aim wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cam " << c.cam << " aim " << c.aim);
        Engine::Transform* car = Car({3, 1.2f, -4}, yaw);
        auto* arrow = Marker<MainArrowFollow>("PlayerArrow", {0, 2, 0});
        arrow->Target = car;
        arrow->cam = c.cam;
        arrow->aim = c.aim;
        Frames(1);
        ExpectPose(*arrow->transform(), {3, c.height, -4}, {c.rotX, c.rotY, 0});
        // The car's height changes as well, from 1.2 to 0.4, but the arrow may take over only x
        // and z.
        car->SetPosition({-6, 0.4f, 8});
        Frames(1);
        ExpectPose(*arrow->transform(), {-6, c.height, 8}, {c.rotX, c.rotY, 0});
        EXPECT_FALSE(arrow->text) << "a marker with a car keeps its look";
    }
}

TEST_F(ArrowFollowTest, EnemyArrowStaysAtHeightFiveFacingBackAlongItsCar) {
    Engine::Transform* car = Car({3, 12, -4}, 25);
    auto* arrow = Marker<EnemyArrowsFollow>("EnemyArrow", {0, 0, 0});
    arrow->Target = car;
    Frames(1);
    // The car's height of 12 is ignored, and its yaw of 25 turned by 180 gives 205.
    ExpectPose(*arrow->transform(), {3, 5, -4}, {0, 205, 0});
    EXPECT_FLOAT_EQ(arrow->posY, 5.0f);
}

TEST_F(ArrowFollowTest, MarkersWithoutACarTurnTranslucentGreyOnce) {
    auto* player = Marker<MainArrowFollow>("PlayerArrow", {});
    // The same component as on the first marker; only the object's name differs, and that decides
    // whether a grey texture is made.
    auto* other = Marker<MainArrowFollow>("OtherArrow", {});
    auto* enemy = Marker<EnemyArrowsFollow>("EnemyArrow", {});
    Frames(1);
    // These shared pointers keep the first textures alive, so a texture made anew in a later frame
    // could not get the same address and pass as the old one.
    const struct {
        Engine::Component* marker;
        std::shared_ptr<Engine::Texture2D> text;
        float alpha;  // 0: no texture
    } cases[] = {{player, player->text, 0.25f}, {other, other->text, 0}, {enemy, enemy->text, 0.15f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker->name());
        if (c.alpha == 0) {
            EXPECT_FALSE(c.text);
            EXPECT_FALSE(TextureOf(*c.marker));
            continue;
        }
        ASSERT_TRUE(c.text);
        EXPECT_EQ(c.text->width(), 512);
        EXPECT_EQ(c.text->height(), 512);
        EXPECT_EQ(TextureOf(*c.marker), c.text);
        const Engine::Color pixel = c.text->GetPixel(300, 100);
        // The tolerance leaves room for rounding to 8 bits, which shifts a value by at most half
        // of 1/255, about 0.002.
        EXPECT_NEAR(pixel.r, kGrey, 0.003f);
        EXPECT_NEAR(pixel.b, kGrey, 0.003f);
        EXPECT_NEAR(pixel.a, c.alpha, 0.003f);
    }
    Frames(2);
    EXPECT_EQ(player->text, cases[0].text) << "made once";
    EXPECT_EQ(enemy->text, cases[2].text);
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Radar
