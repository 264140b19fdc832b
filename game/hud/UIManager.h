#pragma once
// The game scene's HUD controller: countdown, pause menu and settings, score pop-ups, the
// followed car's hit timer, the results table and the money payout.
//
// Definitions by concern: UIManager.cpp (wiring, groups, captions), HudCountdown.cpp,
// HudPause.cpp, HudCameraSettings.cpp, HudScores.cpp (pop-ups, hit timer), HudResults.cpp,
// HudRewards.cpp, HudLeave.cpp (restart, menu and the payout).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/match/MatchResults.h"
#include "game/match/MatchSingleton.h"
#include "game/match/RankPosition.h"

namespace Quarlow::Projects::Ironhowl {
class RewardsRegularContent;
}

namespace Quarlow::Projects::Ironhowl::Vehicle {
class VeltraCarControllerV2;
}

namespace Quarlow::Projects::Ironhowl::Hud {

class UIManager final : public Match::MatchSingleton<UIManager> {
public:
    IRONHOWL_COMPONENT(UIManager)
    template <class T>
    using Ref = Engine::Ref<T>;
    using Object = Ref<Engine::GameObject>;

    // The last countdown step; StartText(kLastCountdownStep) ends it.
    static constexpr int kLastCountdownStep = 6;
    // Pop-ups stack this many layout units apart.
    static constexpr float kPopupSpacing = 30.0f;
    static constexpr float kRewardBoost = 1.5f;

    Object HUDUI;
    Ref<Engine::Button> buttPause, buttCamera;
    Object DashboardUI, radarUI, radarCamera;
    std::shared_ptr<Engine::TemplateAsset> textScoresGo;  // the pop-up, carrying a ScoresAnimation
    Object animationScores;                                // the pop-ups' anchor
    Object arrowsParent;
    Object healthBar;  // carries the Scrollbar of the followed car's health
    Object speedometr;
    Ref<Engine::Text> startCountText, carTimer;
    std::string fight;
    Object PauseUI, menuPauseUI, bgMenu;
    Ref<Engine::Button> btnContinue, btnRestart, btnSettings, btnMenu;
    Object menuPauseSettingsUI;
    Ref<Engine::Slider> DistanceSlider, HeightSlider, AngleSlider, MusicsSlider, SoundsSlider;
    Ref<Engine::Toggle> DefaultCamToggle, SlowMotionToggle;
    Ref<Engine::Button> btnSettingsBack;
    float DistanceCam = 0.0f, HeightCam = 0.0f, AngleCam = 0.0f;
    float SetCamD = 0.0f, SetCamH = 0.0f, SetCamA = 0.0f;
    float SetCamD1 = 4.0f, SetCamD2 = 12.0f;
    float SetCamH1 = 0.0f, SetCamH2 = 7.0f;
    float SetCamA1 = -3.0f, SetCamA2 = 5.0f;
    Object FinishUI, menuFinishUI;
    Ref<Engine::Button> btnFinishSpectate, btnFinishRestart, btnFinishMenu;
    Ref<RewardsRegularContent> videoReward;
    Ref<Match::RankPosition> rankHead;
    std::vector<Ref<Match::RankPosition>> rankPositions;
    Ref<Engine::Text> textFinishRank, textFinishName, textFinishScores, textFinishSpectate, textFinishRestart, textFinishMenu;
    bool isFinished = false;
    Ref<Engine::Text> textScoresTitle, textContinue, textRestart, textSettings, textMenu, textBack, textCamPos, textDistance,
        textHeight, textAngle, textDefCamPos, textSlowMotion, textAudio, textMusic, textSounds;
    bool isPaused = false;
    float boost = 1.0f;
    int startTextState = 0;
    float startTextTime = 0.0f;

    // The live HUD, or null.
    static UIManager* main() { return instance(); }

    // Finished matches of this install (the "GamesCount" preference).
    static int GamesCount();
    static void GamesCount(int value);

    void Start() override;

    // Wiring; runs once, when the HUD starts or when the match starts first.
    void Init();
    void InitLanguageKeys();
    // groupUI 1: the match HUD's widgets; 0: the groups slow motion hides; others: nothing.
    void ActiveUI(int groupUI, bool active);

    // Countdown.
    void StartMatch();
    void StartText(int state);
    Engine::Routine StartTextNumerator(int state);
    void StartTextInit();

    // Pause menu.
    void ButtonPause();
    void ButtonSettings();
    void ButtonBack();
    void ButtonRestart();
    void ButtonMenu();
    void RunMenu();

    // Camera and audio settings.
    void SliderDistance(float value);
    void SliderHeight(float value);
    void SliderAngle(float value);
    void SliderMusic(float value);
    void SliderSounds(float value);
    void ToggleCamEnabled(bool on);
    void ToggleSlowMotion(bool on);
    void onChangeDefaultCamSettings();
    void ReadCarCameraSettings();
    void CameraSettingsStandart();
    void CameraSettingsSaved();
    void OnChangeCarCameraSettings();

    // Score pop-ups and the hit timer.
    void ScoresAnimation(const std::string& description, int scores, float duration);
    void DefineCurCarTimer(Vehicle::VeltraCarControllerV2* target);

    // End of the match.
    void CountScoresTable();
    void Finish();
    void FinishLast();
    // The listed rows as text, one "rank. name  score" line each (the log and the demo print it).
    std::string ResultsTableText() const;
    // Authoring: names the rows "Rank#1", "Rank#2", … and numbers them.
    void run();

    // The rewarded video.
    void OpenReward();
    void GetReward();
    static void RewardButtonPlay();

private:
    // Every registered player, ranked as the table lists them.
    std::vector<Match::MatchResults::Standing> Standings() const;
    // The row showing the player; -1 when the table does not list it.
    int PlayerRow(const std::vector<Match::MatchResults::Standing>& ranked) const;
    void SendFinishEvents(int playerRow);
    void SendPlayEvents() const;
    // The standard or saved camera, shown on the sliders and the default-camera toggle.
    void ShowCameraSettings();
    // The sliders at these camera values (no handler runs).
    void ShowCameraValues(float distance, float height, float angle);
    void ConnectSliders();
    void ConnectToggles();
    void ConnectButtons();
    // Starts a scene change once; false when one was asked for already.
    bool Leave();

    bool initialised_ = false;
    bool leaving_ = false;
    bool hasStandard_ = false;    // a car's standard camera values have been read
    Engine::RoutineHandle countdown_;
};

}  // namespace Quarlow::Projects::Ironhowl::Hud
