/*
 * Finds or adds the RectTransform on first use and caches it, so rectTransform() does not depend
 * on Awake having run.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* UiBehaviour::rectTransform() const {
    if (!rectTransform_) {
        rectTransform_ = gameObject()->GetComponent<RectTransform>();
        if (!rectTransform_) rectTransform_ = gameObject()->AddComponent<RectTransform>();
    }
    return rectTransform_;
}

void UiBehaviour::Awake() { rectTransform(); }

}  // namespace Engine
