// The controller's life cycle and drivetrain: wheels, engine, brakes, differential, anti-roll
// bars, gearbox and righting an overturned car. Speeds are |velocity| × 3 throughout.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "game/vehicle/CarManager.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Vehicle {

using Engine::Mathf::Clamp;
using Engine::Mathf::Lerp;

namespace {

constexpr float kSpeedUnit = 3.0f;
constexpr float kShiftSeconds = 0.35f;
constexpr float kMaxAngularVelocity = 5.0f;
constexpr float kWheelSpinLimit = 3000.0f;

const std::string& ActiveSceneName() { return Engine::SceneManager::GetActiveScene().name(); }
bool IsTestScene(const std::string& name) { return name == "test" || name == "testMenu"; }

}  // namespace

// Returns `holds` unchanged, so callers can put it straight into a condition. Each fault has its
// own bit in faultsLogged_, which keeps checks that run every step from flooding the log.
bool VeltraCarControllerV2::Fault(ContentFault fault, bool holds, const char* message) {
    if (holds && !(faultsLogged_ & fault)) {
        faultsLogged_ |= fault;
        Engine::Debug::LogWarning("VeltraCarControllerV2 on '" + gameObject()->name() + "': " + message);
    }
    return holds;
}

// CarController asks this before any step dereferences the four wheels or the body. The || stops
// at the first fault, so a missing body is reported only once all four wheels are there.
bool VeltraCarControllerV2::WheelsMissing() {
    return Fault(MissingWheel, !FrontLeftWheelCollider || !FrontRightWheelCollider || !RearLeftWheelCollider || !RearRightWheelCollider,
                 "a wheel collider is missing; the wheel steps are skipped") ||
           Fault(MissingRigidbody, !rigid, "the car has no rigid body; the wheel steps are skipped");
}

// The torque writes of this file pass through here, so a NaN or infinity does not reach the
// physics. Only the bad value becomes 0; the other one is kept.
void VeltraCarControllerV2::SetWheel(Engine::WheelCollider& wheel, float motor, float brakeTorque) {
    if (Fault(NonFiniteValue, !std::isfinite(motor) || !std::isfinite(brakeTorque),
              "a torque is not a finite number (check the tuning values); it is set to 0")) {
        motor = std::isfinite(motor) ? motor : 0.0f;
        brakeTorque = std::isfinite(brakeTorque) ? brakeTorque : 0.0f;
    }
    wheel.motorTorque = motor;
    wheel.brakeTorque = brakeTorque;
}

// Hands each wheel its current motor torque back, so that braking changes the brakes alone. Needs
// all four wheels to be present.
void VeltraCarControllerV2::SetBrakes(float front, float rear) {
    SetWheel(*FrontLeftWheelCollider, FrontLeftWheelCollider->motorTorque, front);
    SetWheel(*FrontRightWheelCollider, FrontRightWheelCollider->motorTorque, front);
    SetWheel(*RearLeftWheelCollider, RearLeftWheelCollider->motorTorque, rear);
    SetWheel(*RearRightWheelCollider, RearRightWheelCollider->motorTorque, rear);
}

void VeltraCarControllerV2::Start() {
    carManager = gameObject()->GetComponent<Vehicle::CarManager>();
    // In the menu the car takes no input, and `test` turns off the health steps and the no-hit
    // timer. Both flags are set before Init, which returns early in this scene.
    if (ActiveSceneName() == "Menu") {
        test = true;
        canControl = false;
    }
    Init();
}

void VeltraCarControllerV2::Update() { CarExtentions(); }

// Forces run at the physics step, while the inputs they use are gathered per frame in
// CarExtentions, so several steps may share one frame's input.
void VeltraCarControllerV2::FixedUpdate() {
    if (ActiveSceneName() == "Menu") return;
    CarController();
    if (!test) HealthSystem();
}

void VeltraCarControllerV2::OnGUI() {
    if (canControl && ActiveSceneName() != "Menu") DrawMobileGUI();
}

