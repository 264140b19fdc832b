/*
 * Sets a score label up once in Start and then lowers its alpha in each Update. Start chooses
 * place, colour, size and text from description and scores, so both must be set before it runs.
 * textColor carries the fade: Place sets it, and Update reduces its alpha and copies it to the
 * text.
 */
#include "game/hud/ScoresAnimation.h"

#include "engine/core/Random.h"
#include "engine/runtime/Time.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Engine::Color;

constexpr Color kCounterColor{0.77254903f, 0.4392157f, 0.0f, 1.0f};
constexpr Color kBonusColor{0.6784314f, 0.0f, 0.1254902f, 1.0f};
constexpr float kCounterX = 800.0f, kBonusX = 1200.0f;
constexpr int kHitMinX = 50, kHitMaxX = 499;

}  // namespace

// The blend is the score over the band's divisor: 75 gives 75/100, three quarters of the way from
// green to yellow, and 250 gives 250/500, halfway from blue to black.
Color ScoresAnimation::BandColor(int scores) {
    const float s = static_cast<float>(scores);
    if (scores < 50) return Color::Lerp(Color::white, Color::green, s / 50.0f);
    if (scores < 100) return Color::Lerp(Color::green, Color::yellow, s / 100.0f);
    if (scores < 150) return Color::Lerp(Color::yellow, Color::red, s / 150.0f);
    if (scores < 200) return Color::Lerp(Color::red, Color::blue, s / 200.0f);
    return Color::Lerp(Color::blue, Color::black, s / 500.0f);
}

void ScoresAnimation::Start() {
    const std::string number = std::to_string(scores);
    if (description.empty())
        Place(static_cast<float>(Engine::Random::Range(kHitMinX, kHitMaxX + 1)), BandColor(scores), 0, " +" + number);
    else if (description == "x") Place(kCounterX, kCounterColor, 20, "x" + number);
    else Place(kBonusX, kBonusColor, 5, description + " +" + number);
}

void ScoresAnimation::Place(float px, const Color& color, int extraFontSize, std::string text) {
    if (Engine::RectTransform* rect = rTrans.Get()) rect->anchoredPosition = {px, 0.0f};
    textColor = color;
    if (Engine::Text* t = textComponent.Get()) {
        // Added to the size the text already has, so a second call would enlarge it again.
        t->fontSize += extraFontSize;
        t->text = std::move(text);
        t->color = textColor;
    }
}

void ScoresAnimation::Update() {
    // A zero lifetime fades at once instead of dividing by zero.
    textColor.a = duration > 0.0f ? textColor.a - Engine::Time::deltaTime() / duration : 0.0f;
    // The last step can overshoot zero.
    if (textColor.a < 0.0f) textColor.a = 0.0f;
    if (Engine::Text* t = textComponent.Get()) t->color = textColor;
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
