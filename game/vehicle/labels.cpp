// The opponents' arrows and name labels on the HUD: at start each car moves its arrow and label
// out of its template into the HUD, and every physics step places them over the car on the screen
// (the arrow on the bottom edge for a car behind the camera), green at full health, red when wrecked.
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/vehicle/CombatLinks.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

namespace {

using Engine::Color;
using Engine::Mathf::Clamp;
using Engine::Mathf::Lerp;
using Engine::Vector3;

constexpr float kEdge = 20.0f;
constexpr float kLabelLift = 75.0f;

void MoveUnder(Engine::GameObject& object, Engine::Transform& parent) {
    object.transform()->SetParent(&parent, false);
    object.transform()->SetLocalRotation(Engine::Quaternion::identity);
}

// The lookup is a cast per component: the graphic is kept while it stays the object's own.
void Tint(Engine::GameObject& object, Engine::Ref<Engine::Graphic>& graphic, const Color& color) {
    if (Engine::Graphic* kept = graphic.Get(); !kept || kept->IsDestroyPending() || kept->gameObject() != &object)
        graphic = object.GetComponent<Engine::Graphic>();
    if (Engine::Graphic* target = graphic.Get()) target->color = color;
}

// Pixels the arrow sits above the car: 250 at the camera, 110 at 30 units, 30 from 130 units on.
float ArrowLift(float distance) {
    return distance <= 30.0f ? Lerp(110.0f, 250.0f, (30.0f - distance) / 30.0f) : Lerp(30.0f, 110.0f, (130.0f - distance) / 100.0f);
}

}  // namespace

void VeltraCarControllerV2::HealthSysInit() {
    if (IsCameraPlayer(transform()) || UIobjs.empty()) return;
    const Hud::UIManager* hud = Hud::UIManager::main();
    Engine::GameObject* parent = hud ? hud->arrowsParent.Get() : nullptr;
    if (!parent) return;
    if (Engine::GameObject* arrow = UiObject(UIobjs, 0); arrow && isArrows) MoveUnder(*arrow, *parent->transform());
    if (Engine::GameObject* label = UiObject(UIobjs, 1); label && isNames) {
        MoveUnder(*label, *parent->transform());
        if (Engine::Text* text = label->GetComponent<Engine::Text>()) {
            text->text = playerData.player ? playerData.player->name : std::string();
            text->font = font;
            text->fontStyle = fontStyle;
            text->fontSize = fontSize;
            text->alignment = textAnchor;
        }
    }
}

void VeltraCarControllerV2::HealthSystem() {
    if (!isArrows && !isNames) return;
    if (IsCameraPlayer(transform())) return;
    const Match::GameInit* game = Match::GameInit::instance();
    if (!game || !game->IsTargetsActivated()) return;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;

    const Vector3 car = transform()->position();
    screenPosition = camera->WorldToScreenPoint(car);
    cameraRelative = camera->transform()->InverseTransformPoint(car);
    const bool inFront = cameraRelative.z > 0.0f;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const float wear = 1.0f - size;

    if (Engine::GameObject* arrow = isArrows ? UiObject(UIobjs, 0) : nullptr) {
        // Behind the camera the projection is mirrored: flip x back so the arrow points the right way.
        const float x = Clamp(inFront ? screenPosition.x : width - kEdge - screenPosition.x, kEdge, width - kEdge);
        const float lift = ArrowLift(Vector3::Distance(car, camera->transform()->position()));
        const float y = inFront ? Clamp(screenPosition.y + lift, kEdge, height - kEdge) : kEdge;
        const Vector3 position{x, y, 0.0f};
        const Vector3 towardsCar = (screenPosition - position).normalized();
        const float angle = std::atan2(towardsCar.y, towardsCar.x) * Engine::Mathf::Rad2Deg + (inFront ? 90.0f : 270.0f);
        // A roll alone: Euler(0, 0, angle) to the bit, for one sine and cosine instead of three.
        arrow->transform()->SetPositionAndRotation(position, Engine::Quaternion::AngleAxis(angle, Vector3::forward));
        Tint(*arrow, arrowGraphic_, Color::Lerp({0.0f, 1.0f, 0.0f, 0.6f}, {1.0f, 0.0f, 0.0f, 0.4f}, wear));
    }
    if (Engine::GameObject* label = isNames && inFront ? UiObject(UIobjs, 1) : nullptr) {
        label->transform()->SetPosition({screenPosition.x, screenPosition.y + kLabelLift, 0.0f});
        Tint(*label, labelGraphic_, Color::Lerp({0.0f, 1.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.3f}, wear));
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
