/*
 * Reduces pointer, press, selection and interactability to one state and shows that state on the
 * target graphic. The event handlers only set or clear a flag, then recompute through
 * currentSelectionState and hand the result to ApplyState. Update takes the same route without an
 * event. ApplyState remembers what it showed last, so these frequent calls cost little while
 * nothing changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Engine {

void Selectable::Awake() {
    UiBehaviour::Awake();
    if (!targetGraphic) targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(*gameObject()); }

// The order of the tests is the priority. A press shows only while the pointer is inside: dragging
// off a held widget falls back to Selected or Normal, and returning shows Pressed again, because
// pointerDown_ stays set until the release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; ApplyState(currentSelectionState()); }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; ApplyState(currentSelectionState()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    ApplyState(currentSelectionState());
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; ApplyState(currentSelectionState()); }
void Selectable::OnSelect() { selected_ = true; ApplyState(currentSelectionState()); }
void Selectable::OnDeselect() { selected_ = false; ApplyState(currentSelectionState()); }

void Selectable::OnDisable() {
    // Flags left set here would show the widget as hovered or pressed when its state is next
    // computed. The selection flag is not touched.
    pointerInside_ = pointerDown_ = false;
    ApplyState(currentSelectionState());
}

void Selectable::Update() { ApplyState(currentSelectionState()); }

void Selectable::ApplyState(SelectionState state) {
    // shown_ starts as Normal, so without shownOnce_ a first Normal state would count as already
    // shown and normalColor would not be applied.
    if (shownOnce_ && state == shown_) return;
    shown_ = state;
    shownOnce_ = true;
    Graphic* target = targetGraphic.Get();
    if (!target) return;
    switch (transition) {
    case Transition::None: break;
    case Transition::ColorTint: {
        // Indexed by SelectionState, so the order must match the enum: Pressed is 2 and picks
        // pressedColor.
        const Color* tints[] = {&colors.normalColor, &colors.highlightedColor, &colors.pressedColor, &colors.selectedColor,
                                &colors.disabledColor};
        target->SetTint(*tints[static_cast<int>(state)] * colors.colorMultiplier);
        break;
    }
    case Transition::SpriteSwap:
        if (Image* img = image()) {
            // Same enum order; Normal has no sprite of its own and clears the override.
            const std::shared_ptr<Sprite>* sprites[] = {nullptr, &spriteState.highlightedSprite, &spriteState.pressedSprite,
                                                        &spriteState.selectedSprite, &spriteState.disabledSprite};
            img->overrideSprite = sprites[static_cast<int>(state)] ? *sprites[static_cast<int>(state)] : nullptr;
        }
        break;
    }
}

}  // namespace Engine
