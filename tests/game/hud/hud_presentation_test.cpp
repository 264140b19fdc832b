// The HUD's small pieces: the hit timer's look, the score pop-ups, the text styling components,
// the character plasma and the reward tile's states.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/hud/HitTimerLook.h"
#include "game/hud/HudTexts.h"
#include "game/hud/RewardsRegularContent.h"
#include "game/hud/ScoresAnimation.h"
#include "game/hud/TableSettings.h"
#include "game/hud/TextEffect.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Engine::Color;

// Compares red, green and blue within 1e-4. Alpha plays no part.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

struct TimerCase {
    float elapsed;
    const char* text;
    Color color;
    int fontSize;
};

TEST(HitTimerLook, WhiteThenYellowAtHalfTimeThenRedAtTheLimit) {
    // Each change of colour takes 12 s with T = 30: white turns yellow from 3 s to 15 s, and
    // yellow turns red from 18 s to 30 s. So 9 s and 24 s are exactly half way.
    const Color halfYellow = Color::Lerp(Color::white, Color::yellow, 0.5f);
    const Color halfRed = Color::Lerp(Color::yellow, Color::red, 0.5f);
    // T = 30, the largest font 60.
    const TimerCase cases[] = {
        {0.0f, "30", Color::white, 20},   {3.0f, "27", Color::white, 24},  {9.0f, "21", halfYellow, 32},
        {14.9f, "16", Color::Lerp(Color::white, Color::yellow, 11.9f / 12.0f), 39}, {15.0f, "15", Color::yellow, 40}, {18.0f, "12", Color::yellow, 44},
        {24.0f, "6", halfRed, 52},        {29.5f, "1", Color::Lerp(Color::yellow, Color::red, 11.5f / 12.0f), 59}, {30.0f, "0", Color::red, 60},
        {31.0f, "0", Color::red, 60},
    };
    // The text is the remaining time rounded up: at 14.9 s, 15.1 s are left and it reads 16. The
    // font grows from a third of the largest size to all of it and is cut to a whole number: 20 +
    // 40 × 14.9 / 30 = 39.87 gives 39. Past the limit everything stays at its final value.
    for (const TimerCase& c : cases) {
        const HitTimerLook look = LookOfHitTimer(c.elapsed, 30.0f, 60);
        EXPECT_EQ(look.text, c.text) << c.elapsed;
        EXPECT_TRUE(Near(look.color, c.color)) << c.elapsed;
        EXPECT_EQ(look.fontSize, c.fontSize) << c.elapsed;
    }
}

// The blend is the score divided by the band's upper end, not the way covered within the band. A
// score of 50 opens the band up to 100 and already stands at 50 / 100, half way to yellow; 120 in
// the band up to 150 gives 0.8, and 200 in the band up to 500 gives 0.4. Negative scores stay
// white and very high ones black.
TEST(ScoresAnimationBands, EachBandBlendsTowardsItsNextColour) {
    const struct {
        int scores;
        Color color;
    } cases[] = {
        {-5, Color::white},
        {0, Color::white},
        {25, Color::Lerp(Color::white, Color::green, 0.5f)},
        {50, Color::Lerp(Color::green, Color::yellow, 0.5f)},
        {99, Color::Lerp(Color::green, Color::yellow, 0.99f)},
        {120, Color::Lerp(Color::yellow, Color::red, 0.8f)},
        {150, Color::Lerp(Color::red, Color::blue, 0.75f)},
        {200, Color::Lerp(Color::blue, Color::black, 0.4f)},
        {900, Color::black},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near(ScoresAnimation::BandColor(c.scores), c.color)) << c.scores;
}

// An unknown term comes back unchanged, so a missing text shows up on screen as its key instead of
// as a blank.
TEST(HudTexts, KnownTermsHaveEnglishTextsAndUnknownOnesReadAsThemselves) {
    EXPECT_EQ(LocalizedText("fight"), "FIGHT!");
    EXPECT_EQ(LocalizedText("spectate"), "Spectate");
    EXPECT_EQ(LocalizedText("no-such-term"), "no-such-term");
}

