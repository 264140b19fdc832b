#pragma once
// Turns pointer positions into UI events: finds the topmost raycast target under each pointer
// (canvases by sorting order, graphics in reverse draw order, skipping groups that do not block
// raycasts), and sends enter/exit, down/up/click, drag and scroll events; keeps the selected
// object, which receives typed text and editing keys. One per scene: current() creates a hidden
// one in the active scene when there is none.
#include <map>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
};

class EventSystem : public Component {
public:
    const char* TypeName() const override { return "EventSystem"; }

    // Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;

    // nullptr only when no world runs.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* object);

    // Whether the pointer (the mouse by default) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

    // Everything under a screen point, topmost first (lays canvases out first).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    // One frame of input: every pointer in it, the wheel for the mouse, text and keys.
    void Process(const UiInputFrame& frame);
    // One pointer's new state; may be called several times a frame (automation does).
    void ProcessPointer(const UiPointerState& state, Vector2 scrollDelta = {});
    // A pointer that went away: released if it was pressed, then it leaves what it hovered.
    void RemovePointer(int pointerId);
    void SendText(std::string_view utf8);
    void SendKey(const UiKeyPress& key);
    bool selectedTakesKeyboard() const;

    const PointerEventData* pointer(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* TopmostHit(Vector2 position) const;
    void UpdateHover(PointerEventData& data, GameObject* hovered);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void Drag(PointerEventData& data, bool moved);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace Engine
