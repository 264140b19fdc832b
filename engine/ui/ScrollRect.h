#pragma once
// A scroll view: drags and the wheel move `content` inside `viewport` (clip the viewport with a
// RectMask2D). After a release the content coasts (inertia) and, when elastic, springs back
// inside its bounds; clamped content never leaves them. Uses unscaled time, so menus scroll
// while the game is paused. The content is expected to be a child of the viewport.
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    const char* TypeName() const override { return "ScrollRect"; }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds the spring takes back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 30.0f;  // layout units per wheel notch
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    // The normalized position, whenever the content moves.
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool dragging() const { return dragging_; }

    // 0 at the left / bottom edge of the content, 1 at the right / top.
    Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    void SetNormalizedPosition(Vector2 value) { SetNormalizedPosition(0, value.x), SetNormalizedPosition(1, value.y); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

    // Moves the content (along the enabled axes) and reports the change.
    void SetContentAnchoredPosition(Vector2 position);
    RectTransform* viewRect() const;
    // The viewport's and the content's rectangles in the viewport's local units.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    // How far the content must move back to be inside its bounds after moving by delta.
    Vector2 OffsetToBounds(Vector2 delta) const;
    Vector2 PointerInView(Vector2 screen) const;
    void UpdateScrollbars();

    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
};

}  // namespace Engine
