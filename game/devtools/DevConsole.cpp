/*
 * Keeps one console component reachable through static calls that do nothing, or answer so, while
 * none is running. Install creates the host, Awake registers the instance with its commands and
 * window, and Update counts frames and watches the toggle key. Execute sends a line to the command
 * table and logs both the line and its answer.
 */
#include "game/devtools/DevConsole.h"

#include "engine/core/Log.h"
#include "engine/devtools/DevGui.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/devtools/BuiltinCommands.h"
#include "game/services/ServiceHost.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
Engine::Ref<DevConsole>& Instance() {
    static Engine::Ref<DevConsole> instance;
    return instance;
}
}  // namespace

DevConsole* DevConsole::Install() {
    if (!main()) Utils::CreateHost<DevConsole>("DevConsole (Singleton)", {.hidden = true, .survivesSceneChanges = true});
    // Looked up again, because Awake is what registers the instance.
    return main();
}

DevConsole* DevConsole::main() { return Instance().Get(); }

bool DevConsole::IsOpen() { return main() && main()->open_; }

void DevConsole::SetOpen(bool open) {
    if (main()) main()->open_ = open;
}

void DevConsole::AddButton(std::string name, Action action) {
    // Without a running console the button is dropped and not kept for later, so Install must come
    // first.
    if (main()) main()->buttons_.push_back({std::move(name), std::move(action)});
}

void DevConsole::AddInput(std::string name, TextAction action) {
    if (main()) main()->inputs_.push_back({std::move(name), std::move(action), {}});
}

std::string DevConsole::Execute(std::string_view line) {
    if (!main()) return "no developer console runs";
    // Logged before the command runs, so anything the command logs appears below its own line.
    Engine::Debug::Log("> " + std::string(line));
    std::string answer = main()->commands_.Execute(line);
    if (!answer.empty()) Engine::Debug::Log(answer);
    return answer;
}

void DevConsole::Awake() {
    // A duplicate leaves before it adds commands or a window.
    if (main() && main() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Instance().Reset(this);
    DevTools::AddBuiltinCommands(commands_);
    commands_.Add("clear", "", [this](const auto&) {
        log_.Clear();
        // The empty answer keeps Execute from logging a line after the log has been cleared.
        return std::string();
    });
    // The callback captures this, so OnDestroy uses the stored handle to remove the window.
    window_ = Engine::DevGui::AddWindow([this] { Draw(); });
}

void DevConsole::OnDestroy() { Engine::DevGui::RemoveWindow(window_); }

void DevConsole::Update() {
    // Unscaled time keeps the "time scale" command from distorting the measured frame rate.
    frameRate_.Tick(Engine::Time::unscaledDeltaTime());
    if (Engine::Input::GetKeyDown(Engine::KeyCode::BackQuote)) open_ = !open_;
}

}  // namespace Quarlow::Projects::Ironhowl
