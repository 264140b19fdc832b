/*
 * Keeps its members exclusive by calling Toggle::SetIsOn, which asks MayTurnOff here before a
 * member goes off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

void ToggleGroup::Register(Toggle* toggle) { toggles_.emplace_back(toggle); }

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Loops over a copy, since SetIsOn runs listeners that may move toggles in or out of the
    // group.
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t && t.Get() != toggle) t->SetIsOn(false);
}

bool ToggleGroup::MayTurnOff(const Toggle* toggle) const {
    if (allowSwitchOff) return true;
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) { return t && t.Get() != toggle && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Lifted during the loop, otherwise MayTurnOff would refuse the last toggle still on.
    allowSwitchOff = true;
    for (const auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (t) t->SetIsOn(false);
    allowSwitchOff = allowed;
}

}  // namespace Engine
