#pragma once
// What game code reads: named axes and buttons, keys, mouse, touches and device acceleration,
// as of this frame (see InputSystem). Unknown axis or button names log one warning each and read
// 0 / not pressed. Without an InputSystem everything reads as idle. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

class Input {
public:
    Input() = delete;

    // Smoothed for key-driven axes (-1 … 1); device values raw.
    static float GetAxis(std::string_view axisName);
    // Without smoothing: -1, 0 or 1 from keys; device values as they are.
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    // True during the one frame in which the button went down (up).
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key or mouse button held.
    static bool anyKey();

    // Whether a mouse has reported a position, a button or the wheel yet; phones and headless runs have none.
    static bool mousePresent();
    // Screen pixels, origin bottom left; z is 0.
    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // An index outside 0 … touchCount() - 1 gives an empty touch (finger id -1, Canceled).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Text typed since the previous frame, UTF-8 (empty when nothing was typed).
    static const std::string& inputString();

    // Device acceleration in g; zero on a desktop without a sensor.
    static Vector3 acceleration();
};

}  // namespace Engine
