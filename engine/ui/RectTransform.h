#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (a fraction of its own) and the distances from the anchors.
//
// It is a component beside the object's Transform rather than a kind of Transform, because
// Transform is the one tree every object lives in (parenting, sibling order, rotation and
// scale) and stays final. The RectTransform derives the Transform's local x and y from the
// anchors when its canvas lays out; moving the Transform instead moves anchoredPosition by the
// same amount, so code that positions UI objects through their Transform keeps working.
//
// The fields are plain values, as content documents set them; the canvas's layout pass notices
// changes by comparing them with what it laid out last, and recomputes only those subtrees.
#include <array>
#include <cstdint>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point (the anchors' rectangle at the pivot).
    Vector2 anchoredPosition;
    // Size minus the anchors' rectangle: the size itself when both anchors coincide.
    Vector2 sizeDelta{100.0f, 100.0f};

    // Lower left and upper right corners relative to their anchors.
    Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2::one - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Fills the parent: anchors at its corners, offsets zero.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle relative to the pivot, from the parents' current values (not cached).
    Rect rect() const;
    // Lower left, upper left, upper right, lower right; screen pixels under an overlay canvas.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Local units to world (screen pixels), from the parents' current values (not cached).
    Matrix4x4 localToWorldMatrix() const;
    // The parent object's RectTransform, if it has one.
    RectTransform* parentRect() const;

    // As of the last layout pass of its canvas.
    const Matrix4x4& localToScreen() const { return laidOut_.world; }
    const Rect& laidOutRect() const { return laidOut_.rect; }
    // Axis-aligned screen bounds of the laid-out rectangle.
    Rect screenBounds() const;
    bool ContainsScreenPoint(Vector2 point) const;
    // A screen point in this rectangle's local units (pivot at the origin).
    Vector2 ScreenPointToLocal(Vector2 point) const;

    // Components that the layout pass needs on every visit register here instead of being searched.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* canvasGroup() const { return group_; }
    RectMask2D* clipper() const { return clipper_; }

private:
    friend class Canvas;
    friend class CanvasLayout;
    friend class Graphic;
    friend class CanvasGroup;
    friend class RectMask2D;

    struct Inputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    Rect RectIn(const Rect& parentRect) const;
    Vector2 LocalPositionIn(const Rect& parentRect) const;
    // The rectangle and local-to-world matrix, from the root down (for queries between passes).
    void Place(Rect& rect, Matrix4x4& world) const;

    struct LaidOut {
        Inputs inputs{};
        uint64_t transformVersion = ~uint64_t{0};  // the Transform's localVersion()
        uint64_t serial = 0;        // changes whenever this node is recomputed
        uint64_t parentSerial = 0;  // the parent's serial this node was computed against
        Vector3 writtenPosition;  // what the pass last wrote into the Transform
        Rect rect;
        Matrix4x4 world;
        mutable Matrix4x4 screenToLocal;
        mutable bool inverseValid = false;
        bool valid = false;
    } laidOut_;

    Canvas* canvas_ = nullptr;
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask2D* clipper_ = nullptr;
};

}  // namespace Engine
