#pragma once
// Base of the interactive widgets: the one place that follows the pointer (inside, pressed),
// the selection and whether interaction is allowed (its own interactable flag and the canvas
// groups above), and shows the resulting state on the target graphic by a colour tint or a
// sprite swap.
#include <memory>

#include "engine/core/Color.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Graphic;
class Image;
class Sprite;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Ref<Graphic> targetGraphic;  // defaults to the object's own graphic

    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // The target graphic as an image (for sprite swaps), if it is one.
    Image* image() const;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnDisable() override;
    // Follows interactable and group changes, which come without an event.
    void Update() override;
    // Whether the left press counts: the pointer went down on this widget.
    bool isPointerDown() const { return pointerDown_; }

private:
    void ApplyState(SelectionState state);
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace Engine
