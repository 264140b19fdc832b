/*
 * Chooses between the system and the in-process clipboard anew at each call.
 */
#include "engine/ui/Clipboard.h"

#include <SDL.h>

namespace Engine {
namespace {

std::string& LocalClipboard() {
    static std::string text;
    return text;
}

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::GetText() {
    if (!SystemClipboard()) return LocalClipboard();
    // SDL returns an allocated copy that the caller must release with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Clipboard::SetText(std::string_view utf8) {
    if (!SystemClipboard()) {
        LocalClipboard() = std::string(utf8);
        return;
    }
    // The copy supplies the terminating zero that a string_view need not have.
    SDL_SetClipboardText(std::string(utf8).c_str());
}

}  // namespace Engine
