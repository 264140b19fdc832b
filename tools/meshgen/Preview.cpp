/*
 * Draws a model file as a sheet of four views. RenderPreview loads the scene and picks the views
 * for its kind, RenderView fits a camera to the scene and draws into an image of its own, and the
 * results are pasted into a two-by-two sheet and written as a PNG. Within a view the order
 * matters: ground, opaque triangles, blended triangles, then markers on top.
 */
#include "tools/meshgen/Preview.h"

#include "tools/meshgen/GltfScene.h"
#include "tools/meshgen/Raster.h"

#include <algorithm>

namespace Meshgen {

namespace {

using Engine::Color;
using Engine::Vector3;

// The direction is the way the camera looks. It must not be parallel to up, or their cross product
// gives no right axis.
struct View {
    Vector3 direction, up;
    float zoom = 1;
};

struct Lighting {
    Color ambient = Color(0.38f, 0.38f, 0.38f);
    Color sun = Color(0.62f, 0.62f, 0.62f);
    Vector3 towardsSun = Vector3(0.35f, 1.0f, 0.55f).normalized();
};

struct Camera {
    Vector3 centre, right, up, direction;
    float scale, width, height;
    Lighting light;

    // Gives x and y in pixels, with y growing downwards, and depth along the view in z, larger
    // being farther. In a 560 × 400 view, the camera's centre lands on (280, 200).
    Vector3 Project(const Vector3& p) const {
        const Vector3 d = p - centre;
        return {width / 2 + Vector3::Dot(d, right) * scale, height / 2 - Vector3::Dot(d, up) * scale, Vector3::Dot(d, direction)};
    }
};

// Flat shading: one colour for the whole triangle, from ambient plus sun light on the base colour,
// with the emissive colour added unlit.
void Draw(Image& image, const Camera& camera, const SceneTriangle& t) {
    Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a).normalized();
    const bool opaque = t.base.a >= 1.0f;
    if (Vector3::Dot(normal, camera.direction) >= 0) {
        if (opaque) return;  // back faces are culled, so a face turned the wrong way shows as a hole
        // A blended face seen from behind is still drawn, so its normal is turned to the viewer to
        // light the visible side.
        normal = -normal;
    }
    const Lighting& l = camera.light;
    const float lit = std::max(0.0f, Vector3::Dot(normal, l.towardsSun));
    const Color c(t.base.r * (l.ambient.r + l.sun.r * lit) + t.emissive.r, t.base.g * (l.ambient.g + l.sun.g * lit) + t.emissive.g,
                  t.base.b * (l.ambient.b + l.sun.b * lit) + t.emissive.b, t.base.a);
    image.Triangle(camera.Project(t.a), camera.Project(t.b), camera.Project(t.c), c);
}

Image RenderView(const GltfScene& scene, const std::vector<SceneTriangle>& ground, View view, int width, int height,
                 Color background) {
    // Only framing triangles count, so wide surroundings do not shrink the model in the picture.
    Vector3 min(1e30f, 1e30f, 1e30f), max(-1e30f, -1e30f, -1e30f);
    for (const SceneTriangle& t : scene.triangles)
        if (t.framing)
            for (const Vector3& p : {t.a, t.b, t.c}) min = Vector3::Min(min, p), max = Vector3::Max(max, p);
    Camera camera;
    camera.direction = view.direction.normalized();
    camera.right = Vector3::Cross(camera.direction, view.up).normalized();
    // Recomputed because view.up need not be at right angles to the direction; both factors are
    // perpendicular unit vectors, so no normalising is needed.
    camera.up = Vector3::Cross(camera.right, camera.direction);
    camera.centre = (min + max) / 2;
    camera.width = static_cast<float>(width), camera.height = static_cast<float>(height);
    if (scene.ambient) camera.light.ambient = *scene.ambient;
    // The scene stores the way the light travels, while Draw needs the way back to the sun.
    if (scene.sun) camera.light.sun = scene.sun->colour, camera.light.towardsSun = -scene.sun->direction;
    // Fits the box's half diagonal into half the shorter side less 8 pixels, so at zoom 1 the box
    // fits from any angle. For 560 × 400 and a diagonal of 4 units, that is 192 / 2 = 96 pixels
    // per unit. The lower limit avoids dividing by zero for a box of no size.
    camera.scale = view.zoom * (static_cast<float>(std::min(width, height)) / 2 - 8) / std::max(0.01f, (max - min).magnitude() / 2);

    Image image(width, height, background);
    for (const SceneTriangle& t : ground) Draw(image, camera, t);
    // Blended triangles are tested against depth but do not write it, so the opaque ones must all
    // be drawn first.
    for (bool blended : {false, true})
        for (const SceneTriangle& t : scene.triangles)
            if ((t.base.a < 1.0f) == blended) Draw(image, camera, t);
    // Dots and lines skip the depth test, so markers inside the body stay visible.
    for (const SceneMarker& m : scene.markers) {
        const Vector3 p = camera.Project(m.position);
        const bool hinged = m.name.rfind("Door_", 0) == 0 || m.name == "Bonnet" || m.name == "Boot";
        if (hinged) image.Dot(p.x, p.y, 2, Color(0, 0.9f, 1));
        if (m.hasMesh) continue;
        // Dividing by the scale makes the tick 12 pixels long at any zoom, for a unit forward axis
        // seen side on.
        const Vector3 tip = camera.Project(m.position + m.forward * (12 / camera.scale));
        image.Line(p.x, p.y, tip.x, tip.y, Color(1, 0.9f, 0));
        image.Dot(p.x, p.y, 2, Color(1, 0, 1));
    }
    return image;
}

// A thin slab of ground under the model (its top at y = 0), so wheels can be seen to touch it.
std::vector<SceneTriangle> GroundUnder(const GltfScene& scene) {
    // The slab is a square about the origin, not about the model's centre, and reaches at least 1
    // unit before the margin is added.
    float reach = 1;
    for (const SceneTriangle& t : scene.triangles)
        for (const Vector3& p : {t.a, t.b, t.c}) reach = std::max({reach, std::abs(p.x), std::abs(p.z)});
    reach *= 1.15f;
    const Color grey(0.5f, 0.52f, 0.5f), black(0, 0, 0);
    // Corners 0 to 3 run (-x, -z), (+x, -z), (+x, +z), (-x, +z). The top takes them as 0, 3, 2 and
    // 0, 2, 1 so that its front faces up.
    auto corner = [&](int i, float y) { return Vector3(i == 0 || i == 3 ? -reach : reach, y, i < 2 ? -reach : reach); };
    std::vector<SceneTriangle> slab{{corner(0, 0), corner(3, 0), corner(2, 0), grey, black},
                                    {corner(0, 0), corner(2, 0), corner(1, 0), grey, black}};
    for (int i = 0; i < 4; ++i) {  // the sides, facing out
        const Vector3 a = corner(i, 0), b = corner((i + 1) % 4, 0), c = corner((i + 1) % 4, -0.05f * reach), d = corner(i, -0.05f * reach);
        slab.push_back({a, b, c, grey, black});
        slab.push_back({a, c, d, grey, black});
    }
    return slab;
}

}  // namespace

