#pragma once
// A one-line text entry: click to focus it and place the caret, type (text input events),
// move and select with the keys or by dragging, copy, cut and paste through the clipboard,
// Enter (or clicking elsewhere) ends the edit, Escape restores the text it had when focused.
// onValueChanged follows every change (once per typed character); onEndEdit fires when the
// focus goes. Typed characters beyond characterLimit, or that the content type refuses, are
// dropped. Its text component should not wrap; rich text is switched off on it.
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditState.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class InputCaret;
class Text;

class InputField : public Selectable, public IDragHandler, public IKeyboardHandler {
public:
    // IntegerNumber: digits and one leading minus. Name: letters, single spaces and apostrophes,
    // each word capitalised.
    enum class ContentType { Standard, IntegerNumber, Name };

    const char* TypeName() const override { return "InputField"; }

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // 0: no limit
    ContentType contentType = ContentType::Standard;
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it on
    float caretWidth = 2.0f;       // pixels
    Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.6f};
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // For the caret graphic.
    const TextEditState& editState() const { return edit_; }
    bool caretVisible() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(const UiKeyPress& key) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The character to insert for a typed one (0 refuses it).
    char32_t Accept(char32_t ch) const;
    // The edit state's text became the field's: notify and show it.
    void Commit(bool notify);
    void Show();
    // Gives the edit state the caret stops of the shown text and returns a screen point's x in them.
    float PointerX(Vector2 screenPoint);
    void EnsureCaret();

    TextEditState edit_;
    std::string text_;
    std::string textAtFocus_;
    bool focused_ = false;
    double blinkStart_ = 0.0;
    Ref<InputCaret> caret_;
};

}  // namespace Engine
