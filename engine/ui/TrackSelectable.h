#pragma once
// The shared part of sliders and scrollbars: a handle that occupies a fraction of a track
// (zero for a slider's handle) and a position 0..1 that pointer presses and drags set. A press
// on the handle grabs it where it was pressed; a press elsewhere on the track jumps the handle's
// centre there first.
#include "engine/runtime/Object.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class TrackSelectable : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> handleRect;
    TrackDirection direction = TrackDirection::LeftToRight;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    int axis() const { return direction == TrackDirection::LeftToRight || direction == TrackDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom; }
    // Anchors rt along the track's axis from..to (fractions in the track's direction); the other
    // axis spans the whole track.
    void SetAnchorsAlong(RectTransform& rt, float from, float to) const;

    // The rectangle the handle moves in (its parent by default).
    virtual RectTransform* trackRect() const;
    // The handle's length as a fraction of the track.
    virtual float handleFraction() const = 0;
    virtual float trackPosition() const = 0;
    // From a press or a drag: the new position 0..1.
    virtual void SetTrackPosition(float position) = 0;

private:
    // The pointer along the track, 0..1 in the track's direction.
    float PointerFraction(Vector2 screenPoint) const;
    void Follow(Vector2 screenPoint);
    float grabOffset_ = 0.0f;  // from the handle's start to where it was grabbed
};

}  // namespace Engine
