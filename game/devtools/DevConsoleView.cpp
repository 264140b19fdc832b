// DevConsole's window, drawn with the developer overlay's widgets.
#include <cstdio>

#include "engine/devtools/DevGui.h"
#include "engine/devtools/ProcessMemory.h"
#include "game/devtools/DevConsole.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
constexpr Engine::Rect kPlacement{24.0f, 24.0f, 820.0f, 540.0f};
constexpr float kLogHeight = 330.0f;

Engine::Color ColorOf(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Log: return {0.85f, 0.87f, 0.90f, 1.0f};
        case Engine::LogType::Warning: return {1.0f, 0.80f, 0.25f, 1.0f};
        // Every type other than Log and Warning falls through to red, so an entry of a type added
        // later still stands out.
        default: return {1.0f, 0.38f, 0.33f, 1.0f};
    }
}

// Bytes are divided by 1024 twice, so 157286400 resident bytes read as 150.0 MB. snprintf cuts a
// line that would not fit in the buffer.
std::string ReadOuts(float fps) {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f fps   %.1f MB resident", fps,
                  static_cast<double>(Engine::ProcessMemory::ResidentBytes()) / (1024.0 * 1024.0));
    return line;
}
}  // namespace

void DevConsole::Draw() {
    if (!open_) return;
    if (Engine::DevGui::Begin("Developer console", &open_, kPlacement)) {
        Engine::DevGui::Text(ReadOuts(frameRate()));
        Engine::DevGui::Separator();
        DrawLog();
        DrawControls();
    }
    // End is called whatever Begin returned, so the two stay paired.
    Engine::DevGui::End();
}

void DevConsole::DrawLog() {
    using namespace Engine::DevGui;
    Checkbox("Logs", filter.logs);
    SameLine();
    Checkbox("Warnings", filter.warnings);
    SameLine();
    Checkbox("Errors", filter.errors);
    SameLine();
    InputText("Filter", filter.text);
    BeginScrollArea("log", kLogHeight);
    // The entries are picked after the filter widgets have run, so a changed filter applies in the
    // same frame.
    for (const Engine::LogEntry& entry : log_.Entries(filter)) TextColored(ColorOf(entry.type), entry.message);
    EndScrollArea();
}

void DevConsole::DrawControls() {
    using namespace Engine::DevGui;
    if (InputText("Command", commandLine_)) {
        // The returned answer can be dropped because Execute also logs it. The log is drawn before
        // this point, so the answer shows from the next frame. Clear only afterwards: Execute gets
        // a view into this string.
        Execute(commandLine_);
        commandLine_.clear();
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (i > 0) SameLine();
        if (Button(buttons_[i].name)) buttons_[i].action();
    }
    // Unlike the command line, a field keeps its text after its action has run, so the same value
    // can be sent again.
    for (AddedInput& input : inputs_)
        if (InputText(input.name, input.text)) input.action(input.text);
}

}  // namespace Quarlow::Projects::Ironhowl
