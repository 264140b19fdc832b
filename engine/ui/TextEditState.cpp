/*
 * Binds stb_textedit to a UTF-32 buffer and forwards edits to it. The order of the parts matters:
 * the buffer and key codes come first, the macros name them, the first include supplies the row
 * type for LayoutRow, and the second include compiles the library with all of these. Each edit
 * passes the buffer and the library's state together, since cursor and selection are indices into
 * that text. Edits do not update the caret stops, so the owner sets them again after the text
 * changes.
 */
#include "engine/ui/TextEditState.h"

#include <algorithm>

namespace Engine {
namespace {

struct EditBuffer {
    std::u32string text;
    std::vector<float> carets;
    // Without a stop the index itself serves as x, making each character one unit wide: a click at
    // 2.3 then lands at index 2, one at 2.7 at index 3.
    float CaretX(size_t i) const { return i < carets.size() ? carets[i] : static_cast<float>(i); }
};

int InsertChars(EditBuffer* buffer, int at, const char32_t* chars, int count) {
    buffer->text.insert(buffer->text.begin() + at, chars, chars + count);
    // Nonzero tells the library that the insertion succeeded, so it moves the cursor past the new
    // characters.
    return 1;
}

// stb_textedit's keys: characters as themselves, commands above every code point.
enum : int {
    // Unicode ends at 0x10FFFF, so no character collides with a command. kKeyLeft must stay the
    // lowest, as STB_TEXTEDIT_KEYTOTEXT tests against it. Shift is a separate bit above the
    // commands: Shift with Left is 0x600000.
    kKeyLeft = 0x200000, kKeyRight, kKeyUp, kKeyDown, kKeyLineStart, kKeyLineEnd, kKeyTextStart, kKeyTextEnd,
    kKeyDelete, kKeyBackspace, kKeyUndo, kKeyRedo, kKeyWordLeft, kKeyWordRight, kKeyPageUp, kKeyPageDown,
    kKeyShift = 0x400000,
};

}  // namespace
}  // namespace Engine

#define STB_TEXTEDIT_CHARTYPE char32_t
#define STB_TEXTEDIT_STRING Engine::EditBuffer
#define STB_TEXTEDIT_STRINGLEN(obj) static_cast<int>((obj)->text.size())
#define STB_TEXTEDIT_GETCHAR(obj, i) ((obj)->text[static_cast<size_t>(i)])
#define STB_TEXTEDIT_NEWLINE U'\n'
// Width of character i in the row starting at n, as the distance between neighbouring stops: with
// stops 0, 7 and 12, character 1 is 5 wide.
#define STB_TEXTEDIT_GETWIDTH(obj, n, i) \
    ((obj)->CaretX(static_cast<size_t>((n) + (i) + 1)) - (obj)->CaretX(static_cast<size_t>((n) + (i))))
#define STB_TEXTEDIT_LAYOUTROW(r, obj, n) Engine::LayoutRow((r), (obj), (n))
// Returning -1 keeps a command from being inserted as a character.
#define STB_TEXTEDIT_KEYTOTEXT(k) ((k) < Engine::kKeyLeft ? (k) : -1)
#define STB_TEXTEDIT_DELETECHARS(obj, i, n) (obj)->text.erase(static_cast<size_t>(i), static_cast<size_t>(n))
#define STB_TEXTEDIT_INSERTCHARS(obj, i, c, n) Engine::InsertChars((obj), (i), (c), (n))
// Defining this also enables the library's own word movement, which the word-left and word-right
// keys need.
#define STB_TEXTEDIT_IS_SPACE(ch) ((ch) == U' ' || (ch) == U'\t')
#define STB_TEXTEDIT_K_SHIFT Engine::kKeyShift
#define STB_TEXTEDIT_K_LEFT Engine::kKeyLeft
#define STB_TEXTEDIT_K_RIGHT Engine::kKeyRight
#define STB_TEXTEDIT_K_UP Engine::kKeyUp
#define STB_TEXTEDIT_K_DOWN Engine::kKeyDown
#define STB_TEXTEDIT_K_PGUP Engine::kKeyPageUp
#define STB_TEXTEDIT_K_PGDOWN Engine::kKeyPageDown
#define STB_TEXTEDIT_K_LINESTART Engine::kKeyLineStart
#define STB_TEXTEDIT_K_LINEEND Engine::kKeyLineEnd
#define STB_TEXTEDIT_K_TEXTSTART Engine::kKeyTextStart
#define STB_TEXTEDIT_K_TEXTEND Engine::kKeyTextEnd
#define STB_TEXTEDIT_K_DELETE Engine::kKeyDelete
#define STB_TEXTEDIT_K_BACKSPACE Engine::kKeyBackspace
#define STB_TEXTEDIT_K_UNDO Engine::kKeyUndo
#define STB_TEXTEDIT_K_REDO Engine::kKeyRedo
#define STB_TEXTEDIT_K_WORDLEFT Engine::kKeyWordLeft
#define STB_TEXTEDIT_K_WORDRIGHT Engine::kKeyWordRight

