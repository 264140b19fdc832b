/*
 * Turns an image's sprite, colour and fill settings into quads, leaving the geometry itself to
 * ImageGeometry. ContentChanged compares a snapshot of the settings with the one kept from the
 * last change, and OnPopulateMesh resolves texture and coordinates before it picks the builder for
 * the current type. A missing sprite bypasses the type and is drawn as one plain rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/render/BuiltinAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Image::Inputs Image::inputs() const {
    // The sprite is a bare address used for comparison only. Colour is not in the snapshot, so
    // changing it alone makes ContentChanged return false.
    return {activeSprite().get(), type, fillMethod, fillAmount, fillOrigin, fillClockwise, fillCenter, preserveAspect,
            pixelsPerUnitMultiplier};
}

bool Image::ContentChanged() {
    const Inputs now = inputs();
    if (now == built_) return false;
    built_ = now;
    return true;
}

void Image::SetNativeSize() {
    if (const auto& s = activeSprite()) {
        RectTransform* rt = rectTransform();
        // Collapsing the anchors on both axes takes the parent's size out of the result, so
        // sizeDelta is the size itself.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = s->rect().size();
    }
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    const Sprite* s = activeSprite().get();
    const Color32 c(color);
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (s) {
        mesh.texture = s->texture();
        uv = s->uvRect();
        if (s->isMissing()) {  // the renderer's magenta checker, reported once per sprite
            BuiltinAssets::ReportMissing("sprite", s->name());
            mesh.texture = BuiltinAssets::PlaceholderTexture();
            return ImageGeometry::AddSimple(mesh, rect, {0.0f, 0.0f, 1.0f, 1.0f}, c);
        }
    }
    Rect area = rect;
    // A 200x100 sprite in a 100x100 rectangle is drawn 100x50.
    if (preserveAspect && s && s->rect().height > 0.0f && type != Type::Sliced)
        area = ImageGeometry::FitAspect(rect, s->rect().width / s->rect().height);
    switch (type) {
    case Type::Simple: return ImageGeometry::AddSimple(mesh, area, uv, c);
    case Type::Sliced: {
        const Vector4 border = s ? s->border() : Vector4{};
        const float w = s ? static_cast<float>(s->texture()->width()) : 1.0f;
        const float h = s ? static_cast<float>(s->texture()->height()) : 1.0f;
        // Borders in texture pixels become fractions: 8 of 64 is 0.125. The multiplier scales the
        // drawn border only, not the part of the texture it samples.
        const Vector4 uvBorder{border.x / w, border.y / h, border.z / w, border.w / h};
        return ImageGeometry::AddSliced(mesh, area, uv, border * pixelsPerUnitMultiplier, uvBorder, fillCenter, c);
    }
    case Type::Filled:
        return ImageGeometry::AddFilled(mesh, area, uv, fillMethod, fillOrigin, fillClockwise, fillAmount, c);
    }
}

}  // namespace Engine
