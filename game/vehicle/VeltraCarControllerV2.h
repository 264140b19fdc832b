#pragma once
// The car controller on the root of every car, the player's and the computer drivers' alike.
// One class; its members are defined in one source file per concern:
//   drivetrain.cpp      life cycle, wheels, engine, brakes, differential, gears, righting
//   visuals.cpp         wheel models, camber, chassis lean, lights, dashboard, wheel authoring
//   inputs.cpp          keyboard and game-pad driving, the front wheels' steering
//   touch.cpp           on-screen buttons, tilt steering, the on-screen steering wheel
//   touch_gui.cpp       their on-screen drawing and the developer overlay
//   derby.cpp           the derby driver of the computer cars
//   damage.cpp          damage, health, scores, denting (MeshDent), smoke and fire, no-hit timer
//   wreck.cpp           the wreck sequence and the respawn
//   labels.cpp          the opponents' arrows and name labels on the HUD
//   sounds.cpp          engine, squeal, crash and gear sounds; tyre smoke and exhaust
// Each concern registers its own fields (ControllerFields.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextLayout.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Transform.h"
#include "game/match/PlayerInfo.h"
#include "game/vehicle/TorqueCurve.h"

namespace Engine {
class Graphic;
}

namespace Quarlow::Projects::Ironhowl::Vehicle {

class CarManager;
class VeltraDashboardInputs;
class VeltraUIController;
class VeltraAltUIController;

class VeltraCarControllerV2 final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(VeltraCarControllerV2)

    enum class WheelType { FWD = 0, RWD = 1, AWD = 2 };
    enum class DashboardType { UIDashboard = 0, AltUIDashboard = 1 };
    enum class MobileGUIType { UIController = 0, AltUIController = 1 };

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

    // ---- Driver inputs (inputs.cpp, touch.cpp, touch_gui.cpp) ----
    bool mobileController = false;
    MobileGUIType _mobileControllerType = MobileGUIType::UIController;
    bool useAccelerometerForSteer = false;
    bool steeringWheelControl = false;
    float gyroTiltMultiplier = 2.0f;
    bool demoGUI = false;
    Engine::Vector3 defbrakePedalPosition;
    bool autoFindButtons = true;
    Engine::Ref<VeltraAltUIController> gasPedal, brakePedal, leftArrow, rightArrow, handbrakeGui, boostGui;
    Engine::Ref<VeltraUIController> gasPedalUI, brakePedalUI, leftArrowUI, rightArrowUI, handbrakeUI, boostUI;
    float steeringWheelMaximumsteerAngle = 180.0f;
    float steeringWheelGuiScale = 256.0f;
    float _steeringWheelGuiScale = 0.0f;
    float steeringWheelXOffset = 30.0f;
    float steeringWheelYOffset = 30.0f;
    Engine::Vector2 steeringWheelPivotPos;
    float steeringWheelResetPosspeed = 200.0f;
    std::shared_ptr<Engine::TextureAsset> steeringWheelTexture;
    float steeringWheelsteerAngle = 0.0f;
    bool steeringWheelIsTouching = false;
    Engine::Rect steeringWheelTextureRect;
    Engine::Vector2 steeringWheelWheelCenter;
    float steeringWheelOldAngle = 0.0f;
    int touchId = -1;
    Engine::Vector2 touchPos;

    // ---- Derby driver (derby.cpp) ----
    bool DerbyMode = false;
    Engine::Ref<Engine::GameObject> Target;
    float MaxDistance = 5.0f;
    float MaxAlienation = 20.0f;
    float TimeTargetUpdate = 2.0f;
    bool AllowRandomTarget = false;
    float TimeRandomTarget = 30.0f;
    float TimeToRandom = 0.0f;
    float TimerUpdateTarget = 0.0f;
    bool ModeAlienation = false;
    float maxRotate = 30.0f;

    // ---- Damage, health, scores and respawn (damage.cpp, wreck.cpp, labels.cpp) ----
    int collisionForceLimit = 5;
    float maxMoveDelta = 1.0f;
    float maxCollisionStrength = 50.0f;
    float YforceDamp = 0.1f;
    float demolutionRange = 0.5f;
    float impactDirManipulator = 0.0f;
    std::vector<Engine::Ref<Engine::MeshFilter>> optionalMeshList;
    std::vector<Engine::Ref<Engine::MeshFilter>> meshfilters;
    float sqrDemRange = 0.0f;
    bool CrashMode = false;
    bool CarHealth = false;
    bool enableBar = false;
    float ExtraHealth = 0.0f;
    float Health = 0.0f;
    Engine::Ref<Engine::Scrollbar> HealthBar;
    float size = 1.0f;
    bool isSmokes = false, isFires = false, isExploding = false, isBoom = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> smokes, fires, explosions;
    bool isArrows = false, isNames = false;
    std::shared_ptr<Engine::Font> font;
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
    int fontSize = 14;
    Engine::TextAnchor textAnchor = Engine::TextAnchor::MiddleCenter;
    std::vector<Engine::Ref<Engine::GameObject>> UIobjs;
    Engine::Vector3 screenPosition;
    Engine::Vector3 cameraRelative;
    int SMDamage = 0;
    int destructionMoney = 0;
    float carTimeTimer = 0.0f;
    int CrashedCount = 0;
    PlayerData playerData;

