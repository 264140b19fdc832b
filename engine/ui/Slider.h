#pragma once
// A value between minValue and maxValue set by dragging along the track: the fill rectangle
// spans from the start to the value and the handle sits at the value.
#include "engine/core/Mathf.h"
#include "engine/ui/TrackSelectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Slider : public TrackSelectable {
public:
    const char* TypeName() const override { return "Slider"; }

    Ref<RectTransform> fillRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

protected:
    void Start() override { UpdateVisuals(); }
    RectTransform* trackRect() const override;
    float handleFraction() const override { return 0.0f; }
    float trackPosition() const override { return normalizedValue(); }
    void SetTrackPosition(float position) override { SetNormalizedValue(position); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace Engine