TEST(TextEffectPlasma, RowsOfGradientCharactersFramedByDots) {
    // Decoded first, because the gradient may hold characters of several bytes and the plasma's
    // size is counted in characters.
    const std::u32string gradient = Engine::Utf8::Decode(TextEffect().charGradient);
    ASSERT_EQ(gradient.size(), 16u);
    for (double s : {0.0, 1.7, 123.4}) {
        const std::u32string plasma = Engine::Utf8::Decode(TextEffect::Plasma(gradient, 7, 3, s));
        // Each row of 7 characters gains a dot on either side and a line break: 10 characters a
        // row, 30 for three rows.
        ASSERT_EQ(plasma.size(), 3u * (7 + 3));
        for (size_t row = 0; row < 3; ++row) {
            const std::u32string line = plasma.substr(row * 10, 10);
            EXPECT_EQ(line.front(), U'.');
            EXPECT_EQ(line.substr(8), U".\n");
            // The pattern itself depends on the time, so the test only asks that each cell comes
            // from the gradient.
            for (char32_t c : line.substr(1, 7)) EXPECT_NE(gradient.find(c), std::u32string::npos);
        }
    }
    EXPECT_EQ(TextEffect::Plasma(U"#", 2, 1, 5.0), ".##.\n");  // one character: every cell is it
}

// Gives the component tests a running world with frames and seconds to step through; the tests
// above call plain functions and need none.
class HudComponentTest : public Quarlow::Testing::ServicesTest {
protected:
    // A text on a UI object of its own, under parent when given.
    Engine::Text* MakeText(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<Engine::RectTransform>();
        return go->AddComponent<Engine::Text>();
    }
};

// The description decides the kind of pop-up. An empty one shows the bare score at the text's own
// size of 40, somewhere between x = 50 and 499; "x" shows a multiplier at size 60 and x = 800; any
// other text stands before its score at size 45 and x = 1200.
TEST_F(HudComponentTest, PopupKindsPlaceColourAndWordTheirText) {
    const struct {
        const char* description;
        int scores;
        const char* text;
        int fontSize;
        float minX, maxX;
    } cases[] = {
        {"", 90, " +90", 40, 50.0f, 499.0f},
        {"x", 3, "x3", 60, 800.0f, 800.0f},
        {"Destruction", 500, "Destruction +500", 45, 1200.0f, 1200.0f},
    };
    for (const auto& c : cases) {
        // The pop-up's fields are filled in while the batch is open, so the description, scores
        // and duration are all in place before its first frame.
        Engine::World::Get().BeginBatch();
        Engine::Text* text = MakeText("Popup");
        text->fontSize = 40;
        auto* popup = text->gameObject()->AddComponent<ScoresAnimation>();
        popup->textComponent = text;
        popup->rTrans = text->gameObject()->GetComponent<Engine::RectTransform>();
        popup->description = c.description;
        popup->scores = c.scores;
        popup->duration = 2.0f;
        Engine::World::Get().EndBatch();
        Frames(1);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->fontSize, c.fontSize);
        const float x = popup->rTrans->anchoredPosition.x;
        EXPECT_GE(x, c.minX);
        EXPECT_LE(x, c.maxX);
        EXPECT_LT(text->color.a, 1.0f);  // fading from the first frame on
        // Half a second beyond the lifetime of 2.0 s: a fade that ran on unchecked would have
        // taken alpha below 0 by now.
        Seconds(2.5);
        EXPECT_EQ(text->color.a, 0.0f);  // gone by its end, never below
    }
}

TEST_F(HudComponentTest, APopupWithoutLifetimeFadesAtOnce) {
    Engine::Text* text = MakeText("Popup");
    auto* popup = text->gameObject()->AddComponent<ScoresAnimation>();
    popup->textComponent = text;
    // A lifetime of zero leaves nothing to divide the elapsed time by. The alpha must still come
    // out as exactly 0, not as an invalid number.
    popup->duration = 0.0f;
    Frames(2);
    EXPECT_EQ(text->color.a, 0.0f);
}

