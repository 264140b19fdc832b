#pragma once
// A headless runtime with the UI system on a chosen screen size, and small builders for tests.
#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Testing {

class UiTest : public ::testing::Test {
protected:
    explicit UiTest(Vector2 screen = {1280.0f, 720.0f}) {
        UiScreen::SetSize(screen);
        ui_.SetInputSource({});  // tests drive pointers themselves
        runtime_.AddSystem(&ui_);
    }
    ~UiTest() override {
        runtime_.RemoveSystem(&ui_);
        UiScreen::SetSize(std::nullopt);
    }

    void Frames(int n = 1) { runtime_.RunFrames(n); }
    GameObject* MakeCanvas(int sortingOrder = 0) { return DefaultControls::CreateCanvas("Canvas", sortingOrder); }
    static Vector2 Center(Component* c) { return UiAutomation::ScreenCenter(c->gameObject()); }

    Runtime runtime_{RuntimeOptions{true, 1.0 / 60.0}};
    UiSystem ui_;
};

}  // namespace Engine::Testing
