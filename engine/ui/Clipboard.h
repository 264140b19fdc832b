#pragma once
// Copy and paste for input fields: the system clipboard through SDL while SDL's video runs (a
// window exists), otherwise a clipboard inside the process (headless runs and tests).
#include <string>
#include <string_view>

namespace Engine {

class Clipboard {
public:
    static std::string GetText();
    static void SetText(std::string_view utf8);
};

}  // namespace Engine
