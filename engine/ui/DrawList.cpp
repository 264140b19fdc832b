/*
 * Builds the vertices and the commands side by side. AddMesh transforms and tints each quad, drops
 * or snaps it, gets its batch from CommandFor and then appends four vertices; AddScreenMesh takes
 * the same path with neutral arguments. Commands index quads in vertices_, so both vectors must be
 * cleared together.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphAtlas.h"

namespace Engine {
namespace {

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

Color32 Tinted(Color32 c, const Color& tint) {
    // Clamping keeps tints above 1 from wrapping round: 200 times 1.5 is 300 and becomes 255.
    auto mul = [](uint8_t v, float t) { return static_cast<uint8_t>(std::clamp(std::lround(v * t), 0L, 255L)); };
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a)};
}

// Text stays crisp only when glyph texels map 1:1 onto pixels: no rotation or shear.
bool AxisAligned(const Matrix4x4& m) { return std::fabs(m(0, 1)) < 1e-4f && std::fabs(m(1, 0)) < 1e-4f; }

}  // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    commands_.clear();
}

UiDrawCommand& UiDrawList::CommandFor(const std::shared_ptr<Texture2D>& texture, const std::optional<Rect>& clip) {
    // Only the last command may grow, since joining an earlier one would change the draw order. A
    // new one starts at the current quad count, so this must run before the quad's vertices are
    // appended.
    if (commands_.empty() || commands_.back().texture != texture || !SameClip(commands_.back().clip, clip))
        commands_.push_back({texture, clip, static_cast<uint32_t>(quadCount()), 0});
    return commands_.back();
}

void UiDrawList::AddMesh(const UiMesh& mesh, const Matrix4x4& localToScreen, const Color& tint,
                         const std::optional<Rect>& clip) {
    const bool snap = mesh.pixelSnap && AxisAligned(localToScreen);
    const bool white = tint == Color::white;
    // Untextured quads sample the glyph atlas's white block, so they batch with text.
    const bool untextured = !mesh.texture;
    const std::shared_ptr<Texture2D>& texture = untextured ? GlyphAtlas::Shared().texture() : mesh.texture;
    const Vector2 whiteUv = untextured ? GlyphAtlas::Shared().whiteUv() : Vector2{};
    for (size_t q = 0; q < mesh.quadCount(); ++q) {
        UiVertex quad[4];
        Vector2 lo = Vector2::positiveInfinity, hi = Vector2::negativeInfinity;
        for (int k = 0; k < 4; ++k) {
            const UiVertex& v = mesh.vertices[q * 4 + static_cast<size_t>(k)];
            const Vector3 p = localToScreen.MultiplyPoint3x4({v.position.x, v.position.y, 0.0f});
            quad[k] = {{p.x, p.y}, untextured ? whiteUv : v.uv, white ? v.color : Tinted(v.color, tint)};
            lo = Vector2::Min(lo, quad[k].position), hi = Vector2::Max(hi, quad[k].position);
        }
        // A quad that merely touches the clip edge is dropped too. One that is partly inside stays
        // whole, and its command carries the clip rectangle.
        if (clip && (hi.x <= clip->xMin() || lo.x >= clip->xMax() || hi.y <= clip->yMin() || lo.y >= clip->yMax()))
            continue;
        if (snap) {  // shift the whole quad so its lower left corner sits on a pixel corner
            // One shift for all four corners keeps the quad's size: a left edge at 10.4 moves
            // everything by -0.4.
            const Vector2 shift{std::round(lo.x) - lo.x, std::round(lo.y) - lo.y};
            for (UiVertex& v : quad) v.position += shift;
        }
        CommandFor(texture, clip).quadCount++;
        vertices_.insert(vertices_.end(), quad, quad + 4);
    }
}

void UiDrawList::AddScreenMesh(const UiMesh& mesh, const std::optional<Rect>& clip) {
    AddMesh(mesh, Matrix4x4::identity, Color::white, clip);
}

}  // namespace Engine