void VeltraCarControllerV2::OnCollisionEnter(const Engine::Collision& collision) {
    if (ActiveSceneName() != "Game") return;
    CarCrashSoundCollision(collision);
    CarCrashDamageCollision(collision);
}

// Fetches the body before the steps that need it: DamageInit at the end takes the starting health
// from its mass. In the menu only the visuals, body and wheel list are set up.
void VeltraCarControllerV2::Init() {
    initVisualEffects();
    rigid = gameObject()->GetComponent<Engine::Rigidbody>();
    // This is the step of the whole game, not just of this car: 0.02 s makes 50 physics steps per
    // second.
    Engine::Time::SetFixedDeltaTime(0.02f);
    if (rigid) rigid->SetMaxAngularVelocity(kMaxAngularVelocity);

    allWheelColliders.clear();
    for (Engine::WheelCollider* wheel : gameObject()->GetComponentsInChildren<Engine::WheelCollider>(true))
        allWheelColliders.emplace_back(wheel);
    rotationValueExtra.assign(ExtraRearWheelsCollider.size(), 0.0f);

    const std::string& scene = ActiveSceneName();
    if (scene == "Menu") {
        Effects(false);
        return;
    }
    if (IsTestScene(scene)) {
        DerbyMode = false;
        test = true;
        maxSoundVolume = 1.5f;
    }

    // Engine() overwrites steerAngle at every step, so the tuned value is saved here as the lock
    // at standstill.
    defSteerAngle = steerAngle;
    size = 1.0f;
    if (!test && dashBoard) HookUpDashboard();
    mobileController = Engine::Application::isMobilePlatform();
    if (autoFindButtons && mobileController) FindMobileButtons();
    SoundsInitialize();
    SmokeInit();
    MobileGUI();
    SteeringWheelInit();
    if (!test) HealthSysInit();
    DamageInit();
}

// The per-frame half of the controller. Inputs are read before ShiftGears, which works with the
// speed and engine rpm left by the latest physics step.
void VeltraCarControllerV2::CarExtentions() {
    if (canControl) {
        // One driver is chosen per frame. DerbyMode takes precedence over touch controls, and its
        // branch also clears mobileController.
        if (mobileController && !DerbyMode) {
            if (_mobileControllerType == MobileGUIType::AltUIController)
                AltUIControlling();
            else
                UIControlling();
            MobileSteeringInputs();
            if (steeringWheelControl) SteeringWheelControlling();
        } else if (DerbyMode) {
            DerbyControlling();
            mobileController = false;
        } else {
            KeyboardControlling();
        }
        Lights();
        ResetCar();
        ShiftGears();
    }
    // From here on the steps do not depend on canControl as a group, so a car nobody drives still
    // runs them.
    WheelAlign();
    SkidAudio();
    WheelCamber();
    if (chassis) Chassis();
    if (!test && dashBoard && canControl && restartDashBoard) DashboardGUI();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::E) && carManager && carManager->Effects()) carManager->Effects()->Detonation();
    if (!test) CarTimer();
}

// The physics half of the controller. Order matters: Differential sets the ratios that Engine()
// multiplies into the drive torque, and Engine() passes on the brake torque that Braking has just
// written. Braking itself still sees `reversing` from the previous step.
void VeltraCarControllerV2::CarController() {
    if (WheelsMissing()) return;
    Braking();
    Differential();
    AntiRollBars();
    SmokeWeedEveryday();
    if (canControl) {
        Engine();
        return;
    }
    // Without control the car rolls to a stop: no drive and a light brake on all four wheels,
    // replacing what Braking set. A brake of 2400 gives 200 per wheel.
    for (Engine::WheelCollider* wheel : {FrontLeftWheelCollider.Get(), FrontRightWheelCollider.Get(), RearLeftWheelCollider.Get(),
                                         RearRightWheelCollider.Get()})
        SetWheel(*wheel, 0.0f, brake / 12.0f);
    EngineSoundFades();
}