    // ---- Sounds and smoke (sounds.cpp) ----
    Engine::Ref<Engine::AudioSource> skidSound;
    std::shared_ptr<Engine::AudioClip> skidClip;
    Engine::Ref<Engine::AudioSource> crashSound;
    std::vector<std::shared_ptr<Engine::AudioClip>> crashClips;
    Engine::Ref<Engine::AudioSource> engineStartSound;
    std::shared_ptr<Engine::AudioClip> engineStartClip;
    Engine::Ref<Engine::AudioSource> engineSound;
    std::shared_ptr<Engine::AudioClip> engineClip;
    Engine::Ref<Engine::AudioSource> gearShiftingSound;
    std::vector<std::shared_ptr<Engine::AudioClip>> gearShiftingClips;
    float maxSoundVolume = 0.0f;
    bool isSmoke = false;
    std::shared_ptr<Engine::TemplateAsset> wheelSlipTemplate;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _wheelParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> exhaustGas;

    Vehicle::CarManager* CarManager() const { return carManager.Get(); }

    // Life cycle.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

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
    void UIControlling();
    void AltUIControlling();
    void MobileSteeringInputs();
    void SteeringWheelControlling();
    void MobileGUI();
    void SteeringWheelInit();
    // The on-screen wheel and buttons, and the developer overlay (every GUI pass).
    void DrawMobileGUI();
    void DrawDemoGUI();
    // Takes the on-screen buttons of the configured kind from the scene's VeltraMobileButtons.
    void FindMobileButtons();
    // Both front wheels' steer angle; a non-finite angle or a missing wheel changes nothing.
    void SteerFrontWheels(float angle);

    // Derby driver.
    void DerbyControlling();

    // Damage, health, scores and respawn.
    void CarCrashDamageCollision(const Engine::Collision& collision);
    void ReCalculateCarHealth(const Engine::Collision& collision);
    void OnMeshForce(Engine::Vector3 originPos, float force);
    void OnMeshForce(Engine::Vector4 originPosAndForce);
    void Damage(int damage);
    void SyncDamage(int target, int damage);
    void SyncScores(int target, int scores);
    void ApplyDamage(int playerID, int damage);
    void ApplyScores(int playerID, int scores);
    void HealthBarSystem();
    void FireSmokeSystem();
    void CarDestroy();
    void CarCrash();
    void RestartInit();
    void Restart(float delay);
    Engine::Routine RestartDelay(float delay);
    void RestartForce();
    void HealthSysInit();
    void HealthSystem();
    void CarTimer();
    // The deformation and health set-up at the end of Init.
    void DamageInit();

    // Sounds and smoke.
    Engine::Ref<Engine::AudioSource> CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                                       std::shared_ptr<Engine::AudioClip> audioClip, bool loop,
                                                       bool playNow, bool destroyAfterFinished);
    void SoundsInitialize();
    void StartEngineSound();
    void SkidAudio();
    void CarCrashSoundCollision(const Engine::Collision& collision);
    void SmokeInit();
    void SmokeWeedEveryday();
    void initVisualEffects();
    void Effects(bool enable);
    // A random gear-change one-shot (nothing without clips), from ChangingGear.
    void PlayGearShiftingSound();
    // The engine loop follows throttle and rpm while the car drives (each Engine step) and fades
    // out when the car cannot be controlled (each CarController step without control).
    void EngineSoundFollowsEngine();
    void EngineSoundFades();
    // The squeal's volume for the ground contacts of the front right and rear right wheels; none
    // when neither slips enough to squeal.
    static std::optional<float> SquealVolume(const Engine::WheelHit& frontRight, const Engine::WheelHit& rearRight);
    // A clip picked uniformly at random; null for an empty list.
    static std::shared_ptr<Engine::AudioClip> RandomClip(const std::vector<std::shared_ptr<Engine::AudioClip>>& clips);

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

    // ---- Arrow and name label (labels.cpp) ----
    // Their Graphic, tinted every physics step: looked up again once gone or on another object.
    Engine::Ref<Engine::Graphic> arrowGraphic_;
    Engine::Ref<Engine::Graphic> labelGraphic_;
};

}  // namespace Quarlow::Projects::Ironhowl::Vehicle
