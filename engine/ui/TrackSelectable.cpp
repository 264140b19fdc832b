/*
 * Turns pointer positions along a track into a 0..1 position handed to SetTrackPosition.
 * OnPointerDown records the grab offset, and Follow subtracts it on later drags so the handle
 * keeps its place under the pointer.
 */
#include "engine/ui/TrackSelectable.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* TrackSelectable::trackRect() const {
    RectTransform* handle = handleRect.Get();
    RectTransform* parent = handle ? handle->parentRect() : nullptr;
    return parent ? parent : rectTransform();
}

void TrackSelectable::SetAnchorsAlong(RectTransform& rt, float from, float to) const {
    const int i = axis();
    Vector2 lo = rt.anchorMin, hi = rt.anchorMax;
    lo[1 - i] = 0.0f, hi[1 - i] = 1.0f;
    // Reversed directions mirror the range and swap its ends, so the minimum stays below the
    // maximum: 0.2..0.5 becomes 0.5..0.8.
    lo[i] = reversed() ? 1.0f - to : from;
    hi[i] = reversed() ? 1.0f - from : to;
    rt.anchorMin = lo, rt.anchorMax = hi;
}

float TrackSelectable::PointerFraction(Vector2 screenPoint) const {
    const RectTransform* track = trackRect();
    const Rect r = track->laidOutRect();
    const Vector2 local = track->ScreenPointToLocal(screenPoint);
    const int i = axis();
    const float size = r.size()[i];
    // Not clamped: a pointer beyond the track gives a value outside 0..1, which Follow clamps
    // later.
    const float t = size > 0.0f ? (local[i] - r.min()[i]) / size : 0.0f;
    return reversed() ? 1.0f - t : t;
}

void TrackSelectable::Follow(Vector2 screenPoint) {
    // The handle's start can travel only the part it does not cover. With a handle of 0.2, a start
    // at 0.4 gives 0.4 / 0.8 = 0.5.
    const float span = 1.0f - handleFraction();
    const float start = PointerFraction(screenPoint) - grabOffset_;
    SetTrackPosition(span > 0.0f ? Mathf::Clamp01(start / span) : 0.0f);
}

void TrackSelectable::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    const float handleStart = trackPosition() * (1.0f - handleFraction());
    const RectTransform* handle = handleRect.Get();
    if (handle && handle->ContainsScreenPoint(e.position)) {
        grabOffset_ = PointerFraction(e.position) - handleStart;
        return;
    }
    grabOffset_ = handleFraction() * 0.5f;
    Follow(e.position);
}

void TrackSelectable::OnDrag(PointerEventData& e) {
    if (IsInteractable() && isPointerDown()) Follow(e.position);
}

void TrackSelectable::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace Engine