// Refreshes speed, drag, steering lock, engine rpm and the reverse state, then drives the wheels.
// The torque comes last because ApplyWheelTorque reads speed and reversing from here.
void VeltraCarControllerV2::Engine() {
    const Engine::Vector3 velocity = rigid->velocity();
    speed = velocity.magnitude() * kSpeedUnit;

    const float forward = transform()->InverseTransformDirection(velocity).z;
    acceleration = (forward - lastVelocity) / Engine::Time::fixedDeltaTime();
    lastVelocity = forward;
    // Drag only while the car speeds up.
    const float drag = Clamp(acceleration / 50.0f, 0.0f, 0.4f);
    // An acceleration of 10 gives a drag of 0.2, and 20 or more the cap of 0.4. A value that is
    // not finite leaves the previous drag in place.
    if (std::isfinite(drag)) rigid->SetDrag(drag);

    // The lock narrows with speed: from 40 at rest to 10 at speed 100, a speed of 50 gives 25, and
    // beyond 100 it stays at 10 because Lerp clamps.
    steerAngle = Lerp(defSteerAngle, highspeedsteerAngle, speed / highspeedsteerAngleAtspeed);

    const float rearLeftRpm = RearLeftWheelCollider->rpm();
    // The gear is 0-based, hence the + 1. With a minimum of 1000, a shift rate of 10 and both rear
    // wheels at 200 rpm, the first gear gives 5000 and the second 2500, before clamping.
    engineRPM = Clamp((minEngineRPM + gearShiftRate * std::abs(rearLeftRpm + RearRightWheelCollider->rpm())) / (currentGear + 1),
                      minEngineRPM, maxEngineRPM);

    // Uses the permission left by the previous step, since canGoReverseNow is updated just below.
    // A released throttle at low rpm counts as reversing too, but its torque is then 0.
    reversing = motorInput <= 0.0f && rearLeftRpm < 20.0f && canGoReverseNow;
    // Without autoReverse the car must nearly stop first. The speed test wins over the forward
    // test, and when neither applies the last answer stands. Speed is tripled and `forward` is
    // not, so the 5 means about 1.7 units per second.
    if (autoReverse)
        canGoReverseNow = true;
    else if (motorInput >= -1.0f && speed < 5.0f)
        canGoReverseNow = true;
    else if (motorInput < 0.0f && forward > 1.0f)
        canGoReverseNow = false;
    EngineSoundFollowsEngine();

    // Keeps the wheel's brake torque as Braking left it; only the drive changes.
    auto drive = [this](Engine::WheelCollider& wheel, bool leftSide) { SetWheel(wheel, ApplyWheelTorque(leftSide), wheel.brakeTorque); };
    switch (_wheelTypeChoise) {
        case WheelType::FWD:
            drive(*FrontLeftWheelCollider, true);
            drive(*FrontRightWheelCollider, false);
            break;
        case WheelType::RWD:
            drive(*RearLeftWheelCollider, true);
            drive(*RearRightWheelCollider, false);
            break;
        case WheelType::AWD:
            drive(*FrontLeftWheelCollider, true);
            drive(*FrontRightWheelCollider, false);
            drive(*RearLeftWheelCollider, true);
            drive(*RearRightWheelCollider, false);
            break;
    }
    // Extra rear wheels are driven whatever the wheel type, with the left side's ratio.
    if (applyEngineTorqueToExtraRearWheelColliders)
        for (auto& wheel : ExtraRearWheelsCollider)
            if (wheel) drive(*wheel, true);
}

// Torque for one driven wheel. The cut-offs come first, so no later case can push a car that is
// over its top speed, spinning its wheels or changing gear.
float VeltraCarControllerV2::ApplyWheelTorque(bool leftSide) {
    if (speed > maxspeed || std::abs(FrontLeftWheelCollider->rpm()) > kWheelSpinLimit ||
        std::abs(RearLeftWheelCollider->rpm()) > kWheelSpinLimit)
        return 0.0f;
    if ((reversing && speed > 30.0f) || changingGear) return 0.0f;
    // The input is 0 or negative here, which makes the torque push backwards. Reverse uses neither
    // curve nor boost, so it returns before the curve check and works in a gear that has no curve.
    if (reversing) return engineTorque * motorInput;
    if (Fault(MissingTorqueCurve, currentGear < 0 || currentGear >= static_cast<int>(engineTorqueCurve.size()),
              "fewer torque curves than gears; no drive torque in the gears without one"))
        return 0.0f;
    const float ratio = leftSide ? differentialRatioLeft : differentialRatioRight;
    // A negative input clamps to 0, so asking for the brakes never drives the car backwards. Boost
    // lies outside the clamp: full throttle with a boost of 1.5 gives one and a half times the
    // torque.
    return engineTorque * Clamp(motorInput * ratio, 0.0f, 1.0f) * boostInput *
           engineTorqueCurve[static_cast<size_t>(currentGear)].Evaluate(speed);
}

