/*
 * Binds name strings to member pointers so that the engine's registry knows the HUD components and
 * the fields listed for each. RegisterTypes is the one function visible outside and runs three
 * passes: the HUD controller, the smaller text and button components, then the reward tile. Values
 * a component works out or is given at run time are left without an entry. A new field becomes
 * known to the registry through a line of its own here.
 */
#include "game/hud/HudTypes.h"

#include "engine/assets/Registry.h"
#include "game/hud/RewardsRegularContent.h"
#include "game/hud/ScoresAnimation.h"
#include "game/hud/SpecialButton.h"
#include "game/hud/SpecialText.h"
#include "game/hud/TableSettings.h"
#include "game/hud/TextEffect.h"
#include "game/hud/UIManager.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Engine::Registry;

// Covers the widget references, the pop-up template and the list of result rows. Running state
// such as isPaused, startTextTime and boost has no entry, and neither do the camera limits
// SetCamD1 to SetCamA2, so those begin at the values the header gives them.
void RegisterUIManager() {
    using U = UIManager;
    // The string and the member pointer are separate things: the compiler rejects a pointer to a
    // member that is gone, but a renamed member keeps its old registered name until the string is
    // changed too. radarCamera may stay empty, since UIManager::Init then asks the radar for its
    // camera.
    Registry::Component<U>()
        .Field("HUDUI", &U::HUDUI)
        .Field("buttPause", &U::buttPause)
        .Field("buttCamera", &U::buttCamera)
        .Field("DashboardUI", &U::DashboardUI)
        .Field("radarUI", &U::radarUI)
        .Field("radarCamera", &U::radarCamera)
        .Field("textScoresGo", &U::textScoresGo)
        .Field("animationScores", &U::animationScores)
        .Field("arrowsParent", &U::arrowsParent)
        .Field("healthBar", &U::healthBar)
        .Field("speedometr", &U::speedometr)
        .Field("startCountText", &U::startCountText)
        .Field("carTimer", &U::carTimer)
        .Field("PauseUI", &U::PauseUI)
        .Field("menuPauseUI", &U::menuPauseUI)
        .Field("bgMenu", &U::bgMenu)
        .Field("btnContinue", &U::btnContinue)
        .Field("btnRestart", &U::btnRestart)
        .Field("btnSettings", &U::btnSettings)
        .Field("btnMenu", &U::btnMenu)
        .Field("menuPauseSettingsUI", &U::menuPauseSettingsUI)
        .Field("DistanceSlider", &U::DistanceSlider)
        .Field("HeightSlider", &U::HeightSlider)
        .Field("AngleSlider", &U::AngleSlider)
        .Field("MusicsSlider", &U::MusicsSlider)
        .Field("SoundsSlider", &U::SoundsSlider)
        .Field("DefaultCamToggle", &U::DefaultCamToggle)
        .Field("SlowMotionToggle", &U::SlowMotionToggle)
        .Field("btnSettingsBack", &U::btnSettingsBack)
        .Field("FinishUI", &U::FinishUI)
        .Field("menuFinishUI", &U::menuFinishUI)
        .Field("btnFinishSpectate", &U::btnFinishSpectate)
        .Field("btnFinishRestart", &U::btnFinishRestart)
        .Field("btnFinishMenu", &U::btnFinishMenu)
        .Field("videoReward", &U::videoReward)
        .Field("rankHead", &U::rankHead)
        .Field("rankPositions", &U::rankPositions)
        .Field("textFinishRank", &U::textFinishRank)
        .Field("textFinishName", &U::textFinishName)
        .Field("textFinishScores", &U::textFinishScores)
        .Field("textFinishSpectate", &U::textFinishSpectate)
        .Field("textFinishRestart", &U::textFinishRestart)
        .Field("textFinishMenu", &U::textFinishMenu)
        .Field("textScoresTitle", &U::textScoresTitle)
        .Field("textContinue", &U::textContinue)
        .Field("textRestart", &U::textRestart)
        .Field("textSettings", &U::textSettings)
        .Field("textMenu", &U::textMenu)
        .Field("textBack", &U::textBack)
        .Field("textCamPos", &U::textCamPos)
        .Field("textDistance", &U::textDistance)
        .Field("textHeight", &U::textHeight)
        .Field("textAngle", &U::textAngle)
        .Field("textDefCamPos", &U::textDefCamPos)
        .Field("textSlowMotion", &U::textSlowMotion)
        .Field("textAudio", &U::textAudio)
        .Field("textMusic", &U::textMusic)
        .Field("textSounds", &U::textSounds);
}

void RegisterPresentation() {
    // scores, description and duration are not bound, so the code that creates a pop-up has to
    // supply them: Start reads the first two and Update the third.
    Registry::Component<ScoresAnimation>()
        .Field("rTrans", &ScoresAnimation::rTrans)
        .Field("textComponent", &ScoresAnimation::textComponent)
        .Field("textColor", &ScoresAnimation::textColor)
        .Field("speed", &ScoresAnimation::speed)
        .Field("x", &ScoresAnimation::x);
    // textSettings needs no entry, because Awake clears and refills it.
    Registry::Component<TableSettings>()
        .Field("fontStyle", &TableSettings::fontStyle)
        .Field("fontSize", &TableSettings::fontSize)
        .Field("fontColor", &TableSettings::fontColor)
        .Field("textAnchor", &TableSettings::textAnchor)
        .Field("textFieldWidth", &TableSettings::textFieldWidth);
    // A plain struct, not a component, registered under an explicit name ahead of SpecialButton,
    // which holds one by value.
    Registry::Struct<ButtonSprites>("ButtonSprites")
        .Field("highlightedSprite", &ButtonSprites::highlightedSprite)
        .Field("pressedSprite", &ButtonSprites::pressedSprite)
        .Field("selectedSprite", &ButtonSprites::selectedSprite)
        .Field("disabledSprite", &ButtonSprites::disabledSprite);
    Registry::Component<SpecialButton>()
        .Field("buttonsSprites", &SpecialButton::buttonsSprites)
        .Field("buttonsDefault", &SpecialButton::buttonsDefault);
    // textObj needs no entry, because Start looks it up on the object.
    Registry::Component<SpecialText>().Field("fontSize", &SpecialText::fontSize).Field("fontColor", &SpecialText::fontColor);
    // textMesh can be left empty, as Awake then looks for a Text on the same object. width and
    // height can hold any int, as Update clamps them to 1 to 100.
    Registry::Component<TextEffect>()
        .Field("charGradient", &TextEffect::charGradient)
        .Field("width", &TextEffect::width)
        .Field("height", &TextEffect::height)
        .Field("textMesh", &TextEffect::textMesh);
}

void RegisterRewardTile() {
    // The names and numbers are written out by hand and have to stay in step with the enum; a
    // state added there needs a pair here.
    Registry::Enum<RewardRegularState>("RewardRegularState", {{"CLAIM", 0}, {"TIMER", 1}, {"LOADING", 2}});
    using R = RewardsRegularContent;
    // rewardTimer and the private state_ have no entry, because Activate sets both.
    Registry::Component<R>()
        .Field("buttonClaim", &R::buttonClaim)
        .Field("imageGlow", &R::imageGlow)
        .Field("imageSunburst", &R::imageSunburst)
        .Field("imageButtonGlow", &R::imageButtonGlow)
        .Field("textName", &R::textName)
        .Field("textClaim", &R::textClaim)
        .Field("textBust", &R::textBust);
}

}  // namespace

void RegisterTypes() {
    RegisterUIManager();
    RegisterPresentation();
    RegisterRewardTile();
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
