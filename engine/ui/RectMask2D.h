#pragma once
// Clips everything below its object to its rectangle (axis-aligned screen bounds), as scroll
// views need for their viewport. Its own graphic, if any, is not clipped by it.
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class RectMask2D : public UiBehaviour {
public:
    const char* TypeName() const override { return "RectMask2D"; }
    // Whether the object's own graphic is drawn (it takes pointers either way).
    virtual bool drawsOwnGraphic() const { return true; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Engine
