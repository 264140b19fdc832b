#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    const char* TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;

    // The toggle that is on, if any.
    Toggle* activeToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // A member turned on: the others go off.
    void NotifyToggleOn(Toggle* toggle);
    // Whether a member may go off (not when it is the last one on and switching off is not allowed).
    bool MayTurnOff(const Toggle* toggle) const;

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
