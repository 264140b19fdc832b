#pragma once
// Phone controls (--touch) in a vehicle test world with the UI running on the real input path:
// the scene's on-screen buttons of one kind, held by fingers, and the player's car that takes them.
#include <map>
#include <string>

#include "engine/runtime/Application.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/vehicle/VeltraAltUIController.h"
#include "game/vehicle/VeltraMobileButtons.h"
#include "game/vehicle/VeltraUIController.h"
#include "tests/game/vehicle/VehicleFixture.h"

namespace Quarlow::Projects::Ironhowl::Vehicle::Testing {

// The six button slots of VeltraMobileButtons, in its order.
enum Button { Gas, Brake, Left, Right, Handbrake, Boost };

class TouchTest : public VehicleTest {
protected:
    using Kind = VeltraCarControllerV2::MobileGUIType;

    TouchTest() : saved_(Engine::Application::Info()) {
        Engine::ApplicationInfo phone = saved_;
        phone.touch = true;
        Engine::Application::Configure(phone);
        runtime().AddSystem(&ui_);
        Engine::Testing::Ground();
    }
    ~TouchTest() override { Engine::Application::Configure(saved_); }

    // The scene's buttons of one kind in a row across the upper half of the screen, then the player's car.
    VeltraCarControllerV2* PlayerWithButtons(Kind kind) {
        Engine::GameObject* canvas = Engine::DefaultControls::CreateCanvas("MobileControls");
        auto* mobile = canvas->AddComponent<VeltraMobileButtons>();
        Engine::Ref<Engine::GameObject>* slots[] = {&mobile->gasButton,   &mobile->brakeButton,     &mobile->leftButton,
                                                    &mobile->rightButton, &mobile->handbrakeButton, &mobile->boostButton};
        for (int i = 0; i < 6; ++i) {
            Engine::Image* image = Engine::DefaultControls::CreateImage(canvas, "Button" + std::to_string(i), Engine::Color::white,
                                                                        {200.0f, 200.0f});
            image->rectTransform()->anchoredPosition = {-750.0f + 300.0f * i, 300.0f};
            Engine::GameObject* button = image->gameObject();
            if (kind == Kind::UIController)
                button->AddComponent<VeltraUIController>();
            else
                button->AddComponent<VeltraAltUIController>();
            slots[i]->Reset(button);
            buttons_[i] = button;
        }
        VeltraCarControllerV2* car = BuildCar("Player", Engine::Vector3::zero);
        car->_mobileControllerType = kind;
        return car;
    }
    void Touch(Button button, bool down) {
        const Engine::Vector2 at = Engine::UiAutomation::ScreenCenter(buttons_[button]);
        down ? input_.TouchBegin(button, at) : input_.TouchEnd(button, at);
    }
    Engine::GameObject* ButtonObject(Button button) { return buttons_[button]; }
    static float Steer(const VeltraCarControllerV2& car) { return car.FrontLeftWheelCollider->steerAngle; }

    Engine::UiSystem ui_;
    std::map<int, Engine::GameObject*> buttons_;

private:
    Engine::ApplicationInfo saved_;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle::Testing
