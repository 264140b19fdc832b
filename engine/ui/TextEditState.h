#pragma once
// Caret, selection and undo of a one-line text being edited, on stb_textedit. The owner gives
// the x position of every caret stop (from the text's layout) for clicks and drags, and decides
// which typed characters are accepted.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiInput.h"

namespace Engine {

class TextEditState {
public:
    TextEditState();
    ~TextEditState();
    TextEditState(const TextEditState&) = delete;
    TextEditState& operator=(const TextEditState&) = delete;

    const std::u32string& text() const;
    // Replaces the text; the caret goes to its end and the undo history is dropped.
    void SetText(std::u32string text);
    // Caret x positions of the displayed text, one per index 0..length.
    void SetCaretStops(std::vector<float> xs);

    int cursor() const;
    int selectionStart() const;  // the lower end
    int selectionEnd() const;
    bool hasSelection() const { return selectionStart() != selectionEnd(); }
    std::u32string selectedText() const;

    // Types one character (replacing the selection).
    void Type(char32_t ch);
    // Caret movement, deletion, undo; false for keys that edit nothing (Enter, Escape, letters).
    bool Key(const UiKeyPress& key);
    void Click(float x);
    void Drag(float x);
    void SelectAll();
    void Cut();
    void Paste(const std::u32string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
