#pragma once
// A panel's opacity and input switches for its whole subtree: alpha multiplies down the tree,
// interactable off disables the selectables below, blocksRaycasts off lets pointers pass through
// its graphics. ignoreParentGroups starts afresh instead of combining with groups above.
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class GameObject;

class CanvasGroup : public UiBehaviour {
public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the enabled groups on object and above it allow interaction.
    static bool AllowsInteraction(const GameObject& object);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Engine
