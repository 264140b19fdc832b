#pragma once
// Base of everything a canvas draws (images, texts, the input caret). A graphic builds its quads
// in its rectangle's local units when something it draws from changed, and the canvas places
// them on the screen every frame. Raycast targets take pointer events.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Graphic : public UiBehaviour {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    // The selectable transitions' tint, multiplied with color when drawn (no rebuild).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // The quads for a canvas of this scale (pixels per layout unit), rebuilt when stale.
    const UiMesh& Mesh(float pixelScale);
    // Counts rebuilds, for graphics drawn from another one's layout (the input caret).
    uint64_t meshVersion() const { return meshVersion_; }

    // Whether a screen point hits this graphic's laid-out rectangle.
    bool Raycast(Vector2 screenPoint) const;

protected:
    void Awake() override;
    void OnDestroy() override;

    // Fills mesh (already cleared) for the laid-out rectangle.
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) = 0;
    // Whether fields the quads depend on changed since the last call; subclasses compare with a
    // snapshot of what they built from.
    virtual bool ContentChanged() { return false; }
    // Text rasterizes for the screen's pixel size; other graphics ignore the scale.
    virtual bool DependsOnPixelScale() const { return false; }

private:
    UiMesh mesh_;
    bool meshValid_ = false;
    uint64_t meshVersion_ = 0;
    Color builtColor_;
    Rect builtRect_;
    float builtScale_ = 0.0f;
    Color tint_ = Color::white;
};

}  // namespace Engine
