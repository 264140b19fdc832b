#pragma once
// Pointer events and the handler interfaces UI components implement to receive them. The event
// system sends an event to the first object, from the one hit upwards through its parents, that
// has an enabled component implementing the handler (so a press on a button's label reaches the
// button), and calls every such component on that object.
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"
#include "engine/ui/UiInput.h"

namespace Engine {

struct PointerEventData {
    int pointerId = kMousePointerId;
    Vector2 position;
    Vector2 delta;  // since the previous update of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> hit;              // the topmost raycast target under the pointer
    Ref<GameObject> pointerEnter;     // the hovered object the enter events went to
    Ref<GameObject> pointerPress;     // the object that took the press (or will take the click)
    Ref<GameObject> rawPointerPress;  // what was hit when pressed
    Ref<GameObject> pointerDrag;      // the object that takes the drag events
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
// Sent at the press to the object that would take a drag (scroll views stop coasting here).
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
// Typed text and editing keys, sent to the selected object (a focused input field).
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(const UiKeyPress& key) = 0;
};

namespace ExecuteEvents {

template <class Handler>
bool Handles(const GameObject& object) {
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyPending()) return true;
    return false;
}

// The object, from start upwards, that would take a Handler event; nullptr when none would.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (Handles<Handler>(*t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every enabled Handler component of target; returns whether there was one.
template <class Handler, class Call>
bool Execute(GameObject* target, Call&& call) {
    if (!target || !target->IsAlive()) return false;
    Ref<GameObject> alive(target);
    bool any = false;
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled() && !c->IsDestroyPending()) {
            any = true;
            call(*h);
        }
    }
    return any;
}

// Execute on GetEventHandler(start); returns the object that took the event.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* target = GetEventHandler<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace Engine
