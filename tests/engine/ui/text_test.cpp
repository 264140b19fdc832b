// Text layout with the DejaVu font: Cyrillic glyphs, wrapping, alignment, colour tags, best fit,
// and the placeholders for a missing font or sprite.
#include <string>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/BuiltinAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace Engine::Testing {
namespace {

// Tests text at two levels. The layout tests hand LayoutText() a settings struct and inspect the
// glyphs and carets it returns, with no canvas or frame involved. The widget tests put Text and
// Image on a canvas, run frames and read the mesh each would draw at the canvas's scale. Both
// levels use this DejaVu face, and the widgets' glyphs share one atlas texture, which the growth
// test fills by baking into it directly.
FontFace* DejaVu() {
    FontFace* face = Font::Default()->Face(FontStyle::Normal);
    EXPECT_NE(face, nullptr) << "fonts-dejavu-core provides DejaVuSans.ttf";
    return face;
}

// The other settings keep their defaults, and the tests rely on them: white text, colour tags
// read, and lines wrapped at the width of the box.
TextSettings Box(Vector2 extents, float px = 24) {
    TextSettings s;
    s.face = DejaVu();
    s.pixelSize = px;
    s.extents = extents;
    return s;
}

TEST(TextLayoutTest, CyrillicLaysOutRealGlyphs) {
    const TextLayoutResult r = LayoutText("Привет, мир! Ёж", Box({1000, 100}));
    ASSERT_EQ(r.glyphs.size(), 13u);  // spaces take room but draw nothing
    for (const PlacedGlyph& g : r.glyphs) {
        EXPECT_GT(g.glyph, 0) << "the face has the letter";
        EXPECT_GT(g.advance, 0.0f);
    }
    // Holds because the whole text fits on one line of 1000 px; a wrapped line would start again
    // at the left. Spaces have to move the caret as well.
    for (size_t i = 1; i < r.carets.size(); ++i) EXPECT_GT(r.carets[i].x, r.carets[i - 1].x);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    TextSettings s = Box({140, 400});
    const TextLayoutResult words = LayoutText("one two three", s);
    std::vector<float> baselines;
    // Notes a baseline whenever it differs from the last one, so the count is the number of lines
    // as long as the glyphs come line by line.
    for (const PlacedGlyph& g : words.glyphs)
        if (baselines.empty() || baselines.back() != g.pen.y) baselines.push_back(g.pen.y);
    EXPECT_EQ(baselines.size(), 2u) << "\"one two\" fits 140 px at 24 px, \"three\" goes below";
    // Spaces have no glyph: 0 to 2 are "one", 3 to 5 "two", and 6 is the first letter of "three".
    // With y pointing up, a lower line has the smaller y.
    EXPECT_EQ(words.glyphs[3].pen.y, words.glyphs[0].pen.y);
    EXPECT_LT(words.glyphs[6].pen.y, words.glyphs[0].pen.y);

    s.extents = {40, 400};
    const TextLayoutResult word = LayoutText("Destruction", s);
    EXPECT_LE(word.size.x, 40.0f + 0.01f) << "a word wider than the line breaks inside";
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_GT(LayoutText("Destruction", s).size.x, 40.0f);
}

TEST(TextLayoutTest, AlignsLinesInTheBox) {
    struct Case {
        TextAnchor anchor;
        float xFactor, yFactor;  // of the free space, from the left and from the top
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          Case{TextAnchor::LowerRight, 1, 1}}) {
        TextSettings s = Box({300, 200});
        s.alignment = c.anchor;
        const TextLayoutResult r = LayoutText("Wreck", s);
        EXPECT_NEAR(r.carets.front().x, (300 - r.size.x) * c.xFactor, 0.01f);
        const float top = r.carets.front().y + r.ascent;
        // The top of the text is the baseline plus the ascent; taken from 200 it becomes the gap
        // above the text, which yFactor counts.
        EXPECT_NEAR(200 - top, (200 - r.size.y) * c.yFactor, 0.01f);
    }
}

TEST(TextLayoutTest, ColourTagsColourAndVanish) {
    TextSettings s = Box({500, 100});
    const TextLayoutResult r = LayoutText("<color=#ff0000>+50</color> x<color=yellow>2</color><b>", s);
    ASSERT_EQ(r.glyphs.size(), 8u) << "+50, x, 2 and the unknown tag's three letters and brackets stay text";
    EXPECT_EQ(r.glyphs[0].color, Color::red);
    // Glyph 3 is the x after the closing tag, so the colour must have gone back to the default.
    EXPECT_EQ(r.glyphs[3].color, Color::white);
    s.richText = false;
    // With tags off each character is drawn: 11 for the opening tag, 1 for the letter and 8 for
    // the closing tag.
    EXPECT_EQ(LayoutText("<color=red>A</color>", s).glyphs.size(), 20u);
}

class TextWidgetTest : public UiTest {};

