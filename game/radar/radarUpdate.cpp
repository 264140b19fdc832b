// The radar's frame: the view rectangle, the arrows on their cars, the heading-up turn and the
// rim arrows of cars out of range.
#include <algorithm>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "game/radar/ArrowLook.h"
#include "game/radar/radar.h"

namespace Quarlow::Projects::Ironhowl::Radar {

void radar::Update() {
    DropLostCars();
    if (!transformPlayer || transformEnemies.empty() || target.empty() || borders.empty()) return;
    PlaceView();
    // The radar turns with the centre car before the arrows are placed: they are its children, so
    // moving it afterwards would carry them off their cars by this frame's motion.
    const Engine::Transform& centre = *transformPlayer;
    const float centreYaw = Yaw(centre);
    // Euler(0, centreYaw, 0) to the bit, for one sine and cosine instead of three.
    transform()->SetPositionAndRotation(centre.position(), Engine::Quaternion::AngleAxis(centreYaw, Engine::Vector3::up));
    PlaceArrows(centreYaw);
    if (radarBG) radarBG->transform()->SetLocalScale(Engine::Vector3::one * backgroundScale);
    ShowRimArrows();
}

void radar::DropLostCars() {
    for (size_t i = transformEnemies.size(); i-- > 0;)
        if (!transformEnemies[i]) RemoveEntry(i);
}

void radar::PlaceView() {
    const float width = radarScale * static_cast<float>(Engine::Screen::height()) /
                        static_cast<float>(std::max(1, Engine::Screen::width()));
    if (auto* camera = radarCam ? radarCam->GetComponent<Engine::Camera>() : nullptr)
        camera->rect = {posX, posY, width, radarScale};
    // Keeps next frame's square on screen.
    posX = std::min(posX, 1.0f - width);
    posY = std::min(posY, 1.0f - radarScale);
}

void radar::PlaceArrows(float centreYaw) {
    const size_t count = std::min({transformEnemies.size(), target.size(), borders.size()});
    for (size_t i = 0; i < count; ++i) {
        const Engine::Transform& car = *transformEnemies[i];
        const Engine::Quaternion flat = FlatArrowRotation(Yaw(car) + changeArrowAxis);
        if (auto* mark = target[i].Get()) mark->transform()->SetPositionAndRotation(car.position(), flat);
        if (auto* rim = borders[i].Get()) rim->transform()->SetRotation(flat);
    }
    if (MainArrow)
        MainArrow->transform()->SetPositionAndRotation(transformPlayer->position(),
                                                       FlatArrowRotation(centreYaw + changeArrowAxis));
}

void radar::ShowRimArrows() {
    const Engine::Vector3 centre = transform()->position();
    const size_t count = std::min(target.size(), borders.size());
    for (size_t i = 0; i < count; ++i) {
        Engine::GameObject* mark = target[i].Get();
        Engine::GameObject* rim = borders[i].Get();
        if (!mark) continue;
        const Engine::Vector3 at = mark->transform()->position();
        const bool outOfRange = Engine::Vector3::Distance(centre, at) > radarDistance;
        if (outOfRange && rim) {
            Engine::Vector3 towards = (at - centre).normalized();
            if (helpTransform) {
                helpTransform->LookAt(at);
                towards = helpTransform->forward();
            }
            rim->transform()->SetPosition(centre + towards * radarDistance);
        }
        if (rim) rim->SetLayer(outOfRange ? Engine::Layers::Radar : Engine::Layers::Invisible);
        mark->SetLayer(outOfRange ? Engine::Layers::Invisible : Engine::Layers::Radar);
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Radar
