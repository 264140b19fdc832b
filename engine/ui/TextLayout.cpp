/*
 * Lays text out in passes over arrays that share one index per displayed code point. Parse strips
 * the colour tags, LayoutText measures each character and splits at line feeds, and BreakParagraph
 * wraps each piece into index ranges. Only then is the block measured, truncated and aligned,
 * because alignment needs the final line count and widths. Y grows upwards from the box's lower
 * edge, so later lines have smaller y.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

constexpr float kTolerance = 0.01f;  // pixels: rounding must not push an exact fit over

struct Char {
    char32_t cp;
    Color color;
};

// Names must match exactly, in lower case. An empty result makes Parse leave the tag in the text.
std::optional<Color> NamedColor(std::u32string_view name) {
    static constexpr struct {
        std::u32string_view name;
        const char* hex;
    } kNames[] = {{U"black", "000000"},  {U"blue", "0000ff"},   {U"cyan", "00ffff"},   {U"aqua", "00ffff"},
                  {U"green", "008000"},  {U"lime", "00ff00"},   {U"grey", "808080"},   {U"gray", "808080"},
                  {U"magenta", "ff00ff"}, {U"red", "ff0000"},   {U"white", "ffffff"},  {U"yellow", "ffff00"},
                  {U"orange", "ffa500"}, {U"purple", "800080"}, {U"brown", "a52a2a"},  {U"silver", "c0c0c0"}};
    if (!name.empty() && name[0] == U'#') return Color::FromHex(Utf8::Encode(name.substr(1)));
    for (const auto& entry : kNames)
        if (entry.name == name) return Color::FromHex(entry.hex);
    return std::nullopt;
}

// Code points with their colours; recognised colour tags are consumed, anything else is text.
std::vector<Char> Parse(std::string_view utf8, bool richText, const Color& base) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<Char> out;
    out.reserve(text.size());
    // The base colour at the bottom is never popped, so back() is valid throughout and a surplus
    // closing tag shows as text.
    std::vector<Color> stack{base};
    for (size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == U'<') {
            const size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                // In <color=red> at index 0 the closing bracket is at 10, leaving the 9 characters
                // between the brackets.
                const std::u32string_view tag(text.data() + i + 1, close - i - 1);
                if (tag == U"/color" && stack.size() > 1) {
                    stack.pop_back();
                    // The loop's own increment then steps past the closing bracket.
                    i = close;
                    continue;
                }
                if (tag.starts_with(U"color=")) {
                    std::u32string_view value = tag.substr(6);
                    // The length test keeps a lone quote from being taken as both the opening and
                    // the closing one.
                    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (std::optional<Color> c = NamedColor(value)) {
                        // Multiplying by the base alpha lets tagged words fade with the rest: an
                        // opaque tag in half-transparent text gets 0.5.
                        stack.push_back(c->WithAlpha(c->a * base.a));
                        i = close;
                        continue;
                    }
                }
            }
        }
        out.push_back({text[i], stack.back()});
    }
    return out;
}

// Measures at one pixel size, with fixed proportions when there is no face: at 20 pixels the
// advance is 12, ascent 16, descent -4 and line height 24. Descent is negative, so a line's height
// is ascent minus descent.
struct Metrics {
    FontFace* face;
    float px;
    float Advance(int glyph) const;
    int Glyph(char32_t cp) const { return face ? face->GlyphIndex(cp) : -1; }
    float Kerning(int a, int b) const { return face && a >= 0 && b >= 0 ? face->Kerning(a, b, px) : 0.0f; }
    float ascent() const { return face ? face->Ascent(px) : px * 0.8f; }
    float descent() const { return face ? face->Descent(px) : -px * 0.2f; }
    float lineHeight() const { return face ? face->LineHeight(px) : px * 1.2f; }
};

float Metrics::Advance(int glyph) const { return face ? face->Advance(glyph, px) : px * 0.6f; }

struct Line {
    size_t begin, end;  // chars [begin, end), the break character (if any) excluded
    float width;        // without trailing spaces
};

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Greedy word wrap of one paragraph [begin, end); a word wider than the line breaks anywhere.
void BreakParagraph(const std::vector<Char>& chars, const std::vector<float>& widths, size_t begin, size_t end,
                    float maxWidth, std::vector<Line>& lines) {
    constexpr size_t kNone = ~size_t{0};
    size_t lineStart = begin;
    float width = 0.0f, widthToBreak = 0.0f;
    size_t breakAt = kNone;  // first char of the next line if we break at the last space run
    for (size_t i = begin; i < end; ++i) {
        if (IsSpace(chars[i].cp)) {
            // breakAt equals i only when the previous character was a space too, so the width
            // stays that of the text before the run.
            if (breakAt != i) widthToBreak = width;  // a run of spaces breaks before its first one
            breakAt = i + 1;
            width += widths[i];
            continue;
        }
        // Requiring i > lineStart gives each wrapped line at least one character, however narrow
        // the box. Spaces never get here, so they may hang over the edge.
        if (maxWidth > 0.0f && width + widths[i] > maxWidth + kTolerance && i > lineStart) {
            const bool atSpace = breakAt != kNone && breakAt > lineStart;
            // With characters 10 wide and a limit of 45, "abc def" overflows at d: the first line
            // takes indices 0 to 3, space included, but records a width of 30.
            lines.push_back({lineStart, atSpace ? breakAt : i, atSpace ? widthToBreak : width});
            lineStart = atSpace ? breakAt : i;
            breakAt = kNone;
            width = 0.0f;
            // Characters after the break that were already passed now belong to the new line, so
            // their widths are counted again.
            for (size_t k = lineStart; k < i; ++k) width += widths[k];
        }
        width += widths[i];
    }
    float trimmed = width;
    for (size_t k = end; k > lineStart && IsSpace(chars[k - 1].cp); --k) trimmed -= widths[k - 1];
    // Runs for an empty paragraph as well, so a blank line keeps its height and a caret position.
    lines.push_back({lineStart, end, std::max(trimmed, 0.0f)});
}

// The enum runs row by row with three columns: LowerCenter is 7, giving 7 % 3 = 1 or 0.5 across,
// and 7 / 3 = 2 or 1.0 down.
float AlignFactorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float AlignFactorY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

TextLayoutResult LayoutText(std::string_view utf8, const TextSettings& s) {
    TextLayoutResult result;
    const Metrics m{s.face, s.pixelSize};
    const std::vector<Char> chars = Parse(utf8, s.richText, s.color);

    // Advances, and the kerning with the previous character of the same paragraph.
    std::vector<int> glyphs(chars.size());
    std::vector<float> advances(chars.size()), kerns(chars.size()), widths(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        glyphs[i] = m.Glyph(chars[i].cp);
        advances[i] = chars[i].cp == U'\n' ? 0.0f : m.Advance(glyphs[i]);
        kerns[i] = i > 0 && chars[i - 1].cp != U'\n' ? m.Kerning(glyphs[i - 1], glyphs[i]) : 0.0f;
        widths[i] = advances[i] + kerns[i];
    }

    std::vector<Line> lines;
    // Zero means no limit to BreakParagraph.
    const float maxWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap ? s.extents.x : 0.0f;
    // Runs at least once, so even an empty string yields one line and lines.size() - 1 below
    // cannot wrap around. A final line feed adds an empty last line.
    for (size_t begin = 0;;) {
        size_t end = begin;
        while (end < chars.size() && chars[end].cp != U'\n') ++end;
        BreakParagraph(chars, widths, begin, end, maxWidth, lines);
        if (end >= chars.size()) break;
        begin = end + 1;
    }

    result.ascent = m.ascent();
    result.descent = m.descent();
    result.lineHeight = m.lineHeight() * s.lineSpacing;
    // The first line counts ascent minus descent, each further one a line height: 20 and 24 make
    // 68 for three lines.
    const float blockHeight = result.ascent - result.descent + result.lineHeight * static_cast<float>(lines.size() - 1);
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    result.size = {widest, blockHeight};
    // Judged before truncation, so text that has to be cut reports that it does not fit.
    result.fits = widest <= s.extents.x + kTolerance && blockHeight <= s.extents.y + kTolerance;

    // Drops lines from the end until the rest fits: of those 68 pixels, a box 50 high keeps two
    // lines, 44 high. It can reach zero.
    size_t shown = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate)
        while (shown > 0 && result.ascent - result.descent + result.lineHeight * static_cast<float>(shown - 1) >
                                s.extents.y + kTolerance)
            --shown;
    const float shownHeight = shown ? result.ascent - result.descent + result.lineHeight * static_cast<float>(shown - 1) : 0.0f;
    // With 44 shown in 50, top is 50 for upper, 47 for middle and 44 for lower alignment.
    const float top = s.extents.y - (s.extents.y - shownHeight) * AlignFactorY(s.alignment);

    Vector2 pen{s.extents.x * AlignFactorX(s.alignment), top - result.ascent};
    // Gives the carets a position even when no line is shown; the extra one is for the end of the
    // text.
    result.carets.assign(chars.size() + 1, pen);
    for (size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        pen = {(s.extents.x - line.width) * AlignFactorX(s.alignment), top - result.ascent - result.lineHeight * static_cast<float>(li)};
        for (size_t i = line.begin; i < line.end; ++i) {
            // A line's first character has no neighbour to its left, so its kerning is left out.
            if (i > line.begin) pen.x += kerns[i];
            result.carets[i] = pen;
            // Spaces get a caret and move the pen but produce no glyph.
            if (!IsSpace(chars[i].cp)) result.glyphs.push_back({glyphs[i], pen, advances[i], chars[i].color});
            pen.x += advances[i];
        }
        // What lies between this line and the next shown one (a line feed; after the last shown
        // line, the truncated rest and the end) has its caret at this line's end.
        const size_t next = li + 1 < shown ? lines[li + 1].begin : chars.size() + 1;
        // After a wrap, next equals line.end and nothing is done here, so that caret belongs to
        // the start of the following line.
        for (size_t i = line.end; i < next; ++i) result.carets[i] = pen;
    }
    return result;
}

}  // namespace Engine
