/*
 * Draws either a selection rectangle or a thin caret, placed by the caret stops of the field's
 * Text. ContentChanged watches the cursor, the selection, the blink state and the text's mesh
 * version, and remembers the values it last reported. Without a field, a text component or focus
 * the mesh stays empty.
 */
#include "engine/ui/InputCaret.h"

#include <algorithm>

#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void InputCaret::Awake() {
    Graphic::Awake();
    // This graphic lies over the text and must not take the pointer from the field.
    raycastTarget = false;
}

InputCaret::Inputs InputCaret::inputs() const {
    const InputField* f = field_.Get();
    const Text* t = f ? f->textComponent.Get() : nullptr;
    if (!t) return {};
    const TextEditState& e = f->editState();
    // The mesh version is included because the same cursor index can sit elsewhere once the text
    // is rebuilt.
    return {e.cursor(), e.selectionStart(), e.selectionEnd(), f->caretVisible(), t->meshVersion()};
}

bool InputCaret::ContentChanged() {
    const Inputs now = inputs();
    if (now == built_) return false;
    built_ = now;
    return true;
}

void InputCaret::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float) {
    const InputField* f = field_.Get();
    Text* t = f ? f->textComponent.Get() : nullptr;
    if (!t || !f->isFocused()) return;
    const TextGeometry& g = t->geometry();
    const auto& carets = g.layout.carets;
    if (carets.empty()) return;
    // Pixels of the text's layout → this rectangle, which covers the text's exactly.
    auto toLocal = [&](Vector2 px) { return g.ToLocal(px) - g.box.min() + rect.min(); };
    // Clamps to the stops that exist: with 5 of them, index 7 gives the last. The empty check
    // above keeps the upper bound from falling below zero.
    auto stop = [&](int i) { return carets[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(carets.size()) - 1))]; };
    const float top = g.layout.ascent, bottom = g.layout.descent;
    const TextEditState& e = f->editState();
    if (e.hasSelection()) {
        const Vector2 a = stop(e.selectionStart()), b = stop(e.selectionEnd());
        mesh.AddRect(toLocal({a.x, a.y + bottom}), toLocal({b.x, b.y + top}), {}, {1.0f, 1.0f}, Color32(f->selectionColor));
    } else if (f->caretVisible()) {
        const Vector2 c = stop(e.cursor());
        // A width of 2 puts one pixel on either side of the stop.
        const float half = f->caretWidth * 0.5f;  // the layout is in pixels
        mesh.AddRect(toLocal({c.x - half, c.y + bottom}), toLocal({c.x + half, c.y + top}), {}, {1.0f, 1.0f},
                     Color32(f->caretColor));
    }
}

}  // namespace Engine
