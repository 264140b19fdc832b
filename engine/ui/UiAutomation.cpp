/*
 * Drives the UI from scripts by feeding pointer states and text to the current EventSystem, and
 * looks up objects and texts to act on. Click and Drag press, release and then remove their
 * pointer, so it does not linger between calls.
 */
#include "engine/ui/UiAutomation.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

GameObject* UiAutomation::Find(std::string_view nameOrPath) {
    if (GameObject* go = GameObject::Find(nameOrPath)) return go;
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if (Transform* t = canvas->transform()->Find(nameOrPath); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    return nullptr;
}

Vector2 UiAutomation::ScreenCenter(GameObject* object) {
    const RectTransform* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    const auto corners = rt->GetWorldCorners();
    // The midpoint of two opposite corners is the centre even when the rectangle is rotated.
    return ((corners[0] + corners[2]) * 0.5f).xy();
}

bool UiAutomation::Click(GameObject* object) {
    EventSystem* es = EventSystem::current();
    if (!object || !object->activeInHierarchy() || !es) return false;
    const Vector2 at = ScreenCenter(object);
    const std::vector<RaycastResult> hits = es->RaycastAll(at);
    // Worked out before the press, because the click's handlers may hide or destroy the object. A
    // hit on a descendant counts as reaching it. The click is sent whatever the answer.
    const bool reaches = !hits.empty() && hits.front().gameObject->transform()->IsChildOf(object->transform());
    es->ProcessPointer({kPointerId, at, true});
    es->ProcessPointer({kPointerId, at, false});
    es->RemovePointer(kPointerId);
    return reaches;
}

void UiAutomation::Drag(Vector2 from, Vector2 to, int steps) {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    es->ProcessPointer({kPointerId, from, true});
    // The last step lands exactly on the target, so the release adds no movement. With 8 steps the
    // first move covers an eighth of the way; with none, the release alone carries the pointer
    // there.
    for (int i = 1; i <= steps; ++i)
        es->ProcessPointer({kPointerId, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), true});
    es->ProcessPointer({kPointerId, to, false});
    es->RemovePointer(kPointerId);
}

bool UiAutomation::Type(std::string_view utf8) {
    EventSystem* es = EventSystem::current();
    if (!es || !es->selectedTakesKeyboard()) return false;
    es->SendText(utf8);
    return true;
}

Text* UiAutomation::FindText(std::string_view content) {
    // Two passes, so an exact match wins over a partial one listed earlier: "Play" is preferred to
    // "Play again".
    const std::vector<Text*> texts = World::Get().FindObjectsOfType<Text>();
    for (Text* t : texts)
        if (t->text == content) return t;
    for (Text* t : texts)
        if (t->text.find(content) != std::string::npos) return t;
    return nullptr;
}

std::string UiAutomation::ReadText(GameObject* object) {
    const Text* t = object ? object->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : std::string();
}

}  // namespace Engine