#include <stb_textedit.h>

namespace Engine {
namespace {

// Puts everything from start to the end into a single row. Its height runs from 0 to 1, so the y
// of 0 that Click and Drag pass lies inside it.
void LayoutRow(StbTexteditRow* row, const EditBuffer* buffer, int start) {
    const size_t n = buffer->text.size();
    row->x0 = buffer->CaretX(static_cast<size_t>(start));
    row->x1 = buffer->CaretX(n);
    row->baseline_y_delta = 1.0f;
    row->ymin = 0.0f;
    row->ymax = 1.0f;
    row->num_chars = static_cast<int>(n) - start;
}

}  // namespace
}  // namespace Engine

#define STB_TEXTEDIT_IMPLEMENTATION
#include <stb_textedit.h>

namespace Engine {

// Keeps the library's types out of the header.
struct TextEditState::Impl {
    EditBuffer buffer;
    STB_TexteditState state{};
};

// The 1 selects single-line mode, in which the library ignores a typed line feed.
TextEditState::TextEditState() : impl_(std::make_unique<Impl>()) { stb_textedit_initialize_state(&impl_->state, 1); }
// Defined here because unique_ptr needs the complete Impl to delete it.
TextEditState::~TextEditState() = default;

const std::u32string& TextEditState::text() const { return impl_->buffer.text; }

void TextEditState::SetText(std::u32string text) {
    impl_->buffer.text = std::move(text);
    // Old undo records and selection indices refer to the replaced text. This also sets the cursor
    // to 0, so the cursor is placed afterwards.
    stb_textedit_initialize_state(&impl_->state, 1);
    impl_->state.cursor = static_cast<int>(impl_->buffer.text.size());
}

void TextEditState::SetCaretStops(std::vector<float> xs) { impl_->buffer.carets = std::move(xs); }

int TextEditState::cursor() const { return impl_->state.cursor; }
// The library keeps the ends in the order they were made: dragging from 5 back to 2 stores start 5
// and end 2.
int TextEditState::selectionStart() const { return std::min(impl_->state.select_start, impl_->state.select_end); }
int TextEditState::selectionEnd() const { return std::max(impl_->state.select_start, impl_->state.select_end); }

std::u32string TextEditState::selectedText() const {
    return impl_->buffer.text.substr(static_cast<size_t>(selectionStart()),
                                     static_cast<size_t>(selectionEnd() - selectionStart()));
}

void TextEditState::Type(char32_t ch) { stb_textedit_key(&impl_->buffer, &impl_->state, static_cast<int>(ch)); }

// Translates a key into a library command. True means the key was taken, even if nothing moved, as
// with Left at index 0. Z and Y count only with control, so the plain letters return false.
bool TextEditState::Key(const UiKeyPress& key) {
    int code = 0;
    switch (key.key) {
    case UiKey::Left: code = key.control ? kKeyWordLeft : kKeyLeft; break;
    case UiKey::Right: code = key.control ? kKeyWordRight : kKeyRight; break;
    // With one line there is nothing above, so Up acts as Home, and Down as End below.
    case UiKey::Up:
    case UiKey::Home: code = key.control ? kKeyTextStart : kKeyLineStart; break;
    case UiKey::Down:
    case UiKey::End: code = key.control ? kKeyTextEnd : kKeyLineEnd; break;
    case UiKey::Delete: code = kKeyDelete; break;
    case UiKey::Backspace: code = kKeyBackspace; break;
    case UiKey::Z: code = key.control ? kKeyUndo : 0; break;
    case UiKey::Y: code = key.control ? kKeyRedo : 0; break;
    default: break;
    }
    if (code == 0) return false;
    // Added after the zero test, or shift with an unhandled key would look like a command.
    // Control, shift and Left together extend the selection by a word.
    if (key.shift) code |= kKeyShift;
    stb_textedit_key(&impl_->buffer, &impl_->state, code);
    return true;
}

// A click drops the selection and places the cursor; a following Drag selects from there.
void TextEditState::Click(float x) { stb_textedit_click(&impl_->buffer, &impl_->state, x, 0.0f); }
void TextEditState::Drag(float x) { stb_textedit_drag(&impl_->buffer, &impl_->state, x, 0.0f); }

void TextEditState::SelectAll() {
    impl_->state.select_start = 0;
    impl_->state.select_end = impl_->state.cursor = static_cast<int>(impl_->buffer.text.size());
}

// The removed text is not returned, so read selectedText first if it is to be kept.
void TextEditState::Cut() { stb_textedit_cut(&impl_->buffer, &impl_->state); }

void TextEditState::Paste(const std::u32string& text) {
    stb_textedit_paste(&impl_->buffer, &impl_->state, text.data(), static_cast<int>(text.size()));
}

}  // namespace Engine
