/*
 * Sorts SDL events by kind into key holds, text, pointer and finger calls on the InputSystem, and
 * passes what is left to the controllers. Keyboard, mouse and pads share one set of held keys, so
 * losing focus can release them together. Once a frame PollInput retires finger ids and picks one
 * source of acceleration. Events come in through HandleEvent; the nested watch adds only window
 * events, once OpenDevices has run.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/input/TiltKeys.h"
#include "engine/runtime/Time.h"

namespace Engine {

class SdlInput::Devices {
public:
    // SDL keeps this raw address until the destructor removes the same pair of function and
    // pointer, so the object must stay where it was built.
    explicit Devices(SdlInput& owner) : owner_(owner) { SDL_AddEventWatch(&Devices::Watch, this); }
    ~Devices() {
        SDL_DelEventWatch(&Devices::Watch, this);
        if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    bool StartControllers() {
        controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllers_) Debug::LogWarning(std::string("Game controllers are off: ") + SDL_GetError());
        return controllers_;
    }

private:
    // SDL calls watches as it queues an event: on the desktop, inside the renderer's pump on the
    // main thread. Only the focus is taken from here; everything else comes through the sink.
    static int SDLCALL Watch(void* self, SDL_Event* event) {
        if (event->type == SDL_WINDOWEVENT) static_cast<Devices*>(self)->owner_.HandleEvent(*event);
        return 0;
    }

    SdlInput& owner_;
    bool controllers_ = false;
};

SdlInput::SdlInput(InputSystem& input) : input_(input), keys_(input), controllers_(input, keys_) {}

// Defined here, where Devices is a complete type, because unique_ptr needs that to delete it.
SdlInput::~SdlInput() = default;

bool SdlInput::OpenDevices() {
    if (!devices_) devices_ = std::make_unique<Devices>(*this);
    return devices_->StartControllers();
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event.key); break;
        case SDL_TEXTINPUT: input_.TypeText(event.text.text); break;
        case SDL_MOUSEMOTION: MouseMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: MouseButton(event.button); break;
        case SDL_MOUSEWHEEL: MouseWheel(event.wheel); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(event.tfinger, event.type); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default: controllers_.HandleEvent(event); break;
    }
}

void SdlInput::Key(const SDL_KeyboardEvent& event) {
    const KeyCode key = KeyCodeFromScancode(event.keysym.scancode);
    // The holder carries the scancode, so the two scancodes that map to Return are told apart as
    // holders of one key.
    const KeyHolder holder{kKeyboardDevice, event.keysym.scancode};
    // Auto-repeat arrives as more key-downs; holding is idempotent, so they change nothing.
    event.type == SDL_KEYDOWN ? keys_.Hold(key, holder) : keys_.LetGo(key, holder);
}

void SdlInput::ReleaseAll() {
    keys_.LetGoAll();
    controllers_.ReleaseAll();
    // Fingers end as cancelled at their last known position, so game code can tell this from an
    // ordinary lift.
    for (const FingerIds::Finger& finger : fingers_.LiftAll()) input_.TouchCancel(finger.id, finger.position);
}

void SdlInput::PollInput() {
    fingers_.Poll();
    // While a sensor reports, the key tilt is cleared, so the keys start from level and not from
    // an old lean once it stops.
    if (std::optional<Vector3> sensor = controllers_.Acceleration()) {
        keyTilt_ = 0.0f;
        input_.SetAcceleration(*sensor);
        return;
    }
    const KeyTracker& keys = input_.Keys();
    keyTilt_ = KeyTiltStep(keyTilt_, keys.Held(kTiltLeftKey), keys.Held(kTiltRightKey), Time::unscaledDeltaTime());
    input_.SetAcceleration({keyTilt_, 0.0f, 0.0f});
}

}  // namespace Engine
