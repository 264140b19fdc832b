#pragma once
// The UI's part of the frame. Add it to the runtime after the input system (it reads this
// frame's input) and after the renderer:
//   PollInput: reads the input source and lets the event system send pointer and key events;
//   BeginGui:  lays out every canvas and, when something draws them, rebuilds their meshes and
//              draw lists; opens the immediate GUI pass (components' OnGUI runs next);
//   EndGui:    draws the canvases in sorting order, then the immediate GUI, over the 3D scene,
//              when the renderer has a GL context (headless: layout and events only).
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiInput.h"

namespace Engine {

class UiRenderer;

class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();

    // ReadEngineInput unless replaced; an empty source reads nothing.
    void SetInputSource(UiInputSource source) { source_ = std::move(source); }
    // Replaces the drawing backend (the GL one is made on the first frame with a GL context).
    void SetRenderer(std::unique_ptr<UiRenderer> renderer);

    const UiDrawList& immediateDrawList() const { return immediate_.drawList(); }
    // The lists drawn last frame: each canvas's in order, then the immediate GUI's. Canvases
    // build theirs only while there is a renderer.
    std::vector<const UiDrawList*> DrawLists() const;

    void PollInput() override;
    void BeginGui() override;
    void EndGui() override;

private:
    // Makes the GL one on the first frame with a GL context, unless one was set.
    bool HasRenderer();

    UiInputSource source_ = ReadEngineInput;
    UiInputFrame input_;
    ImmediateGui immediate_;
    std::unique_ptr<UiRenderer> renderer_;
    bool rendererChosen_ = false;
};

}  // namespace Engine
