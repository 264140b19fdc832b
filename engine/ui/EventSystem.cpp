/*
 * Turns a frame of pointer, text and key input into handler calls on game objects. Process drops
 * vanished pointers first, then runs ProcessPointer on those in the frame, which refreshes the
 * stored record, finds the topmost hit and goes through hover, press, release, drag and scroll in
 * that order. The records in pointers_ carry press, click and drag state from one call to the
 * next, so Press, Drag and Release rely on what earlier calls left there. Text and keys bypass the
 * pointers and go to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

// OnEnable claims this only while it is free or its holder awaits destruction, so a second enabled
// system does not displace the first.
Ref<EventSystem> g_current;

// Self and parents, nearest first.
std::vector<GameObject*> Chain(GameObject* object) {
    std::vector<GameObject*> chain;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
    return chain;
}

}  // namespace

EventSystem* EventSystem::current() {
    if (EventSystem* es = g_current.Get(); es && !es->IsDestroyPending()) return es;
    if (!World::Current()) return nullptr;
    GameObject* host = GameObject::Create("EventSystem");
    host->SetHidden(true);
    // Nothing here sets g_current: the new component's OnEnable has to claim it, or the next call
    // would create another host.
    return host->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    if (!g_current || g_current.Get()->IsDestroyPending()) g_current.Reset(this);
}

void EventSystem::OnDisable() {
    // Only the holder clears the reference, so disabling a spare system leaves the active one in
    // place.
    if (g_current == this) g_current.Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.Get() == object) return;
    GameObject* old = selected_.Get();
    // Changed before either callback runs, so a handler that asks for the current selection
    // already gets the new object.
    selected_.Reset(object);
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::selectedTakesKeyboard() const {
    return selected_ && ExecuteEvents::Handles<IKeyboardHandler>(*selected_.Get());
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Answers from the last processed hit without a new raycast; an id that was never processed or
    // has been removed counts as over nothing.
    const PointerEventData* data = pointer(pointerId);
    return data && data->hit;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 position) const {
    const std::vector<Canvas*> canvases = Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    // Both loops run backwards because later canvases and later elements lie on top, which puts
    // the topmost hit first. TopmostHit relies on that order.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& elements = (*c)->elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->blocksRaycasts || !e->graphic->raycastTarget) continue;
            // The clip's edges count as inside, and an element without a clip skips this test.
            if (e->clip && !(position.x >= e->clip->xMin() && position.x <= e->clip->xMax() &&
                             position.y >= e->clip->yMin() && position.y <= e->clip->yMax()))
                continue;
            if (e->graphic->Raycast(position)) hits.push_back({e->graphic, e->graphic->gameObject()});
        }
    }
    return hits;
}

GameObject* EventSystem::TopmostHit(Vector2 position) const {
    const std::vector<RaycastResult> hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::Process(const UiInputFrame& frame) {
    // Ids are collected first because RemovePointer erases from pointers_, which would invalidate
    // the iterator of the loop over it.
    std::vector<int> gone;
    for (const auto& [id, data] : pointers_)
        if (std::none_of(frame.pointers.begin(), frame.pointers.end(), [&](const UiPointerState& p) { return p.id == id; }))
            gone.push_back(id);
    for (int id : gone) RemovePointer(id);
    for (const UiPointerState& p : frame.pointers) ProcessPointer(p, p.id == kMousePointerId ? frame.scrollDelta : Vector2{});
    // Text goes out before keys, so a key in the same frame acts after the characters typed in it.
    if (!frame.text.empty()) SendText(frame.text);
    for (const UiKeyPress& key : frame.keys) SendKey(key);
}

void EventSystem::ProcessPointer(const UiPointerState& state, Vector2 scrollDelta) {
    // try_emplace keeps an existing record, so press and drag state survive between calls. A
    // pointer seen for the first time has no earlier position, hence its zero delta.
    auto [it, added] = pointers_.try_emplace(state.id);
    PointerEventData& data = it->second;
    data.pointerId = state.id;
    // Must be computed before position is overwritten: a move from (100, 50) to (104, 47) gives
    // (4, -3).
    data.delta = added ? Vector2::zero : state.position - data.position;
    data.position = state.position;
    data.scrollDelta = scrollDelta;
    data.hit.Reset(TopmostHit(state.position));

    UpdateHover(data, data.hit.Get());
    // state.pressed is the new level and data.pressed the remembered one, so a difference marks
    // the edge. Press and Release update data.pressed, so Drag already runs in the call that
    // presses and no longer in the one that releases.
    if (state.pressed && !data.pressed) Press(data);
    if (!state.pressed && data.pressed) Release(data);
    if (data.pressed) Drag(data, !(data.delta == Vector2::zero));
    if (!(scrollDelta == Vector2::zero))
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.hit.Get(), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::RemovePointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& data = it->second;
    // Runs while data.hit still holds the last hit, which Release needs to find the click handler;
    // a touch that vanishes while down can therefore still click.
    if (data.pressed) Release(data);
    data.hit.Reset();
    UpdateHover(data, nullptr);
    // Comes last because data refers into the map and the handlers above receive it.
    pointers_.erase(pointerId);
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* hovered) {
    if (data.pointerEnter.Get() == hovered) return;
    // Exit from the old object up to the first ancestor both share, enter down to the new one.
    const std::vector<GameObject*> oldChain = Chain(data.pointerEnter.Get());
    const std::vector<GameObject*> newChain = Chain(hovered);
    data.pointerEnter.Reset(hovered);
    // Moving from Panel/Button/Icon to Panel/Toggle exits Icon, then Button, and stops at Panel;
    // the second loop enters Toggle and stops at Panel, which gets no event. With nothing in
    // common, both chains run up to their roots.
    for (GameObject* go : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), go) != newChain.end()) break;
        ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    for (GameObject* go : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), go) != oldChain.end()) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    // Set back on each press, so a value left by an earlier press does not carry over.
    data.useDragThreshold = true;
    GameObject* hit = data.hit.Get();
    // Pressing outside the selection drops it; a selectable that takes the press selects itself.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler to take the press, it belongs to the nearest click handler, so an
    // object that handles only clicks can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress.Reset(pressed);
    data.rawPointerPress.Reset(hit);
    // Looked up separately from the press target, so the two can differ; Drag settles that case
    // once a drag begins.
    data.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Release(PointerEventData& data) {
    data.pressed = false;
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to resolve to the same handler as the press: pressing a button,
    // sliding off it and letting go sends up but no click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.hit.Get());
    if (data.eligibleForClick && data.pointerPress && data.pointerPress.Get() == clickHandler)
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // dragging is set only after a begin event went out, so an end event always has a matching
    // begin.
    if (data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::Drag(PointerEventData& data, bool moved) {
    GameObject* target = data.pointerDrag.Get();
    if (!target) return;
    if (!data.dragging) {
        const float threshold = data.useDragThreshold ? pixelDragThreshold : 0.0f;
        // Squared lengths avoid a square root. With a threshold of 10, an offset of (6, 7) gives
        // 85 < 100 and waits, while (6, 8) gives 100 and starts. With the threshold off, 0 < 0 is
        // false, so the drag begins at once, even without movement.
        if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by something other than the pressed object (a list behind a button) cancels the press.
    if (data.pointerPress && data.pointerPress.Get() != target) {
        // The pressed object gets its up event now; clearing pointerPress and eligibleForClick
        // keeps Release from sending it a second up or a click.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // A pointer held still can begin a drag but sends no drag event.
    if (moved) ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::SendText(std::string_view utf8) {
    ExecuteEvents::Execute<IKeyboardHandler>(selected_.Get(), [&](IKeyboardHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SendKey(const UiKeyPress& key) {
    ExecuteEvents::Execute<IKeyboardHandler>(selected_.Get(), [&](IKeyboardHandler& h) { h.OnKey(key); });
}

}  // namespace Engine