// The first matching case wins: handbrake on the rear wheels, coasting, foot brake, then release.
// A small input during a gear change skips the coasting case, so the car is not slowed by the
// shift.
void VeltraCarControllerV2::Braking() {
    if (Engine::Input::GetButton("Jump") || mobileHandbrake) {
        SetWheel(*RearLeftWheelCollider, RearLeftWheelCollider->motorTorque, brake);
        SetWheel(*RearRightWheelCollider, RearRightWheelCollider->motorTorque, brake);
    } else if (std::abs(motorInput) <= 0.05f && !changingGear) {
        SetBrakes(brake / 25.0f, brake / 25.0f);  // engine braking while coasting
    } else if (motorInput < 0.0f && !reversing) {
        // The rear gets half the front's torque: at full input a brake of 3000 gives 3000 in front
        // and 1500 behind.
        SetBrakes(brake * std::abs(motorInput), brake * std::abs(motorInput * 0.5f));
    } else {
        // Wheels hold their brake torque until it is rewritten, so it has to be cleared
        // explicitly.
        SetBrakes(0.0f, 0.0f);
    }
}

void VeltraCarControllerV2::Differential() {
    if (!useDifferential) {
        differentialRatioRight = differentialRatioLeft = 1.0f;
        return;
    }
    // All-wheel drive is measured at the rear axle too, and its front wheels share the resulting
    // ratios.
    const bool front = _wheelTypeChoise == WheelType::FWD;
    const float r = std::abs((front ? FrontRightWheelCollider : RearRightWheelCollider)->rpm());
    const float l = std::abs((front ? FrontLeftWheelCollider : RearLeftWheelCollider)->rpm());
    // The faster wheel keeps full drive and the slower one loses some: at 110 rpm right and 90
    // left the difference is 20, the right ratio 225 / 200 clamps to 1 and the left is 185 / 200 =
    // 0.925.
    differentialDifference = Clamp(r - l, -50.0f, 50.0f);
    // Both wheels at rest divide by zero: the quotient is +infinity and the clamped Lerp gives 1.
    differentialRatioRight = Lerp(0.0f, 1.0f, (r + l + 5.0f + differentialDifference) / (r + l));
    differentialRatioLeft = Lerp(0.0f, 1.0f, (r + l + 5.0f - differentialDifference) / (r + l));
}

void VeltraCarControllerV2::AntiRollPair(Engine::WheelCollider& left, Engine::WheelCollider& right) {
    auto travel = [](Engine::WheelCollider& wheel, bool& grounded) {
        Engine::WheelHit hit;
        grounded = wheel.GetGroundHit(hit);
        // A wheel in the air counts as fully extended. It gets no force itself but still shapes
        // the force on its partner.
        if (!grounded) return 1.0f;
        // The contact's height in the wheel's own space, negated, less the radius: read from the
        // wheel's ray rather than by inverting the wheel's matrix every step.
        return (wheel.groundDistance() - wheel.center.y - wheel.radius) / wheel.suspensionDistance;
    };
    bool leftGrounded = false, rightGrounded = false;
    const float force = (travel(left, leftGrounded) - travel(right, rightGrounded)) * antiRoll;
    // A suspension distance of 0 can make the quotient infinite or NaN, which must not reach the
    // body.
    if (!std::isfinite(force)) return;
    if (leftGrounded) rigid->AddForceAtPosition(left.transform()->up() * -force, left.transform()->position());
    if (rightGrounded) rigid->AddForceAtPosition(right.transform()->up() * force, right.transform()->position());
}