TEST_F(HudComponentTest, TableSettingsStylesEveryTextBelowIt) {
    Engine::World::Get().BeginBatch();
    Engine::GameObject* table = Engine::GameObject::Create("Table");
    table->AddComponent<Engine::RectTransform>();
    Engine::Text* a = MakeText("A", table);
    // B hangs below A and is switched off, so the settings have to reach deeper levels and
    // inactive objects too, not just the table's active children.
    Engine::Text* b = MakeText("B", a->gameObject());
    b->gameObject()->SetActive(false);
    auto* settings = table->AddComponent<TableSettings>();
    settings->fontSize = 33;
    settings->fontColor = Color::red;
    settings->textAnchor = Engine::TextAnchor::MiddleRight;
    settings->textFieldWidth = 70.0f;
    Engine::World::Get().EndBatch();
    // No frame is run here: closing the batch is enough for the texts to be collected and styled.
    ASSERT_EQ(settings->textSettings.size(), 2u);
    for (Engine::Text* t : {a, b}) {
        EXPECT_EQ(t->fontSize, 33);
        EXPECT_TRUE(Near(t->color, Color::red));
        EXPECT_EQ(t->alignment, Engine::TextAnchor::MiddleRight);
        // The 70 set as textFieldWidth arrives in the second component of the size; the first is
        // 100.
        EXPECT_EQ(t->gameObject()->GetComponent<Engine::RectTransform>()->sizeDelta, Engine::Vector2(100.0f, 70.0f));
    }
}

TEST_F(HudComponentTest, TextEffectDrawsItsPlasmaOrStopsWithOneMessage) {
    Engine::Text* text = MakeText("Plasma");
    auto* effect = text->gameObject()->AddComponent<TextEffect>();
    effect->width = 500;  // clamped to 100
    effect->height = 0;   // clamped to 1
    Frames(1);
    // One row of 100 characters plus two dots and the line break make 103.
    EXPECT_EQ(Engine::Utf8::Decode(text->text).size(), 103u);
    // The limit is written back to the component's own field and not just applied while drawing.
    EXPECT_EQ(effect->width, TextEffect::kMaxSide);

    Quarlow::Testing::LogCapture log;
    // Takes the gradient away after the effect has already drawn, so it has to be checked while
    // running and not only at the start.
    effect->charGradient.clear();
    Frames(3);
    EXPECT_FALSE(effect->enabled());
    const auto entries = log.Entries();
    // Three frames have passed with a single message, because the effect switches itself off at
    // the first one.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.message == "No char gradient!"; }), 1);
}

TEST_F(HudComponentTest, RewardTileDrawsItsStates) {
    Engine::World::Get().BeginBatch();
    Engine::GameObject* tile = Engine::GameObject::Create("Tile");
    auto* content = tile->AddComponent<RewardsRegularContent>();
    Engine::GameObject* claim = Engine::GameObject::Create("Claim");
    content->buttonClaim = claim->AddComponent<Engine::Button>();
    Engine::GameObject* glow = Engine::GameObject::Create("Glow");
    content->imageGlow = glow->AddComponent<Engine::Image>();
    content->imageSunburst = Engine::GameObject::Create("Sunburst")->AddComponent<Engine::Image>();
    content->textClaim = MakeText("ClaimText");
    Engine::World::Get().EndBatch();

    // While loading, the tile cannot be claimed: the button takes no clicks, the glow is off and
    // the sunburst is plain white.
    content->Activate(RewardRegularState::LOADING);
    EXPECT_FALSE(content->buttonClaim->interactable);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(content->textClaim->text, LocalizedText("rewardLoading") + "...");
    EXPECT_TRUE(Near(content->imageSunburst->color, Color(1.0f, 1.0f, 1.0f, 0.2f)));

    // The same tile goes on from loading to claiming, so this state must undo what the one before
    // it set: the button works again and the glow returns.
    content->Activate(RewardRegularState::CLAIM);
    EXPECT_TRUE(content->buttonClaim->interactable);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(content->textClaim->text, LocalizedText("rewardClaim"));
    EXPECT_TRUE(Near(content->imageSunburst->color, Color(1.0f, 0.6431373f, 0.0f, 0.5f)));
}

}  // namespace
}  // namespace Quarlow::Projects::Ironhowl::Hud
