#pragma once
// The in-game developer console: the engine log with type and text filters, frame rate and
// memory read-outs, a command line, and buttons and input fields that code adds. BackQuote opens
// and closes it. It is drawn (by the developer overlay, after the game's UI and never in the
// game's screenshots) only where a GL renderer runs; headless, its log capture and commands work
// all the same. One instance, on a hidden object that survives scene changes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "game/devtools/ConsoleCommands.h"
#include "game/devtools/ConsoleLog.h"
#include "game/devtools/FrameRateMeter.h"

namespace Quarlow::Projects::Ironhowl {

class DevConsole final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(DevConsole)
    using Action = std::function<void()>;
    using TextAction = std::function<void(const std::string& text)>;

    // Makes the instance (its log capture begins here) or returns the one there is.
    static DevConsole* Install();
    static DevConsole* main();

    // Without an instance these do nothing (Execute answers so).
    static bool IsOpen();
    static void SetOpen(bool open);
    static void AddButton(std::string name, Action action);
    // A field whose text goes to `action` when Enter is pressed in it.
    static void AddInput(std::string name, TextAction action);
    // Runs a command line: help, clear, load menu, load game, load scene NAME, quality N, time scale X. The line
    // and the answer go to the log; the answer is returned.
    static std::string Execute(std::string_view line);

    DevTools::LogFilter filter;
    const DevTools::ConsoleLog& log() const { return log_; }
    float frameRate() const { return frameRate_.fps(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct AddedButton {
        std::string name;
        Action action;
    };
    struct AddedInput {
        std::string name;
        TextAction action;
        std::string text;
    };

    void Draw();
    void DrawLog();
    void DrawControls();

    DevTools::ConsoleLog log_;
    DevTools::ConsoleCommands commands_;
    DevTools::FrameRateMeter frameRate_;
    std::vector<AddedButton> buttons_;
    std::vector<AddedInput> inputs_;
    std::string commandLine_;
    bool open_ = false;
    int window_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl
