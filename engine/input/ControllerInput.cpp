/*
 * Turns SDL controller events into axis values for the InputSystem and key holds for HeldKeys.
 * HandleEvent sorts events by type; each pad's last axis positions and accelerometer reading stay
 * in pads_ under its SDL instance id, and PadFor makes the entry if an event arrives first. What
 * goes out is labelled with the pad's source name or instance id, and Rest uses the same labels to
 * withdraw it, both when a pad is pulled out and in ReleaseAll.
 */
#include "engine/input/ControllerInput.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/HeldKeys.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

// What a pad button does besides holding its JoystickButton key: a device value on an axis,
// a key, or both.
struct ButtonBinding {
    SDL_GameControllerButton button;
    // Empty for a button that only holds a key; value is then not used.
    std::string_view axis;
    float value;
    KeyCode key;
};
// Start and Back share Escape but hold it under their own button numbers, so Escape stays down
// until both are let go.
constexpr ButtonBinding kBindings[] = {
    {SDL_CONTROLLER_BUTTON_A, "Jump", 1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_B, "Fire2", 1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_X, "Fire1", 1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_Y, {}, 0.0f, KeyCode::C},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "VeltraShiftUp", 1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "VeltraShiftDown", 1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_START, {}, 0.0f, KeyCode::Escape},
    {SDL_CONTROLLER_BUTTON_BACK, {}, 0.0f, KeyCode::Escape},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Vertical", 1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Vertical", -1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Horizontal", -1.0f, KeyCode::None},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Horizontal", 1.0f, KeyCode::None},
};

constexpr int kJoystickButtonKeys = static_cast<int>(KeyCode::JoystickButton15) -
                                    static_cast<int>(KeyCode::JoystickButton0) + 1;

// Buttons outside the JoystickButton range give None, which HeldKeys ignores, so callers need no
// check of their own.
KeyCode JoystickButtonKey(int button) {
    if (button < 0 || button >= kJoystickButtonKeys) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}

// Gives each button of each pad its own source name, such as "pad0 a". Button and Rest must build
// it the same way, or a value set on press would not be withdrawn.
std::string ButtonSource(const std::string& pad, SDL_GameControllerButton button) {
    const char* name = SDL_GameControllerGetStringForButton(button);
    return pad + " " + (name ? name : std::to_string(button));
}

}  // namespace

ControllerInput::~ControllerInput() {
    for (auto& [id, pad] : pads_)
        if (pad.handle) SDL_GameControllerClose(pad.handle);
}

void ControllerInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        // Here `which` is a device index; in the other controller events it is the instance id,
        // the key of pads_.
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: MoveAxis(event.caxis.which, event.caxis.axis, event.caxis.value); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERSENSORUPDATE: Sense(event.csensor.which, event.csensor.sensor, event.csensor.data); break;
        case SDL_JOYDEVICEADDED:
            // SDL sends this event for mapped controllers too; those are opened through
            // SDL_CONTROLLERDEVICEADDED, so only the rest are warned about.
            if (!SDL_IsGameController(event.jdevice.which)) {
                const char* name = SDL_JoystickNameForIndex(event.jdevice.which);
                Debug::LogWarning(std::string("Joystick '") + (name ? name : "?") +
                                  "' has no game-controller mapping and is ignored; give SDL one in "
                                  "SDL_GAMECONTROLLERCONFIG or a file named by SDL_GAMECONTROLLERCONFIG_FILE");
            }
            break;
        default: break;
    }
}

// Finds the pad or adds one without a handle. try_emplace leaves an existing entry as it is, so
// its handle and axes survive.
ControllerInput::Pad& ControllerInput::PadFor(int instanceId) {
    return pads_.try_emplace(instanceId, Pad{.source = "pad" + std::to_string(instanceId)}).first->second;
}

void ControllerInput::Open(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Debug::LogWarning(std::string("Cannot open game controller ") + std::to_string(deviceIndex) + ": " +
                          SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = PadFor(id);
    // SDL counts the opens of a device, so closing the second handle leaves the first one working.
    if (pad.handle) {  // reported twice (present at start-up): drop the extra reference
        SDL_GameControllerClose(handle);
        return;
    }
    pad.handle = handle;
    // SDL sends no sensor updates until the sensor is switched on; SetSensorEnabled returns 0 when
    // that worked.
    const bool accelerometer = SDL_GameControllerHasSensor(handle, SDL_SENSOR_ACCEL) &&
                               SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
    const char* name = SDL_GameControllerName(handle);
    Debug::Log("Game controller " + pad.source + " '" + (name ? name : "?") + "' connected" +
               (accelerometer ? " (accelerometer on)" : ""));
}

void ControllerInput::Close(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    // Must come before the erase: Rest needs the pad's source name to withdraw its values and its
    // id to let go of its keys.
    Rest(instanceId, it->second);
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    Debug::Log("Game controller " + it->second.source + " disconnected");
    pads_.erase(it);
}

void ControllerInput::MoveAxis(int instanceId, int axis, int value) {
    Pad& pad = PadFor(instanceId);
    if (axis < 0 || axis >= static_cast<int>(pad.axes.size())) return;
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    pad.axes[axis] = std::clamp(static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f);
    PublishAxes(pad);
}

// Sends both sources again on any axis change, from the positions kept in the pad, because each
// event carries one axis while the trigger source combines two.
void ControllerInput::PublishAxes(const Pad& pad) {
    auto axis = [&](SDL_GameControllerAxis a, float deadZone) { return ApplyDeadZone(pad.axes[a], deadZone); };
    input_.SetAnalogue("Horizontal", pad.source + " stick", axis(SDL_CONTROLLER_AXIS_LEFTX, kStickDeadZone));
    // SDL's stick y grows downward; pushing the stick forward drives forward.
    input_.SetAnalogue("Vertical", pad.source + " stick", -axis(SDL_CONTROLLER_AXIS_LEFTY, kStickDeadZone));
    // One source for both triggers: squeezing both cancels out, like both pedals at once.
    input_.SetAnalogue("Vertical", pad.source + " triggers",
                       axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerDeadZone) -
                           axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerDeadZone));
}

void ControllerInput::Button(int instanceId, int button, bool down) {
    const Pad& pad = PadFor(instanceId);
    // The pad and button together name the holder, so two pads pressing the same button hold the
    // key separately.
    const KeyHolder holder{instanceId, button};
    auto hold = [&](KeyCode key) { down ? keys_.Hold(key, holder) : keys_.LetGo(key, holder); };
    hold(JoystickButtonKey(button));
    // Runs through the whole table without stopping at a match, so a button may have more than one
    // row.
    for (const ButtonBinding& binding : kBindings) {
        if (binding.button != button) continue;
        // Letting go sends 0, which withdraws this button's source and leaves the stick's value on
        // the same axis in place.
        if (!binding.axis.empty())
            input_.SetAnalogue(binding.axis, ButtonSource(pad.source, binding.button), down ? binding.value : 0.0f);
        hold(binding.key);
    }
}

void ControllerInput::Sense(int instanceId, int sensor, const float* data) {
    // Gyroscope and other sensor readings are dropped here.
    if (sensor != SDL_SENSOR_ACCEL) return;
    // SDL reports the force holding the pad up (+y at rest) in m/s²; phones report gravity in g.
    PadFor(instanceId).acceleration = Vector3(data[0], data[1], data[2]) * (-1.0f / SDL_STANDARD_GRAVITY);
    // The latest reading wins: with two such pads, Acceleration follows whichever reported last.
    lastSensorPad_ = instanceId;
}

std::optional<Vector3> ControllerInput::Acceleration() const {
    auto it = pads_.find(lastSensorPad_);
    // Empty when that pad is gone (or none has reported yet, id -1), and also after Rest has
    // cleared its reading.
    return it == pads_.end() ? std::nullopt : it->second.acceleration;
}

// Clears the stored axes before publishing them, so the stick and trigger sources go to rest, then
// withdraws the button sources one by one. The pad stays in pads_ with its handle open.
void ControllerInput::Rest(int instanceId, Pad& pad) {
    pad.axes.fill(0.0f);
    pad.acceleration.reset();
    PublishAxes(pad);
    for (const ButtonBinding& binding : kBindings)
        if (!binding.axis.empty()) input_.SetAnalogue(binding.axis, ButtonSource(pad.source, binding.button), 0.0f);
    keys_.LetGoDevice(instanceId);
}

void ControllerInput::ReleaseAll() {
    // A stick still pushed reads as centred until SDL reports its next movement.
    for (auto& [id, pad] : pads_) Rest(id, pad);
}

}  // namespace Engine
