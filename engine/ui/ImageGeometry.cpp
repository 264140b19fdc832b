/*
 * Computes the positions and texture coordinates that each image type appends to a UiMesh, keeping
 * nothing between calls. Partial fills cut the rectangle first and then look up coordinates
 * through UvAt, so the picture is uncovered rather than squeezed. A radial fill is traced as an
 * outline on a square from -1 to 1, mapped onto the rectangle and closed as a fan about its
 * centre.
 */
#include "engine/ui/ImageGeometry.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"

namespace Engine::ImageGeometry {
namespace {

// Texture coordinate of a point of rect, mapping rect linearly onto uv.
Vector2 UvAt(const Rect& rect, const Rect& uv, Vector2 p) {
    // A rectangle without width or height maps to the low edge of uv instead of dividing by zero.
    const Vector2 t{rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f,
                    rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f};
    return uv.position() + t * uv.size();
}

UiVertex At(const Rect& rect, const Rect& uv, Vector2 p, Color32 color) { return {p, UvAt(rect, uv, p), color}; }

// Where the ray from the centre of the square [-1, 1]² at angle degrees leaves it.
Vector2 SquareEdge(float degrees) {
    const Vector2 d{std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
    // Scaling by the larger component reaches the border: 45° gives (0.707, 0.707) and so the
    // corner (1, 1). That component is at least 0.707, so it can't be zero.
    return d / Mathf::Max(std::fabs(d.x), std::fabs(d.y));
}

void AddRadial(UiMesh& mesh, const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount, Color32 color) {
    constexpr float kOriginAngle[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kOriginAngle[Mathf::Clamp(origin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the top runs
    // from 90° to 0°.
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    // The outline of the swept part of the square: the start ray, every corner passed, the end ray.
    std::vector<Vector2> outline{SquareEdge(start)};
    const float step = clockwise ? -90.0f : 90.0f;
    // The first corner after the start in the direction of travel (corners sit at 45° + k·90°).
    float corner = 45.0f + 90.0f * (clockwise ? std::ceil((start - 45.0f) / 90.0f) - 1.0f
                                              : std::floor((start - 45.0f) / 90.0f) + 1.0f);
    // For that quarter the first corner is 45° and the next, -45°, lies past the end, giving the
    // outline (0, 1), (1, 1), (1, 0). The strict comparison leaves out a corner exactly at the
    // end, which the line below adds.
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step) outline.push_back(SquareEdge(corner));
    outline.push_back(SquareEdge(start + sweep));

    const Vector2 centre = rect.center(), half = rect.size() * 0.5f;
    auto place = [&](Vector2 unit) { return At(rect, uv, centre + unit * half, color); };
    const UiVertex c = place(Vector2::zero);
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const UiVertex a = place(outline[i]), b = place(outline[i + 1]);
        // A fan triangle, as a quad that repeats its last corner; wound counter-clockwise.
        if (clockwise) mesh.AddQuad(c, b, a, a);
        else mesh.AddQuad(c, a, b, b);
    }
}

}  // namespace

void AddSimple(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color) {
    mesh.AddRect(rect.min(), rect.max(), uv.min(), uv.max(), color);
}

void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vector4 borders, const Vector4& uvBorders,
               bool fillCenter, Color32 color) {
    // Both borders shrink by one factor: 30 + 30 in a width of 40 gives 2/3, so 20 each and no
    // middle column. The second test avoids dividing by a zero sum.
    const float sx = borders.x + borders.z > rect.width && borders.x + borders.z > 0.0f ? rect.width / (borders.x + borders.z) : 1.0f;
    const float sy = borders.y + borders.w > rect.height && borders.y + borders.w > 0.0f ? rect.height / (borders.y + borders.w) : 1.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + borders.x * sx, rect.xMax() - borders.z * sx, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + borders.y * sy, rect.yMax() - borders.w * sy, rect.yMax()};
    // The texture cuts don't shrink with the drawn borders, so a squeezed corner still shows its
    // whole artwork.
    const float us[4] = {uv.xMin(), uv.xMin() + uvBorders.x, uv.xMax() - uvBorders.z, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uvBorders.y, uv.yMax() - uvBorders.w, uv.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Drops cells without area, such as those of a zero border or a squeezed-out middle.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            mesh.AddRect({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
        }
}

void AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv, Fill method, int origin, bool clockwise, float amount,
               Color32 color) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return;
    if (method == Fill::Radial360) return AddRadial(mesh, rect, uv, origin, clockwise, amount, color);
    Rect part = rect;
    const bool fromFar = origin == 1;  // right or top
    if (method == Fill::Horizontal) {
        part.width = rect.width * amount;
        // At 0.3 of a width of 100 the part starts 70 in, and UvAt then yields the last 30% of the
        // texture.
        if (fromFar) part.x = rect.xMax() - part.width;
    } else {
        part.height = rect.height * amount;
        if (fromFar) part.y = rect.yMax() - part.height;
    }
    mesh.AddRect(part.min(), part.max(), UvAt(rect, uv, part.min()), UvAt(rect, uv, part.max()), color);
}

Rect FitAspect(const Rect& rect, float aspect) {
    // Keeps both divisions below away from zero; such input returns the rectangle unchanged.
    if (aspect <= 0.0f || rect.height <= 0.0f) return rect;
    Rect fitted = rect;
    // A 200x100 rectangle becomes 100x100 for aspect 1 and 200x50 for aspect 4.
    if (rect.width / rect.height > aspect) fitted.width = rect.height * aspect;
    else fitted.height = rect.width / aspect;
    fitted.SetCenter(rect.center());
    return fitted;
}

}  // namespace Engine::ImageGeometry
