// Score pop-ups and the followed car's hit timer.
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HitTimerLook.h"
#include "game/hud/ScoresAnimation.h"
#include "game/hud/UIManager.h"
#include "game/match/GameInit.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

// Pop-ups under the anchor that are not on their way out.
int LivePopups(const Engine::GameObject& anchor) {
    int count = 0;
    for (const Engine::Transform* child : anchor.transform()->children())
        if (!child->gameObject()->IsDestroyPending()) ++count;
    return count;
}

}  // namespace

void UIManager::ScoresAnimation(const std::string& description, int scores, float duration) {
    Engine::GameObject* anchor = animationScores.Get();
    if (!anchor || !textScoresGo) return;
    Engine::GameObject* popup = textScoresGo->Instantiate(anchor->transform());
    if (!popup) return;
    if (auto* animation = popup->GetComponent<Hud::ScoresAnimation>()) {
        animation->scores = scores;
        animation->description = description;
        animation->duration = duration;
    }
    // Stacked upwards in the anchor's frame, the newest highest. A new rectangle is placed by its
    // anchored position (its first layout would undo a move of its Transform).
    const Engine::Vector2 place{0.0f, kPopupSpacing * static_cast<float>(LivePopups(*anchor))};
    if (auto* rect = popup->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = place;
    else popup->transform()->SetLocalPosition({place.x, place.y, 0.0f});
    Engine::Object::Destroy(popup, duration);
}

void UIManager::DefineCurCarTimer(Vehicle::VeltraCarControllerV2* target) {
    const Match::GameInit* game = Match::GameInit::instance();
    Engine::Text* text = carTimer.Get();
    if (!target || !game || game->TimerSec <= 0.0f || !text) return;
    const HitTimerLook look = LookOfHitTimer(target->carTimeTimer, game->TimerSec, text->resizeTextMaxSize);
    text->text = look.text;
    text->color = look.color;
    text->fontSize = look.fontSize;
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
