#pragma once
// Small null-safe helpers for the HUD's widget references: a reference the scene left empty, or
// whose object went away, is skipped.
#include <string>
#include <type_traits>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Hud {

template <class T>
void SetShown(const Engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) w->SetActive(shown);
        else w->gameObject()->SetActive(shown);
    }
}

template <class T>
bool IsShown(const Engine::Ref<T>& widget) {
    if (T* w = widget.Get()) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) return w->activeSelf();
        else return w->gameObject()->activeSelf();
    }
    return false;
}

inline void SetText(const Engine::Ref<Engine::Text>& widget, const std::string& text) {
    if (Engine::Text* t = widget.Get()) t->text = text;
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
