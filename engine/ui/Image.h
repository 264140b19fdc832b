#pragma once
// A picture (or a plain colour without a sprite): stretched, 9-sliced, or partially filled for
// bars and radial timers. overrideSprite, when set, is drawn instead of sprite (sprite swaps).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    using FillMethod = ImageGeometry::Fill;

    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // See ImageGeometry::AddFilled.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Sliced borders are the sprite's pixels times this, in layout units.
    float pixelsPerUnitMultiplier = 1.0f;

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
    bool ContentChanged() override;

private:
    struct Inputs {
        const Sprite* sprite = nullptr;
        Type type{};
        FillMethod fillMethod{};
        float fillAmount = 0.0f;
        int fillOrigin = 0;
        bool fillClockwise = false, fillCenter = false, preserveAspect = false;
        float pixelsPerUnitMultiplier = 0.0f;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs() const;
    Inputs built_;
};

}  // namespace Engine
