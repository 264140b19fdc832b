/*
 * Moves the content's anchoredPosition in response to drags, the wheel, scrollbars and, in
 * LateUpdate, inertia and the elastic spring. These paths end in SetContentAnchoredPosition, which
 * holds disabled axes still, updates the scrollbars and then raises onValueChanged. Limits are
 * worked out in the viewport's local units: ContentBounds gives the content's extent there and
 * OffsetToBounds the correction that brings it back to the edge. During a drag LateUpdate measures
 * the velocity that the content coasts with after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {
namespace {

// The rubber band: the further content is pulled past its edge, the less it follows, never
// beyond one view size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Pulling 100 past the edge of a 200-unit view gives (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overshoot);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport.Get() : rectTransform(); }

Rect ScrollRect::ViewBounds() const { return viewRect()->rect(); }

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    if (!c) return {};
    const Matrix4x4 toView = viewRect()->localToWorldMatrix().inverse();
    Vector2 lo = Vector2::positiveInfinity, hi = Vector2::negativeInfinity;
    // All four corners are needed because rotation or scale between content and view can change
    // which of them are outermost.
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector2 p = toView.MultiplyPoint3x4(corner).xy();
        lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
    }
    Rect bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.size()[axis] - bounds.size()[axis];
        if (excess <= 0.0f) continue;
        Vector2 min = bounds.min(), max = bounds.max();
        // The pivot decides which side gets the extra room. Content 100 high with pivot y 1 in a
        // view of 300 grows by 200 downwards, so it rests at the top.
        min[axis] -= excess * c->pivot[axis];
        max[axis] += excess * (1.0f - c->pivot[axis]);
        bounds = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    }
    return bounds;
}

Vector2 ScrollRect::OffsetToBounds(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        const float min = bounds.min()[axis] + delta[axis], max = bounds.max()[axis] + delta[axis];
        // Bounds are at least as large as the view, so at most one edge can be inside it. For a
        // view of 0 to 100 and content of -50 to 150, a delta of 60 puts the lower edge at 10 and
        // the offset is -10.
        if (min > view.min()[axis]) offset[axis] = view.min()[axis] - min;
        else if (max < view.max()[axis]) offset[axis] = view.max()[axis] - max;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // Setting the same position raises no event, so a listener that sets the position again does
    // not loop once it has settled.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content) return 0.0f;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // Nothing is hidden, so there is no range to divide by; the result tells only whether the
    // content has been pushed below or left of the view.
    if (hidden <= 0.0f) return view.min()[axis] > bounds.min()[axis] ? 1.0f : 0.0f;
    // A view of 0 to 100 with content from -300 to 100 gives 300 / 300 = 1, the top. The result is
    // not clamped, so an overshoot falls outside 0..1.
    return (view.min()[axis] - bounds.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float wantedMin = view.min()[axis] - value * hidden;
    Vector2 position = c->anchoredPosition;
    // The distance is in the viewport's units but is added to anchoredPosition, which matches for
    // an unscaled, unrotated direct child.
    position[axis] += wantedMin - bounds.min()[axis];
    SetContentAnchoredPosition(position);
    velocity_[axis] = 0.0f;
}

Vector2 ScrollRect::PointerInView(Vector2 screen) const {
    return viewRect()->localToWorldMatrix().inverse().MultiplyPoint3x4({screen.x, screen.y, 0.0f}).xy();
}

// Pressing on coasting content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    pointerStart_ = PointerInView(e.pressPosition);
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Computed from the start of the drag rather than from the last event, so limits and rubber
    // banding do not accumulate.
    Vector2 position = contentStart_ + (PointerInView(e.position) - pointerStart_);
    const Vector2 offset = OffsetToBounds(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // position is now at the edge. offset points back inside, so subtracting its damped length
        // lets the content stick out: an offset of -100 in a 200-unit view leaves it about 43 past
        // the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberBand(offset[axis], view.size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel turned up shows what is above
    // A list that scrolls only sideways follows the vertical wheel too. Negating again undoes the
    // flip above, so one notch up moves the content right and shows what is on the left.
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta = {-delta.y, 0.0f};
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += OffsetToBounds(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::Start() {
    if (Scrollbar* bar = horizontalScrollbar.Get()) bar->onValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* bar = verticalScrollbar.Get()) bar->onValueChanged.AddListener([this](float v) { SetVerticalNormalizedPosition(v); });
    if (content) previousPosition_ = content->anchoredPosition;
    UpdateScrollbars();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::unscaledDeltaTime();
    // The measured velocity below divides by dt.
    if (!c || dt <= 0.0f) return;
    const Vector2 offset = OffsetToBounds(Vector2::zero);
    if (!dragging_ && (!(offset == Vector2::zero) || !(velocity_ == Vector2::zero))) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity,
                                                   Mathf::Infinity, dt);
                // Below one unit per second the spring counts as at rest.
                velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // Raising to dt makes the decay independent of the frame rate: at 0.135, a
                // velocity of 1000 falls to 135 after one second however many frames that takes.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += OffsetToBounds(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 measured = (c->anchoredPosition - previousPosition_) / dt;
        // Blending evens out jittery pointer input; at dt 0.02 each frame contributes a fifth of
        // the new measurement.
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
    }
    // Taken after this frame's movement, so the next measurement covers just what happens in
    // between.
    previousPosition_ = c->anchoredPosition;
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    const Rect view = ViewBounds(), bounds = ContentBounds();
    const Ref<Scrollbar>* bars[] = {&horizontalScrollbar, &verticalScrollbar};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis]->Get();
        if (!bar) continue;
        const float size = bounds.size()[axis] > 0.0f ? view.size()[axis] / bounds.size()[axis] : 1.0f;
        bar->SetSize(Mathf::Clamp01(size));
        // A notification would come back through SetNormalizedPosition, which zeroes the velocity
        // and would move the content to the bar's snapped value.
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

}  // namespace Engine
