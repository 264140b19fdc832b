/*
 * Caches a graphic's quads and rebuilds them only when the content, color, rectangle or, where it
 * matters, pixel scale differs from the last build.
 */
#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() {
    UiBehaviour::Awake();
    rectTransform()->graphic_ = this;
}

void Graphic::OnDestroy() {
    // Cleared only if it still points here, so a graphic that registered later on the same
    // rectangle stays registered.
    if (rectTransform()->graphic_ == this) rectTransform()->graphic_ = nullptr;
}

const UiMesh& Graphic::Mesh(float pixelScale) {
    const Rect& rect = rectTransform()->laidOutRect();
    // ContentChanged runs every time so that subclasses keep their snapshots current.
    const bool contentChanged = ContentChanged();
    const bool stale = !meshValid_ || contentChanged || !(builtColor_ == color) || !(builtRect_ == rect) ||
                       (DependsOnPixelScale() && builtScale_ != pixelScale);
    if (stale) {
        // Texture and snapping are reset too, so a rebuild that does not set them inherits nothing
        // from the previous one.
        mesh_.Clear();
        mesh_.texture.reset();
        mesh_.pixelSnap = false;
        OnPopulateMesh(mesh_, rect, pixelScale);
        meshValid_ = true;
        ++meshVersion_;
        builtColor_ = color;
        builtRect_ = rect;
        builtScale_ = pixelScale;
    }
    return mesh_;
}

bool Graphic::Raycast(Vector2 screenPoint) const { return rectTransform()->ContainsScreenPoint(screenPoint); }

}  // namespace Engine