bool RenderPreview(const std::filesystem::path& model, const std::filesystem::path& png, PreviewKind kind,
                   std::string* error) {
    const auto scene = LoadScene(model, {"Collider"}, {"Ground", "Water"}, error);
    if (!scene) return false;
    const Color background = scene->sky.value_or(Color(0.72f, 0.8f, 0.88f));
    const Vector3 up(0, 1, 0), north(0, 0, 1);
    if (kind == PreviewKind::Car) {
        // glTF's frame: the car's front is +Z and its left +X.
        const std::vector<SceneTriangle> ground = GroundUnder(*scene);
        // The top view takes +Z as its up, since it looks along -Y and the usual up would be
        // parallel to that.
        const View views[4] = {{{-1, -0.6f, -1}, up}, {{1, -0.6f, 1}, up}, {{-1, 0, 0}, up}, {{0, -1, 0}, north}};
        Image sheet(1120, 800, background);
        // View 3 goes to (560, 400), the lower right; the sheet must be twice the view's size each
        // way.
        for (int i = 0; i < 4; ++i) sheet.Paste(RenderView(*scene, ground, views[i], 560, 400, background), (i % 2) * 560, (i / 2) * 400);
        return sheet.WritePng(png, error);
    }
    // The whole arena from two sides and the top, and a close look at the middle.
    const View views[4] = {{{-1, -1.1f, -1}, up}, {{1, -1.1f, 1}, up}, {{0, -1, 0}, north}, {{-1, -0.8f, -0.6f}, up, 2.6f}};
    Image sheet(1400, 1400, background);
    // No slab is passed here.
    for (int i = 0; i < 4; ++i) sheet.Paste(RenderView(*scene, {}, views[i], 700, 700, background), (i % 2) * 700, (i / 2) * 700);
    return sheet.WritePng(png, error);
}

}  // namespace Meshgen
