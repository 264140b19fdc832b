#pragma once
// An on/off switch: a click flips isOn, shows or hides its graphic (the check mark) and invokes
// onValueChanged. In a ToggleGroup, turning one on turns the others off.
#include "engine/runtime/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Toggle"; }

    Ref<Graphic> graphic;  // shown while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDestroy() override;
    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine
