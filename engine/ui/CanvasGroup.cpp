/*
 * Links each group to its RectTransform and decides whether an object accepts interaction by
 * walking up its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void CanvasGroup::Awake() {
    UiBehaviour::Awake();
    rectTransform()->group_ = this;
}

void CanvasGroup::OnDestroy() {
    // Leaves the link alone if another group has since taken it over.
    if (rectTransform()->group_ == this) rectTransform()->group_ = nullptr;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
        const CanvasGroup* group = rt ? rt->canvasGroup() : nullptr;
        if (!group || !group->isActiveAndEnabled()) continue;
        // Tested before ignoreParentGroups, so a switched-off group refuses even when it ignores
        // its parents.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

}  // namespace Engine
