/*
 * Edits one line of text kept in two forms: code points in the edit state, and UTF-8 in text_,
 * which the callbacks receive. Changes are made in the edit state first; Commit then encodes them
 * into text_, updates the shown Text and notifies if asked. Typed and pasted characters go through
 * Accept, while SetText bypasses it. OnSelect and OnDeselect switch the focus, without which keys,
 * text input and drags are ignored.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

// Accepts ASCII, accented Latin, Greek and Cyrillic ranges. 0xD7 and 0xF7 are the multiplication
// and division signs, which sit among the letters.
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x52F);
}

// Case mapping for the Latin-1, Latin and Cyrillic letters names use.
char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // These pairs lie 32 apart, as 0xE9 and 0xC9 do. 0xFF is left out because its capital is not
    // 32 below it.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) return c - 32;
    // This Cyrillic row lies 80 above its capitals: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}
char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

}  // namespace

void InputField::Start() {
    edit_.SetText(Utf8::Decode(text_));
    Show();
}

void InputField::SetText(std::string_view text) {
    edit_.SetText(Utf8::Decode(text));
    Commit(true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    edit_.SetText(Utf8::Decode(text));
    Commit(false);
}

void InputField::ActivateInputField() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::current();
    // Clears the selection only while this field holds it, so another object's selection survives.
    if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0.0f) return true;
    const double phase = (Time::unscaledTime() - blinkStart_) * caretBlinkRate;
    // Visible in the first half of each blink: at rate 2, 0.3 s after the start gives phase 0.6
    // and hides it, and 0.5 s gives 1.0 and shows it again.
    return phase - std::floor(phase) < 0.5;
}

char32_t InputField::Accept(char32_t ch) const {
    // Refuses control characters for every content type, which keeps typed or pasted line breaks
    // and tabs out.
    if (ch < 0x20 || ch == 0x7F) return 0;
    const std::u32string& t = edit_.text();
    // Where the character goes: over the selection, else at the caret.
    const bool selection = edit_.hasSelection();
    const size_t start = static_cast<size_t>(selection ? edit_.selectionStart() : edit_.cursor());
    const size_t end = static_cast<size_t>(selection ? edit_.selectionEnd() : edit_.cursor());
    // The selection is about to be replaced, so it doesn't count: with a limit of 10, a full field
    // with 3 characters selected still takes one. The count is in code points, not bytes.
    if (characterLimit > 0 && t.size() - (end - start) >= static_cast<size_t>(characterLimit)) return 0;
    const char32_t before = start > 0 ? t[start - 1] : 0;
    const char32_t after = end < t.size() ? t[end] : 0;
    switch (contentType) {
    case ContentType::Standard: return ch;
    case ContentType::IntegerNumber:
        if (after == U'-' && start == 0) return 0;  // nothing goes before the sign
        if (ch >= U'0' && ch <= U'9') return ch;
        // A second minus was already refused above, unless the selection covers the old one and so
        // replaces it.
        return ch == U'-' && start == 0 ? ch : 0;
    case ContentType::Name:
        // Typing mARY gives Mary. After an apostrophe the typed case stays, so both O'Brien and
        // D'amico can be entered.
        if (IsLetter(ch)) return before == 0 || before == U' ' ? ToUpper(ch) : before == U'\'' ? ch : ToLower(ch);
        if (ch == U' ') return before != 0 && before != U' ' && after != U' ' ? ch : 0;
        if (ch == U'\'') return before != 0 && before != U' ' && before != U'\'' && after != U'\'' ? ch : 0;
        return 0;
    }
    return 0;
}

// Restarting the blink keeps the caret visible right after an edit. The text is stored and shown
// before the callback runs, so a handler sees the new value everywhere, and an unchanged text
// doesn't notify.
void InputField::Commit(bool notify) {
    blinkStart_ = Time::unscaledTime();
    std::string now = Utf8::Encode(edit_.text());
    const bool changed = now != text_;
    text_ = std::move(now);
    Show();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        t->supportRichText = false;  // tags would break the caret stops
        t->text = text_;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

float InputField::PointerX(Vector2 screenPoint) {
    Text* t = textComponent.Get();
    if (!t) return 0.0f;
    const TextGeometry& g = t->geometry();
    std::vector<float> stops;
    stops.reserve(g.layout.carets.size());
    for (const Vector2& c : g.layout.carets) stops.push_back(c.x);
    edit_.SetCaretStops(std::move(stops));
    const Vector2 local = t->rectTransform()->ScreenPointToLocal(screenPoint);
    // Distance from the box's left edge times pixelScale gives layout pixels, the unit of the
    // stops: 15 units at scale 2 is 30.
    return (local.x - g.box.xMin()) * g.pixelScale;
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);  // selects the field, which focuses it
    if (!focused_) return;
    // The argument is evaluated before Click runs, so the edit state has the current stops by
    // then.
    edit_.Click(PointerX(e.position));
    blinkStart_ = Time::unscaledTime();
}

void InputField::OnDrag(PointerEventData& e) {
    if (focused_ && isPointerDown()) edit_.Drag(PointerX(e.position));
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // A field that isn't interactable can be selected without gaining focus; OnDeselect then
    // returns early and onEndEdit doesn't fire.
    if (!IsInteractable()) return;
    focused_ = true;
    textAtFocus_ = text_;
    blinkStart_ = Time::unscaledTime();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!focused_) return;
    // Cleared before the callback, so a handler already sees isFocused() as false.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    for (char32_t ch : Utf8::Decode(utf8)) {
        const char32_t accepted = Accept(ch);
        if (!accepted) continue;
        edit_.Type(accepted);
        // Committing inside the loop means the next character is checked against whatever a
        // handler made of the text.
        Commit(true);
    }
}

void InputField::OnKey(const UiKeyPress& key) {
    if (!focused_) return;
    if (key.key == UiKey::Enter) return DeactivateInputField();
    if (key.key == UiKey::Escape) {
        // The old text goes back before the focus is given up, so that onEndEdit reports the
        // restored value.
        edit_.SetText(Utf8::Decode(textAtFocus_));
        Commit(true);
        return DeactivateInputField();
    }
    if (key.control && key.key == UiKey::A) return edit_.SelectAll();
    if (key.control && (key.key == UiKey::C || key.key == UiKey::X)) {
        // Without a selection the clipboard keeps its contents. Copying has to come before Cut,
        // which takes the selected text away.
        if (edit_.hasSelection()) Clipboard::SetText(Utf8::Encode(edit_.selectedText()));
        if (key.key == UiKey::X) edit_.Cut(), Commit(true);
        return;
    }
    if (key.control && key.key == UiKey::V) {
        // Pasted text goes through the same checks as typing, and notifies once.
        for (char32_t ch : Utf8::Decode(Clipboard::GetText()))
            if (const char32_t accepted = Accept(ch)) edit_.Type(accepted);
        // Each accepted character changes what the next one is checked against: pasting 1-2 into
        // an empty IntegerNumber field leaves 12.
        return Commit(true);
    }
    if (edit_.Key(key)) Commit(true);
}

void InputField::EnsureCaret() {
    Text* t = textComponent.Get();
    // Called every LateUpdate, so a text component assigned late still gets its caret, and an
    // existing caret is not created twice.
    if (caret_ || !t) return;
    GameObject* go = GameObject::Create("Caret");
    go->transform()->SetParent(t->transform(), false);
    InputCaret* caret = go->AddComponent<InputCaret>();
    // InputCaret's coordinate mapping relies on its rectangle matching the text's.
    caret->rectTransform()->Stretch();
    caret->SetField(this);
    caret_.Reset(caret);
}

void InputField::LateUpdate() { EnsureCaret(); }

}  // namespace Engine
