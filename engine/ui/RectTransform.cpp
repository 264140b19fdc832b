/*
 * Derives rectangles and world matrices from anchors, pivot, sizeDelta and anchoredPosition. Place
 * computes them afresh by recursing through the parents, using RectIn and LocalPositionIn for each
 * level, and it backs rect, localToWorldMatrix and GetWorldCorners. screenBounds and the screen
 * point queries read the stored laidOut_ instead, so they answer for that layout and not for
 * fields changed since.
 */
#include "engine/ui/RectTransform.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta -= change;
    // Keeps the upper right corner in place: moving the lower edge up by 10 with pivot 0.5 takes
    // 10 off the size and moves the pivot by 5.
    anchoredPosition += change * (Vector2::one - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta += change;
    // The mirror case, with the lower left corner fixed: 10 more at pivot 0.25 moves the pivot by
    // 2.5.
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch() {
    anchorMin = Vector2::zero, anchorMax = Vector2::one;
    anchoredPosition = Vector2::zero, sizeDelta = Vector2::zero;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    // The anchors already contribute a share of the parent: size 300 in a parent of 400 with
    // anchors 0 and 1 needs a sizeDelta of -100. Without a parent rectangle the share is zero.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    // A parent object without a RectTransform also gives nullptr, so this one is then laid out as
    // a root.
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 lo = parentRect.min() + anchorMin * parentRect.size();
    const Vector2 hi = parentRect.min() + anchorMax * parentRect.size();
    const Vector2 size = hi - lo + sizeDelta;
    // The rectangle is relative to the pivot at the origin: size 100 with pivot 0.5 runs from -50
    // to 50.
    return {-pivot * size, size};
}

Vector2 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    const Vector2 lo = parentRect.min() + anchorMin * parentRect.size();
    const Vector2 hi = parentRect.min() + anchorMax * parentRect.size();
    // The pivot picks the reference point between the anchors. When they coincide, it is that
    // point and the pivot has no effect on it.
    return lo + (hi - lo) * pivot + anchoredPosition;
}

void RectTransform::Place(Rect& rect, Matrix4x4& world) const {
    const Transform* t = transform();
    const RectTransform* parent = parentRect();
    Rect parentRect;  // a root (a canvas) sits in an empty rectangle at the origin
    Matrix4x4 parentWorld;
    // The parent comes first because this rectangle depends on it. Each query walks the whole
    // chain, so its cost grows with depth.
    if (parent) parent->Place(parentRect, parentWorld);
    else if (canvas_) canvas_->FitToScreen();  // a query before the first layout still sees the screen
    rect = RectIn(parentRect);
    const Vector2 p = LocalPositionIn(parentRect);
    // Only z comes from the Transform's position; x and y are replaced by the layout's.
    world = parentWorld * Matrix4x4::TRS({p.x, p.y, t->localPosition().z}, t->localRotation(), t->localScale());
}

Rect RectTransform::rect() const {
    Rect r;
    Matrix4x4 world;
    Place(r, world);
    return r;
}

Matrix4x4 RectTransform::localToWorldMatrix() const {
    Rect r;
    Matrix4x4 world;
    Place(r, world);
    return world;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r;
    Matrix4x4 world;
    Place(r, world);
    // The order is bottom left, top left, top right, bottom right, as seen in the rectangle's own
    // space.
    return {world.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}), world.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
            world.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}), world.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
}

Rect RectTransform::screenBounds() const {
    const Rect& r = laidOut_.rect;
    // Starting at the infinities lets the first corner set both bounds. Under rotation any corner
    // can be the extreme one, so all four are tested.
    Vector2 lo = Vector2::positiveInfinity, hi = Vector2::negativeInfinity;
    for (Vector2 corner : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
        const Vector2 p = laidOut_.world.MultiplyPoint3x4({corner.x, corner.y, 0.0f}).xy();
        lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 point) const {
    // The inverse is computed on first use and kept, so code that replaces laidOut_.world must
    // also clear inverseValid.
    if (!laidOut_.inverseValid) {
        laidOut_.screenToLocal = laidOut_.world.inverse();
        laidOut_.inverseValid = true;
    }
    return laidOut_.screenToLocal.MultiplyPoint3x4({point.x, point.y, 0.0f}).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    // Until a layout has been stored, no point hits.
    if (!laidOut_.valid) return false;
    const Vector2 local = ScreenPointToLocal(point);
    const Rect& r = laidOut_.rect;
    // Inclusive on every edge, so a point on the shared edge of two buttons hits the topmost one.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace Engine
