#pragma once
// The car controller on the root of every car, the player's and the computer drivers' alike.
// One class; its members are defined in one source file per concern:
//   drivetrain.cpp      life cycle, wheels, engine, brakes, differential, gears, righting
//   inputs.cpp          driver inputs
//   visuals.cpp         wheel models, camber, chassis lean, lights, dashboard, wheel authoring
// Further concerns (derby driver, damage, sounds and effects) join with their own files and
// their own field groups below.
#include <cstdint>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/services/MulticastAction.h"
#include "game/vehicle/TorqueCurve.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

class CarManager;
class VeltraDashboardInputs;

class VeltraCarControllerV2 final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraCarControllerV2)

    enum class WheelType { FWD = 0, RWD = 1, AWD = 2 };
    enum class DashboardType { UIDashboard = 0, AltUIDashboard = 1 };

    // ---- Core and drivetrain ----
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<Engine::WheelCollider> FrontLeftWheelCollider;
    Engine::Ref<Engine::WheelCollider> FrontRightWheelCollider;
    Engine::Ref<Engine::WheelCollider> RearLeftWheelCollider;
    Engine::Ref<Engine::WheelCollider> RearRightWheelCollider;
    std::vector<Engine::Ref<Engine::WheelCollider>> allWheelColliders;
    std::vector<Engine::Ref<Engine::WheelCollider>> ExtraRearWheelsCollider;
    bool applyEngineTorqueToExtraRearWheelColliders = true;
    WheelType _wheelTypeChoise = WheelType::FWD;
    bool canControl = true;
    bool autoReverse = false;
    bool automaticGear = true;
    bool canGoReverseNow = false;
    std::vector<TorqueCurve> engineTorqueCurve;
    std::vector<float> gearSpeed;
    float engineTorque = 2500.0f;
    float maxEngineRPM = 6000.0f;
    float minEngineRPM = 1000.0f;
    float steerAngle = 40.0f;
    float highspeedsteerAngle = 10.0f;
    float highspeedsteerAngleAtspeed = 100.0f;
    float antiRoll = 10000.0f;
    float speed = 0.0f;
    float brake = 4000.0f;
    float maxspeed = 180.0f;
    bool useDifferential = true;
    float differentialRatioRight = 0.0f;
    float differentialRatioLeft = 0.0f;
    float differentialDifference = 0.0f;
    float resetTime = 0.0f;
    float defSteerAngle = 0.0f;
    int currentGear = 0;
    int totalGears = 6;
    bool changingGear = false;
    float gearShiftRate = 12.0f;
    bool reversing = false;
    float acceleration = 0.0f;
    float lastVelocity = 0.0f;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    float boostInput = 1.0f;
    bool mobileHandbrake = false;
    float engineRPM = 0.0f;
    bool test = false;
    float CamSetD = 0.0f;
    float CamSetH = 0.0f;
    float CamSetA = 0.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> hjRbs;
    Engine::Ref<Vehicle::CarManager> carManager;

    // ---- Wheel visuals, lights and dashboard ----
    Engine::Ref<Engine::Transform> FrontLeftWheelTransform;
    Engine::Ref<Engine::Transform> FrontRightWheelTransform;
    Engine::Ref<Engine::Transform> RearLeftWheelTransform;
    Engine::Ref<Engine::Transform> RearRightWheelTransform;
    std::vector<Engine::Ref<Engine::Transform>> ExtraRearWheelsTransform;
    Engine::Ref<Engine::Transform> SteeringWheel;
    Engine::Ref<Engine::Transform> COM;
    float _rotationValueFL = 0.0f;
    float _rotationValueFR = 0.0f;
    float _rotationValueRL = 0.0f;
    float _rotationValueRR = 0.0f;
    std::vector<float> rotationValueExtra;
    bool headLightsOn = false;
    bool dashBoard = false;
    DashboardType _dashboardType = DashboardType::UIDashboard;
    Engine::Ref<VeltraDashboardInputs> UIInputs;
    Engine::Ref<Engine::Transform> RPMNeedle;
    Engine::Ref<Engine::Transform> KMHNeedle;
    float RPMNeedleRotation = 0.0f;
    float KMHNeedleRotation = 0.0f;
    float smoothedNeedleRotation = 0.0f;
    Engine::Ref<Engine::Transform> RPMNeedleAltUI;
    Engine::Ref<Engine::Transform> KMHNeedleAltUI;
    float minimumRPMNeedleAngle = 20.0f;
    float maximumRPMNeedleAngle = 160.0f;
    float minimumKMHNeedleAngle = -25.0f;
    float maximumKMHNeedleAngle = 155.0f;
    Engine::Ref<Engine::Transform> chassis;
    float chassisVerticalLean = 4.0f;
    float chassisHorizontalLean = 4.0f;
    float horizontalLean = 0.0f;
    float verticalLean = 0.0f;
    std::vector<Engine::Ref<Engine::Light>> headLights;
    std::vector<Engine::Ref<Engine::Light>> brakeLights;
    std::vector<Engine::Ref<Engine::Light>> reverseLights;
    bool restartDashBoard = false;

    // Raised when a gear change starts (each of an overlapping downshift's changes) and when the
    // engine is started: the car's sounds play from these.
    Quarlow::Utils::MulticastAction onGearShift;
    Quarlow::Utils::MulticastAction onEngineStart;

    Vehicle::CarManager* CarManager() const { return carManager.Get(); }

    // Life cycle.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Core and drivetrain.
    void Init();
    void CarExtentions();
    void CarController();
    void Engine();
    float ApplyWheelTorque(bool leftSide);
    void Braking();
    void Differential();
    void AntiRollBars();
    void ShiftGears();
    Engine::Routine ChangingGear(int gear);
    void ResetCar();
    void KillOrStartEngine(bool i);

    // Driver inputs.
    void KeyboardControlling();

    // Wheel visuals, lights and dashboard.
    void WheelAlign();
    void WheelCamber();
    void Chassis();
    void Lights();
    void DashboardGUI();
    // Authoring: builds the wheel colliders from the wheel models (see WheelColliderRules.h).
    void CreateWheelColliders();

private:
    // Content errors, each logged once per car; the step that needs the element is skipped.
    enum ContentFault : uint32_t {
        MissingWheel = 1u << 0,
        MissingTorqueCurve = 1u << 1,
        MissingGearSpeed = 1u << 2,
        NonFiniteValue = 1u << 3,
        MissingRigidbody = 1u << 4,
    };
    // True (after logging the first time) when the fault holds.
    bool Fault(ContentFault fault, bool holds, const char* message);
    bool WheelsMissing();
    // Writes only finite values, so a bad tuning value never reaches the physics.
    void SetWheel(Engine::WheelCollider& wheel, float motor, float brakeTorque);
    void SetBrakes(float front, float rear);
    void AntiRollPair(Engine::WheelCollider& left, Engine::WheelCollider& right);
    void HookUpDashboard();
    Engine::Transform* NeedleOf(Engine::Transform* ui, Engine::Transform* altUi) const;

    uint32_t faultsLogged_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
