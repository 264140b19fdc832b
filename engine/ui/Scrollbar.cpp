/*
 * Clamps and snaps the bar's value and expresses value and size as handle anchors along the track.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    float v = Mathf::Clamp01(value);
    // With 5 steps, 0.3 becomes Round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) v = Mathf::Round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    // Size 0.25 at value 1 spans 0.75 to 1.
    const float start = value_ * (1.0f - size_);
    if (RectTransform* handle = handleRect.Get()) SetAnchorsAlong(*handle, start, start + size_);
}

}  // namespace Engine
