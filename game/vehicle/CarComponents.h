#pragma once
// A self-running light and gauge show for a car template, independent of the car controller:
// lamps and indicators blink on timers and the needles, cabin wheel and front wheels follow a
// show value that rises while the front lights are on and falls while they are off.
#include "engine/assets/Registry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class CarComponents final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(CarComponents)

    bool blink = false;
    bool frontLightsOn = false;
    bool brakeEffectsOn = false;
    bool indicatorLightOn = false;
    Engine::Ref<Engine::GameObject> brakeEffects;
    Engine::Ref<Engine::GameObject> frontLightEffects;
    Engine::Ref<Engine::GameObject> reverseEffect;
    Engine::Ref<Engine::GameObject> indicatorR;
    Engine::Ref<Engine::GameObject> indicatorL;
    Engine::Ref<Engine::GameObject> SpeedNeedle;
    Engine::Vector2 SpeedNeedleRotateRange;  // angle at 0 and at 1
    Engine::Vector3 SpeedEulers;
    Engine::Ref<Engine::GameObject> RpmNeedle;
    Engine::Vector2 RpmNeedleRotateRange;
    Engine::Vector3 RpmdEulers;
    float _NeedleSmoothing = 0.0f;
    Engine::Ref<Engine::GameObject> steeringWheel;
    float rotateNeedles = 0.0f;
    Engine::Ref<Engine::GameObject> wheel_FR;
    Engine::Ref<Engine::GameObject> wheel_FL;
    Engine::Ref<Engine::Text> txtSpeed;
    Engine::Ref<Engine::Text> txtRPM;
    Engine::Ref<Engine::Text> txtSpeed2;
    Engine::Ref<Engine::Slider> sliderRPM;
    Engine::RoutineHandle lightsRoutine;
    Engine::RoutineHandle indicatorRoutine;

    void Start() override;
    void Update() override;

private:
    Engine::Routine FlipLights();
    Engine::Routine FlipIndicators();
    void EaseNeedle(Engine::GameObject* needle, const Engine::Vector3& kept, const Engine::Vector2& range, float dt);
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
