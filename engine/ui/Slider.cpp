/*
 * Keeps a number within its limits and places the fill and handle to match. Drags and both public
 * setters end in Set, which limits and stores the value, moves the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

RectTransform* Slider::trackRect() const {
    if (!handleRect && fillRect && fillRect->parentRect()) return fillRect->parentRect();
    return TrackSelectable::trackRect();
}

void Slider::Set(float value, bool notify) {
    // Min and Max let the limits be given in reverse order.
    float v = Mathf::Clamp(value, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
    if (wholeNumbers) v = Mathf::Round(v);
    // Compared after rounding: with wholeNumbers, going from 3 to 3.4 notifies nobody.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) SetAnchorsAlong(*fill, 0.0f, t);
    if (RectTransform* handle = handleRect.Get()) SetAnchorsAlong(*handle, t, t);
}

}  // namespace Engine
