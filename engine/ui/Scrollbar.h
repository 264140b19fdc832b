#pragma once
// A handle of `size` (a fraction of the track) at `value` 0..1 along the track, as scroll views
// use to show and set their position (and as a simple bar whose size shows an amount).
#include "engine/ui/TrackSelectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Scrollbar : public TrackSelectable {
public:
    const char* TypeName() const override { return "Scrollbar"; }

    // Above 1, the value snaps to that many evenly spaced positions.
    int numberOfSteps = 0;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    void SetSize(float size);

protected:
    void Start() override { UpdateVisuals(); }
    float handleFraction() const override { return size_; }
    float trackPosition() const override { return value_; }
    void SetTrackPosition(float position) override { SetValue(position); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace Engine
