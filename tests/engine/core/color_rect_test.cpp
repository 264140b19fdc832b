// Color (hex parsing, lerp, HSV, Color32) and Rect.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "tests/engine/core/MathTestUtil.h"

namespace Engine {
namespace {

using Test::Near;

TEST(Color, FromHexParsesRgbAndRgba) {
    struct Case { const char* text; std::optional<Color> color; };
    // The leading '#' is optional and letter case does not matter. Two digits make one channel: 33
    // is 51, and 51 / 255 = 0.2. Five or nine digits, a non-hex letter or a second '#' give no
    // colour.
    const Case cases[] = {
        {"#FF0000", Color::red},
        {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
        {"0000FF", Color::blue},
        {"#33669900", Color(0.2f, 0.4f, 0.6f, 0)},
        {"#12345", std::nullopt}, {"#GG0000", std::nullopt}, {"", std::nullopt},
        {"#", std::nullopt}, {"#FFFFFFFFF", std::nullopt}, {"##FFFFFF", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> parsed = Color::FromHex(c.text);
        // Ends the test on a mismatch, so the expected colour is not read below when there is
        // none.
        ASSERT_EQ(parsed.has_value(), c.color.has_value()) << c.text;
        if (parsed) {
            EXPECT_TRUE(Near(*parsed, *c.color)) << c.text;
        }
    }
    // ToHex writes alpha even when the colour is opaque, hence the FF at the end.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1).ToHex(), "#336699FF");
    EXPECT_EQ(Color::FromHex(Color::yellow.ToHex()), Color::yellow);
}

TEST(Color, LerpClampsAndOperatorsAreComponentWise) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, -1), Color::black);
    // With t = 2, each channel goes from 0 to 1 and on to 2.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(1, 1, 1, 1), 2), Color(2, 2, 2, 2));
    EXPECT_EQ(Color::red * Color::grey, Color(0.5f, 0, 0, 1));
    // Sums are not clamped: the two opaque alphas add up to 2.
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color(1, 0, 0).a, 1.0f);  // alpha defaults to opaque
}

TEST(Color, HsvRoundTrip) {
    struct Case { float h, s, v; Color rgb; };
    // Hue is a fraction of a full turn, so green at 120 degrees is 1/3. In the last row the
    // largest channel is the value 0.8 and the smallest is 0.8 * (1 - 0.5) = 0.4. Grey has no hue
    // of its own, and the way back must give 0 for it.
    const Case cases[] = {{0, 1, 1, Color::red}, {1 / 3.0f, 1, 1, Color::green}, {2 / 3.0f, 1, 1, Color::blue},
                          {1 / 6.0f, 1, 1, Color(1, 1, 0)}, {0, 0, 0.5f, Color::grey}, {0.5f, 0.5f, 0.8f, Color(0.4f, 0.8f, 0.8f)}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.h << " " << c.s << " " << c.v;
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red));  // hue wraps
}

TEST(Color, Color32ClampsAndRounds) {
    // 0.5 * 255 = 127.5 rounds up to 128, while -1 and 2 are clamped to 0 and 255.
    EXPECT_EQ(Color32(Color(1, 0.5f, -1, 2)), Color32(255, 128, 0, 255));
    // Red takes the highest byte and alpha the lowest.
    EXPECT_EQ(Color32(Color::red).ToRGBA(), 0xFF0000FFu);
    EXPECT_TRUE(Near(static_cast<Color>(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1)));
    // Here the alpha of 127.5 becomes 127: Lerp drops the fraction, unlike the conversion from
    // Color.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}

TEST(Rect, EdgesContainsAndOverlaps) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(r.size(), Vector2(30, 40));
    EXPECT_EQ(r.position(), Vector2(10, 20));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);

    struct Point { Vector2 p; bool inside; };
    // Leaving out the max edges means that of two rects side by side only one contains a point on
    // their shared edge.
    const Point points[] = {{{25, 40}, true}, {{10, 20}, true},  // min edges included
                            {{40, 40}, false}, {{25, 60}, false},  // max edges excluded
                            {{9.99f, 40}, false}, {{25, 19.99f}, false}};
    for (const Point& c : points) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    // A negative size makes the rect reach from 10 down to 5 on both axes. It contains points only
    // when the last argument allows inverted rects.
    EXPECT_TRUE(Rect(10, 10, -5, -5).Contains({7, 7}, true));
    EXPECT_FALSE(Rect(10, 10, -5, -5).Contains({7, 7}));

    struct Pair { Rect other; bool overlaps; };
    // The second rect shares just the 1 by 1 corner from (39, 59) to (40, 60) and still overlaps;
    // the third starts at x = 40, where r ends, and does not.
    const Pair pairs[] = {{{0, 0, 15, 25}, true}, {{39, 59, 10, 10}, true}, {{40, 20, 10, 10}, false},  // touching
                          {{0, 0, 5, 5}, false}, {{15, 25, 1, 1}, true}, {{0, 0, 100, 100}, true}};
    for (const Pair& c : pairs) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other;
        // Overlap has to give the same answer both ways round.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other;
    }
    // The inverted rect spans x 5 to 20 and y 15 to 30, so it covers the lowest corner of r.
    EXPECT_TRUE(r.Overlaps(Rect(20, 30, -15, -15), true));

    Rect moved = r;
    // The width grows from 30 to 40 to hold xMax at 40. SetCenter then moves the rect and leaves
    // its size alone.
    moved.SetXMin(0);  // keeps xMax
    EXPECT_EQ(moved, Rect(0, 20, 40, 40));
    moved.SetCenter({0, 0});
    EXPECT_EQ(moved, Rect(-20, -20, 40, 40));
}

}  // namespace
}  // namespace Engine
