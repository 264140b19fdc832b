#include "engine/ui/CanvasLayout.h"

#include <cstring>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

uint64_t serials = 0;

// Identical bits need no arithmetic; anything else goes through the tolerant comparison, as before.
template <class T>
bool Unchanged(const T& now, const T& before) {
    return std::memcmp(&now, &before, sizeof(T)) == 0 || now == before;
}

Rect Intersect(const std::optional<Rect>& clip, const Rect& r) {
    if (!clip) return r;
    const float x0 = std::max(clip->xMin(), r.xMin()), y0 = std::max(clip->yMin(), r.yMin());
    const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

void CanvasLayout::Run(RectTransform& root, std::vector<CanvasElement>& elements) {
    // A root sits in an empty rectangle at the origin.
    static const Rect kRootRect{};
    static const Matrix4x4 kRootWorld{};
    Visit(root, Context{&kRootRect, &kRootWorld}, elements);
}

void CanvasLayout::Visit(RectTransform& node, const Context& context, std::vector<CanvasElement>& elements) {
    Transform* t = node.transform();
    auto& laidOut = node.laidOut_;
    // A move made through the Transform since the last pass carries over into the anchors' frame.
    if (laidOut.valid && !(t->localPosition() == laidOut.writtenPosition))
        node.anchoredPosition += (t->localPosition() - laidOut.writtenPosition).xy();

    // Comparing the parent's serial (not a changed flag) also catches a subtree that was inactive
    // while its parent moved, and a new parent. A parent's own changes arrive through its serial,
    // so this Transform's local version is enough (no walk up the parents).
    const bool changed = laidOut.parentSerial != context.parentSerial || !laidOut.valid ||
                         !Unchanged(node.inputs(), laidOut.inputs) || t->localVersion() != laidOut.transformVersion;
    if (changed) {
        const Vector2 p = node.LocalPositionIn(*context.parentRect);
        const Vector3 local{p.x, p.y, t->localPosition().z};
        if (!(t->localPosition() == local)) t->SetLocalPosition(local);
        const Matrix4x4 own = Matrix4x4::TRS(local, t->localRotation(), t->localScale());
        laidOut.world = *context.parentWorld * own;
        laidOut.rect = node.RectIn(*context.parentRect);
        laidOut.writtenPosition = local;
        laidOut.inputs = node.inputs();
        laidOut.transformVersion = t->localVersion();
        laidOut.parentSerial = context.parentSerial;
        laidOut.serial = ++serials;
        laidOut.inverseValid = false;
        laidOut.valid = true;
    }

    Context inner;
    inner.parentRect = &laidOut.rect;
    inner.parentWorld = &laidOut.world;
    inner.parentSerial = laidOut.serial;
    inner.clip = context.clip;
    inner.alpha = context.alpha;
    inner.blocksRaycasts = context.blocksRaycasts;
    // Only active objects are visited, so a component's own switch is all that is left to check.
    if (const CanvasGroup* group = node.canvasGroup(); group && group->enabled()) {
        inner.alpha = group->ignoreParentGroups ? group->alpha : inner.alpha * group->alpha;
        inner.blocksRaycasts = group->blocksRaycasts && (group->ignoreParentGroups || inner.blocksRaycasts);
    }
    const RectMask2D* clipper = node.clipper();
    const bool clips = clipper && clipper->enabled();
    if (Graphic* graphic = node.graphic(); graphic && graphic->enabled()) {
        // Filled in place: a temporary element went through the stack in pieces, a stall on every visit.
        CanvasElement& e = elements.emplace_back();
        e.graphic = graphic;
        e.clip = context.clip;
        e.alpha = inner.alpha;
        e.blocksRaycasts = inner.blocksRaycasts;
        e.visible = !clips || clipper->drawsOwnGraphic();
    }
    if (clips) inner.clip = Intersect(context.clip, node.screenBounds());

    for (Transform* child : t->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        if (RectTransform* rt = go->GetComponent<RectTransform>()) Visit(*rt, inner, elements);
    }
}

}  // namespace Engine
