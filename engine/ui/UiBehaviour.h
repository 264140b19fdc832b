#pragma once
// Base of the components that live on a UI object: each makes sure its object has a
// RectTransform and reaches it without a search.
#include "engine/runtime/Component.h"

namespace Engine {

class RectTransform;

class UiBehaviour : public Component {
public:
    RectTransform* rectTransform() const;

protected:
    // Subclasses that override Awake call this first.
    void Awake() override;

private:
    mutable RectTransform* rectTransform_ = nullptr;
};

}  // namespace Engine
