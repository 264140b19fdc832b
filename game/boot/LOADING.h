#pragma once
// The loading screen: a full-screen panel that fades in before every scene change and out once
// the next scene is ready, with a progress bar. One instance, main, on a Launcher object that
// survives scene changes (its routines run while scenes are replaced). Every static operation
// checks for the instance first: without one, the forms with a callback call it at once and the
// others do nothing. At most one fade, one pending call and one scene load run at a time.
#include <concepts>
#include <functional>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quarlow::Projects::Ironhowl {

class LOADING final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(LOADING)
    using Action = std::function<void()>;

    // The bar's width at progress 1, in layout units of the 1920-wide reference layout.
    static constexpr float kBarWidth = 1920.0f;

    Engine::Ref<Engine::RectTransform> pnlLoading;  // the bar: only its width changes
    Engine::Ref<Engine::CanvasGroup> panelGroup;    // alpha, interactivity and input blocking
    Engine::Ref<Engine::Text> txtMessage;           // what the player must read when content is broken
    float transitionTime = 1.0f;                    // seconds of a full fade

    Engine::RoutineHandle callRoutine;
    Engine::RoutineHandle tweenRoutine;
    Engine::RoutineHandle loadSceneRoutine;

    static LOADING* main();
    static float TransitionTime();
    static void SetTransitionTime(float seconds);
    // The panel's alpha is exactly 1.
    static bool IsOpen();

    // Fade in (or show at once), then call postCall at the end of a frame.
    static void Show() { Show(false, nullptr); }
    static void Show(Action postCall) { Show(false, std::move(postCall)); }
    // Only a real bool: a captureless lambda would otherwise convert to bool as well as to Action.
    template <std::same_as<bool> Bool>
    static void Show(Bool instant) { Show(instant, nullptr); }
    static void Show(bool instant, Action postCall);
    static void Hide() { Hide(false, nullptr); }
    static void Hide(Action postCall) { Hide(false, std::move(postCall)); }
    template <std::same_as<bool> Bool>
    static void Hide(Bool instant) { Hide(instant, nullptr); }
    static void Hide(bool instant, Action postCall);

    // The bar at value (0..1), or at the point value of the way through progressRange; a range
    // of (0, 0) means none.
    static void LoadingValue(float value);
    static void LoadingValue(float value, Engine::Vector2 progressRange);

    // Fades in, then loads the scene (resolved in the scenes bundle) with the bar across
    // progressRange, and calls onLoad once it is active.
    static void LoadScene(const std::string& name) { LoadScene(name, nullptr, {0.0f, 1.0f}); }
    static void LoadScene(const std::string& name, Action onLoad) { LoadScene(name, std::move(onLoad), {0.0f, 1.0f}); }
    static void LoadScene(const std::string& name, Action onLoad, Engine::Vector2 progressRange);

    // A line over the panel that the player must read (content that cannot be loaded); empty
    // clears it. Nothing without an instance or a message text.
    static void ShowMessage(const std::string& text);

    void LoadSceneAsync(const std::string& name, Action onLoad, Engine::Vector2 progressRange);
    // Calls `call` at the end of this frame; a second request before then replaces the first.
    void CallInNextFrame(Action call);
    void ShowGroupFull(bool instant, Action call);
    void HideGroupFull(bool instant, Action call);
    void ShowGroup();
    void HideGroup();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine StartShowNumerator(Action call);
    Engine::Routine StartHideNumerator(Action call);
    Engine::Routine LoadSceneNumerator(std::string name, Action onLoad, Engine::Vector2 progressRange);
    Engine::Routine CallNumerator(Action call);
    // Alpha change of one frame: a full fade takes transitionTime of unscaled time, so leaving a
    // paused match still fades.
    float FadeStep() const;
    // Registered while enabled; a scene change needs nothing from it.
    void OnSceneLoaded(Engine::Scene&) {}

    int sceneLoadedListener_ = 0;
};

}  // namespace Quarlow::Projects::Ironhowl
