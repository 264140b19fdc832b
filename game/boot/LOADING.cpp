/*
 * Drives the one loading screen: its fade, its bar, its message and the scene load behind it. The
 * static functions forward to the instance returned by main() and cope with there being none.
 * Fades, scene loads and delayed calls run as routines, each kind with its own handle, so starting
 * one stops the previous one of that kind. LoadScene shows the panel first; only then does
 * LoadSceneNumerator load the scene, feed the bar and call onLoad.
 */
#include "game/boot/LOADING.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/ScenePaths.h"
#include "game/content/AssetBundlesMono.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
Engine::Ref<LOADING>& Instance() {
    static Engine::Ref<LOADING> instance;
    return instance;
}
}  // namespace

LOADING* LOADING::main() { return Instance().Get(); }

float LOADING::TransitionTime() { return main() ? main()->transitionTime : 0.0f; }

void LOADING::SetTransitionTime(float seconds) {
    if (main()) main()->transitionTime = seconds;
}

// The exact comparison works because ShowGroup assigns 1.0f at the end of a fade. A panel part of
// the way through a fade does not count as open.
bool LOADING::IsOpen() { return main() && main()->panelGroup && main()->panelGroup->alpha == 1.0f; }

void LOADING::Show(bool instant, Action postCall) {
    if (main()) main()->ShowGroupFull(instant, std::move(postCall));
    else if (postCall) postCall();
}

void LOADING::Hide(bool instant, Action postCall) {
    if (main()) main()->HideGroupFull(instant, std::move(postCall));
    else if (postCall) postCall();
}

void LOADING::LoadingValue(float value) { LoadingValue(value, Engine::Vector2::zero); }

// Maps value into progressRange: 0.5 in {0, 0.9} fills 0.45 of kBarWidth. A zero vector means no
// range, and value is then used as it is.
void LOADING::LoadingValue(float value, Engine::Vector2 progressRange) {
    Engine::RectTransform* bar = main() ? main()->pnlLoading.Get() : nullptr;
    if (!bar) return;
    constexpr float kNoRange = 1e-10f;
    const float progress =
        progressRange.sqrMagnitude() < kNoRange ? value : Engine::Mathf::Lerp(progressRange.x, progressRange.y, value);
    bar->sizeDelta.x = progress * kBarWidth;
}

void LOADING::LoadScene(const std::string& name, Action onLoad, Engine::Vector2 progressRange) {
    Show([name, onLoad = std::move(onLoad), progressRange] {
        // main() is asked again because this runs later, when the instance may have gone.
        if (main()) main()->LoadSceneAsync(name, onLoad, progressRange);
    });
}

// An empty text hides the message object, so ShowMessage("") clears an earlier message.
void LOADING::ShowMessage(const std::string& text) {
    Engine::Text* message = main() ? main()->txtMessage.Get() : nullptr;
    if (!message) return;
    message->text = text;
    message->gameObject()->SetActive(!text.empty());
}

void LOADING::LoadSceneAsync(const std::string& name, Action onLoad, Engine::Vector2 progressRange) {
    StopRoutine(loadSceneRoutine);
    loadSceneRoutine = StartRoutine(LoadSceneNumerator(name, std::move(onLoad), progressRange));
}

// Only one call can be waiting: a second one takes the place of the first. The callers check that
// call is not empty, as CallNumerator runs it unchecked.
void LOADING::CallInNextFrame(Action call) {
    StopRoutine(callRoutine);
    callRoutine = StartRoutine(CallNumerator(std::move(call)));
}

// An open panel is not faded again and its bar is not reset; only call is still run. This lets a
// change that has already shown the screen go on to LoadScene without the bar falling back to 0.
void LOADING::ShowGroupFull(bool instant, Action call) {
    if (!IsOpen()) {
        LoadingValue(0.0f);
        if (!instant) {
            StopRoutine(tweenRoutine);
            tweenRoutine = StartRoutine(StartShowNumerator(std::move(call)));
            return;
        }
        ShowGroup();
    }
    if (call) CallInNextFrame(std::move(call));
}

