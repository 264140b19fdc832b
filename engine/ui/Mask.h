#pragma once
// A mask that clips its children to its rectangle and can hide the graphic that defines it.
// Clipping is rectangular (the rectangle's screen bounds), not shaped by the sprite's pixels.
#include "engine/ui/RectMask2D.h"

namespace Engine {

class Mask final : public RectMask2D {
public:
    const char* TypeName() const override { return "Mask"; }
    bool showMaskGraphic = true;
    bool drawsOwnGraphic() const override { return showMaskGraphic; }
};

}  // namespace Engine
