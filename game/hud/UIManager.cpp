// The HUD's wiring, its widget groups and captions.
#include "game/hud/UIManager.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/cameras/VeltraCamManager.h"
#include "game/hud/HudHooks.h"
#include "game/hud/HudTexts.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/RewardsRegularContent.h"
#include "game/match/AudioManager.h"
#include "game/menu/PrefKeys.h"
#include "game/radar/radar.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Match::AudioManager;

// Runs action, then the click sound.
template <class Action>
void OnClick(const Engine::Ref<Engine::Button>& button, Action action) {
    // An empty reference gets no listener. The action is copied into the listener, so it outlives
    // this call.
    if (Engine::Button* b = button.Get())
        b->onClick.AddListener([action] {
            action();
            AudioManager::PlayButton();
        });
}

// Adds no click sound, so a handler that plays its own is not doubled.
template <class Handler>
void OnClickSilent(const Engine::Ref<Engine::Button>& button, Handler handler) {
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(handler);
}

}  // namespace

int UIManager::GamesCount() { return Engine::Prefs::GetInt(PrefKeys::GamesCount); }
void UIManager::GamesCount(int value) { Engine::Prefs::SetInt(PrefKeys::GamesCount, value); }

void UIManager::Start() {
    // A HUD that is not the current instance does not wire itself here.
    if (instance() == this) Init();
}

void UIManager::Init() {
    // Listeners are added, not replaced, so a second pass would run a handler twice for one click;
    // ButtonPause, for example, would be called twice.
    if (initialised_) return;
    initialised_ = true;
    // The radar camera comes from the radar when the scene does not name it.
    if (!radarCamera)
        if (const Radar::radar* map = Radar::radar::instance()) radarCamera = map->radarCam;
    ConnectButtons();
    ConnectSliders();
    ConnectToggles();
    // Without a loaded video the tile starts in LOADING, which keeps its claim button from being
    // pressed until Activate is called again with CLAIM.
    if (RewardsRegularContent* reward = videoReward.Get()) {
        if (Engine::Button* claim = reward->buttonClaim.Get()) claim->onClick.AddListener([this] { OpenReward(); });
        reward->Activate(HudHooks::RewardedVideoLoaded() ? RewardRegularState::CLAIM : RewardRegularState::LOADING);
    }
    InitLanguageKeys();
}

void UIManager::ConnectButtons() {
    // The camera manager is looked up at each click, not while wiring, so it may appear later than
    // the HUD. With none there, the click only makes its sound.
    OnClick(buttCamera, [] {
        if (Cameras::VeltraCamManager* modes = Cameras::VeltraCamManager::instance()) modes->ChangeCamera();
    });
    // These play their own sound (or, for the results toggle, none).
    for (const auto* button : {&buttPause, &btnContinue, &btnFinishSpectate}) OnClickSilent(*button, [this] { ButtonPause(); });
    OnClickSilent(btnRestart, [this] { ButtonRestart(); });
    OnClickSilent(btnSettings, [this] { ButtonSettings(); });
    OnClickSilent(btnMenu, [this] { ButtonMenu(); });
    OnClickSilent(btnSettingsBack, [this] { ButtonBack(); });
    // The button is hidden but still gets its listener below, so showing it would be enough to
    // make it work.
    SetShown(btnFinishRestart, false);  // restarting from the results is not offered
    OnClickSilent(btnFinishRestart, [this] { ButtonRestart(); });
    OnClickSilent(btnFinishMenu, [this] { ButtonMenu(); });
}

// Group 1 keeps the two parent objects shown whatever active says and switches only the widgets:
// ActiveUI(1, false) hides the radar, buttons, health bar and speedometer while HUDUI and
// DashboardUI stay on.
void UIManager::ActiveUI(int groupUI, bool active) {
    if (groupUI == 1) {
        SetShown(HUDUI, true);
        SetShown(DashboardUI, true);
        SetShown(radarUI, active);
        SetShown(buttCamera, active);
        SetShown(buttPause, active);
        SetShown(healthBar, active);
        SetShown(speedometr, active);
        if (Engine::Button* pause = buttPause.Get())
            if (Engine::Image* image = pause->gameObject()->GetComponent<Engine::Image>()) image->SetEnabled(active);
    } else if (groupUI == 0) {
        // The dashboard's own state stands for the whole group: if it is missing or already as
        // asked, the radar and pause button are left untouched as well.
        if (!DashboardUI || DashboardUI->activeSelf() == active) return;
        SetShown(HUDUI, active);
        SetShown(DashboardUI, active);
        SetShown(radarUI, active);
        SetShown(buttPause, active);
    }
}

void UIManager::InitLanguageKeys() {
    // Kept as a string, not written to a widget here.
    fight = LocalizedText("fight");
    // Pairs point at the members, so no reference is copied, and one term can feed several
    // widgets, as "restart" and "menu" do.
    const std::pair<const Ref<Engine::Text>*, const char*> captions[] = {
        {&textScoresTitle, "scores"},     {&textContinue, "menucontinue"}, {&textRestart, "restart"},
        {&textFinishRestart, "restart"},  {&textSettings, "menusettings"}, {&textMenu, "menu"},
        {&textFinishMenu, "menu"},        {&textBack, "back"},             {&textCamPos, "campos"},
        {&textDistance, "distance"},      {&textHeight, "height"},         {&textAngle, "angle"},
        {&textDefCamPos, "defcampos"},    {&textSlowMotion, "slowmotion"}, {&textAudio, "audio"},
        {&textMusic, "music"},            {&textSounds, "sound"},          {&textFinishName, "finishname"},
        {&textFinishScores, "finishscores"}, {&textFinishSpectate, "spectate"},
    };
    // The pointer is always valid, but the reference behind it may be empty; SetText then skips
    // it.
    for (const auto& [text, term] : captions) SetText(*text, LocalizedText(term));
    // A fixed symbol that does not go through the term table.
    SetText(textFinishRank, "#");
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
