#pragma once
// A button: a click (press and release on it) invokes onClick while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }

    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace Engine