TEST_F(TextWidgetTest, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 box;
    };
    GameObject* canvas = MakeCanvas();
    for (const Case& c : {Case{"Earned x1.5 multiplier", {300, 60}}, Case{"3", {120, 120}},
                          Case{"Вы уничтожили пять машин подряд", {400, 200}}}) {
        Text* t = DefaultControls::CreateText(canvas, "t", c.text, 14, c.box);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 10;
        t->resizeTextMaxSize = 120;
        Frames();
        const int used = t->fontSizeUsed();
        const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
        // Lays the text out again in pixels, as the widget should: at a scale of 2/3 a 300×60 box
        // becomes 200×40. Rounding lets neighbouring sizes share a pixel size, 19 and 20 both
        // giving 13 px, and then the larger one is the right answer.
        auto fits = [&](int size) {
            TextSettings s = Box(c.box * scale, std::round(static_cast<float>(size) * scale));
            return LayoutText(c.text, s).fits;
        };
        EXPECT_GT(used, 10) << c.text;
        EXPECT_TRUE(fits(used)) << c.text;
        // At the upper limit the search stops even if the next size would fit, so there is nothing
        // to check.
        if (used < 120) {
            EXPECT_FALSE(fits(used + 1)) << c.text;
        }
        const UiMesh& mesh = t->Mesh(scale);
        EXPECT_GT(mesh.quadCount(), 0u);
        EXPECT_EQ(mesh.texture, GlyphAtlas::Shared().texture());
        Object::Destroy(t->gameObject());
    }
}

TEST_F(TextWidgetTest, GlyphsStayOnTheirTexelsWhenTheAtlasGrows) {
    Text* blocks = DefaultControls::CreateText(MakeCanvas(), "blocks", "\u2588\u2588", 40, {300, 100});
    const float scale = 2.0f / 3.0f;
    // The quads' texture coordinates must land inside the full-block glyphs' opaque pixels.
    auto sampledAlpha = [&] {
        const UiMesh& mesh = blocks->Mesh(scale);
        const Texture2D& atlas = *mesh.texture;
        float lowest = 1.0f;
        for (size_t q = 0; q < mesh.quadCount(); ++q) {
            // Vertices 0 and 2 are opposite corners of a quad, so their mean is its centre, well
            // away from the glyph's blended edges.
            const Vector2 uv = (mesh.vertices[q * 4].uv + mesh.vertices[q * 4 + 2].uv) * 0.5f;
            lowest = std::min(lowest, atlas.GetPixel(static_cast<int>(uv.x * atlas.width()), static_cast<int>(uv.y * atlas.height())).a);
        }
        return lowest;
    };
    Frames();
    EXPECT_GT(sampledAlpha(), 0.9f);
    const int heightBefore = GlyphAtlas::Shared().texture()->height();
    // Bakes the block at 30, 37, 44 px and so on until the atlas gets taller. The limit of 400
    // ends the loop if it does not, and the assertion below then stops the test.
    for (int px = 30; GlyphAtlas::Shared().texture()->height() == heightBefore && px < 400; px += 7)
        DejaVu()->Bake(DejaVu()->GlyphIndex(U'\u2588'), px);
    ASSERT_GT(GlyphAtlas::Shared().texture()->height(), heightBefore);
    // Texture coordinates are fractions of the atlas: row 64 is 0.25 of a height of 256 but 0.125
    // of 512. The text has to be rebuilt here, or its old coordinates would point at other texels.
    Frames();
    EXPECT_EQ(blocks->Mesh(scale).texture, GlyphAtlas::Shared().texture()) << "rebuilt on the grown atlas";
    EXPECT_GT(sampledAlpha(), 0.9f);
}

TEST_F(TextWidgetTest, MissingFontAndSpriteDrawPlaceholdersAndSayItOnce) {
    std::vector<std::string> warnings;
    // The listener writes to a local vector, so it is removed before the test ends.
    const int listener = Debug::AddListener([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    GameObject* canvas = MakeCanvas();
    const auto font = Font::Load("/nonexistent/Headline.ttf");
    EXPECT_TRUE(font->isMissing());
    Text* a = DefaultControls::CreateText(canvas, "a", "Fight!", 30);
    Text* b = DefaultControls::CreateText(canvas, "b", "Пауза", 30);
    a->font = font;
    b->font = Font::Load("/nonexistent/Headline.ttf");  // asked for again: still said once
    Image* image = DefaultControls::CreateImage(canvas, "badge", Color::white);
    image->sprite = Sprite::Load("/nonexistent/badge.png");
    // Several frames, so that a warning repeated on each draw would push the counts above one.
    Frames(5);
    Debug::RemoveListener(listener);

    auto count = [&](const std::string& what) {
        return std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) { return w.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("Headline.ttf"), 1);
    EXPECT_EQ(count("badge.png"), 1);
    const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    EXPECT_EQ(a->Mesh(scale).quadCount(), 6u) << "one box a letter";
    EXPECT_EQ(a->Mesh(scale).vertices[0].color, Color32(Color::magenta));
    EXPECT_EQ(image->Mesh(scale).texture, BuiltinAssets::PlaceholderTexture());
}

}  // namespace
}  // namespace Engine::Testing