void VeltraCarControllerV2::AntiRollBars() {
    AntiRollPair(*FrontLeftWheelCollider, *FrontRightWheelCollider);
    AntiRollPair(*RearLeftWheelCollider, *RearRightWheelCollider);
    // Extra yaw from the steering input, only with both rear wheels on the ground: an input of 0.5
    // gives 500. Derby cars steer their wheels directly and leave steerInput at 0, so they get
    // none.
    const float turn = steerInput * 1000.0f;
    if (RearLeftWheelCollider->isGrounded() && RearRightWheelCollider->isGrounded() && std::isfinite(turn))
        rigid->AddTorque(transform()->up() * turn);
}

void VeltraCarControllerV2::ShiftGears() {
    if (!automaticGear) {
        if (currentGear < totalGears - 1 && !changingGear && Engine::Input::GetButtonDown("VeltraShiftUp"))
            StartRoutine(ChangingGear(currentGear + 1));
        if (currentGear >= 1 && Engine::Input::GetButtonDown("VeltraShiftDown")) StartRoutine(ChangingGear(currentGear - 1));
        return;
    }
    const int gears = static_cast<int>(gearSpeed.size());
    // Shifts up once speed passes the next gear's entry in gearSpeed. The fault check must stand
    // before the lookup it guards, and after the gear limit so that the top gear raises no
    // warning.
    if (currentGear < totalGears - 1 && !changingGear && RearLeftWheelCollider && RearLeftWheelCollider->rpm() >= 0.0f &&
        !Fault(MissingGearSpeed, currentGear + 1 >= gears, "fewer gear speeds than gears; the gearbox stays below the missing ones") &&
        speed > gearSpeed[static_cast<size_t>(currentGear + 1)])
        StartRoutine(ChangingGear(currentGear + 1));
    // With gear speeds 0, 40 and 80, a car in gear 2 at speed 50 starts changes to 0 and 1 and
    // ends in gear 1.
    if (currentGear >= 1 && engineRPM < minEngineRPM + 1000.0f && !changingGear) {
        // Every qualifying gear starts its own change; they end together and the highest sets the gear.
        for (int i = 0; i < gears; ++i)
            if (speed > gearSpeed[static_cast<size_t>(i)]) StartRoutine(ChangingGear(i));
    }
}

// While changingGear is set, ApplyWheelTorque gives no drive. The old gear stays in force for the
// rpm until the wait ends, then flag and gear change together.
Engine::Routine VeltraCarControllerV2::ChangingGear(int gear) {
    changingGear = true;
    PlayGearShiftingSound();
    co_await Engine::WaitSeconds{kShiftSeconds};
    changingGear = false;
    currentGear = gear;
}

void VeltraCarControllerV2::ResetCar() {
    if (speed >= 5.0f || !rigid || rigid->isKinematic()) return;
    const Engine::Vector3 euler = transform()->eulerAngles();
    // Euler angles are expected in 0 to 360, so a lean of -30 reads as 330 and counts as upright,
    // while 90 counts as overturned.
    auto overturned = [](float angle) { return angle > 60.0f && angle < 300.0f; };
    // Lifts the car by 3 so that it does not turn inside the ground. The identity rotation also
    // drops its heading.
    auto reset = [this] {
        transform()->SetPositionAndRotation(transform()->position() + Engine::Vector3(0, 3, 0), Engine::Quaternion::identity);
        resetTime = 0.0f;
    };
    if (overturned(euler.z)) {
        resetTime += Engine::Time::deltaTime();
        if (resetTime > 3.0f) reset();
    }
    if (overturned(euler.x)) {
        resetTime += Engine::Time::deltaTime();
        if (resetTime > 3.0f) reset();
    }
}

// Switching off needs no sound call: without control CarController takes its idle branch, which
// brakes lightly and fades the engine sound.
void VeltraCarControllerV2::KillOrStartEngine(bool i) {
    canControl = i;
    if (i) StartEngineSound();
}

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
