/*
 * Registers the mask as its RectTransform's clipper on Awake, and on destruction clears only its
 * own registration.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void RectMask2D::Awake() {
    UiBehaviour::Awake();
    rectTransform()->clipper_ = this;
}

void RectMask2D::OnDestroy() {
    if (rectTransform()->clipper_ == this) rectTransform()->clipper_ = nullptr;
}

}  // namespace Engine