// The bar keeps its value while fading out: the player sees the load complete.
void LOADING::HideGroupFull(bool instant, Action call) {
    if (IsOpen()) {
        if (!instant) {
            StopRoutine(tweenRoutine);
            tweenRoutine = StartRoutine(StartHideNumerator(std::move(call)));
            return;
        }
        HideGroup();
    }
    if (call) CallInNextFrame(std::move(call));
}

void LOADING::ShowGroup() {
    if (!panelGroup) return;
    panelGroup->alpha = 1.0f;
    panelGroup->interactable = true;
    panelGroup->blocksRaycasts = true;
}

void LOADING::HideGroup() {
    if (!panelGroup) return;
    panelGroup->alpha = 0.0f;
    panelGroup->interactable = false;
    panelGroup->blocksRaycasts = false;
}

void LOADING::Awake() {
    if (main() && main() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    Instance().Reset(this);
}

// The listener captures this, so OnDisable has to remove it before the component goes away.
void LOADING::OnEnable() {
    sceneLoadedListener_ = Engine::SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
}

void LOADING::OnDisable() {
    Engine::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

// The share of the fade for one frame: 0.25 s of a 1 s transition is 0.25, so four such frames
// complete it. Unscaled time keeps the fade going while game time is stopped, and a transitionTime
// of 0 or less gives the whole fade in one step instead of a division by zero.
float LOADING::FadeStep() const {
    return transitionTime > 0.0f ? Engine::Time::unscaledDeltaTime() / transitionTime : 1.0f;
}

Engine::Routine LOADING::StartShowNumerator(Action call) {
    if (panelGroup) panelGroup->transform()->SetAsLastSibling();  // drawn over its siblings
    // panelGroup is tested again on each turn, as it may be gone after the wait. The last step
    // does not wait for another frame.
    while (panelGroup && panelGroup->alpha < 1.0f) {
        panelGroup->alpha += FadeStep();
        if (panelGroup->alpha < 1.0f) co_await Engine::NextFrame{};
    }
    // Replaces a sum that may have passed 1 with exactly 1.0f, which IsOpen relies on.
    ShowGroup();
    if (call) CallInNextFrame(std::move(call));
}

Engine::Routine LOADING::StartHideNumerator(Action call) {
    while (panelGroup && panelGroup->alpha > 0.0f) {
        panelGroup->alpha -= FadeStep();
        if (panelGroup->alpha > 0.0f) co_await Engine::NextFrame{};
    }
    // Input stays blocked until the fade has ended; this also brings an alpha below 0 back to 0.
    HideGroup();
    if (call) CallInNextFrame(std::move(call));
}

// name is taken by value because a coroutine keeps its parameters across co_await, while a
// reference could outlast the caller's string.
Engine::Routine LOADING::LoadSceneNumerator(std::string name, Action onLoad, Engine::Vector2 progressRange) {
    const std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(BundleScenePath(name));
    while (!load->isDone) {
        LoadingValue(load->progress, progressRange);
        co_await Engine::NextFrame{};
    }
    // On failure onLoad is not called and the panel stays up, so the message remains readable.
    if (load->failed) {  // the engine has logged why; the player must not wait for ever
        ShowMessage("The scene " + name + " could not be loaded. Reinstall the game.");
        co_return;
    }
    LoadingValue(load->progress, progressRange);  // a load is over in a frame or two: show it complete
    if (onLoad) onLoad();
    Utils::AssetBundlesMono::LogEnd();
}

Engine::Routine LOADING::CallNumerator(Action call) {
    // Waiting for the end of the frame lets the routine or caller that asked for the call finish
    // first.
    co_await Engine::EndOfFrame{};
    call();
}

}  // namespace Quarlow::Projects::Ironhowl
