#pragma once
// How big a canvas's layout units are on the screen. With ScaleWithScreenSize a layout authored
// for the reference resolution keeps its proportions: the scale blends the width and height
// ratios logarithmically, so matchWidthOrHeight 0 follows the width, 1 the height, and 0.5 gives
// the geometric mean (a screen twice as wide and half as high keeps scale 1).
#include "engine/core/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class CanvasScaler final : public UiBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    const char* TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace Engine
