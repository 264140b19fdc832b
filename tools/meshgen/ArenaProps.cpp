/*
 * Builds arena scenery by appending boxes, lathed profiles and lofts to a mesh the caller owns.
 * AddProp turns a Prop value into one builder call, drawing sizes, paints and seeds from the
 * shared dice where the prop varies. Builders place their parts with frames moved from the given
 * base frame, so positions read as metres from the middle of the base. Shapes that must be bent or
 * shifted as a whole, such as boulders, gravel and wrecks, are first made around the origin in a
 * local mesh and then placed. The public builders take plain sizes instead of dice, which lets
 * walls and breakables reuse them with fixed values.
 */
#include "tools/meshgen/ArenaProps.h"

#include "tools/meshgen/CarBody.h"
#include "tools/meshgen/CarCabin.h"
#include "tools/meshgen/Shapes.h"

#include <cmath>

namespace Meshgen {

namespace {

using Engine::Color;

// Placed by a frame: every corner mapped from local to model space.
void AppendPlaced(Mesh& mesh, Mesh local, const Frame& frame) {
    local.Map(frame);
    mesh.Append(local);
}

// The frame's origin is the centre of the sphere, not its base. The profile is a half circle of
// six points in steps of 36 degrees, starting at the bottom pole (0, -radius) and ending at the
// top pole (0, radius), so the lathe closes at both ends.
void Sphere(Mesh& mesh, int material, const Frame& frame, float radius, int segments) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= 5; ++i) {
        const float a = Engine::Mathf::PI * (static_cast<float>(i) / 5 - 0.5f);
        profile.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    Lathe(mesh, material, frame.Upright(), profile, segments);
}

void HayBale(Mesh& mesh, PropContext& c, const Frame& frame) {
    // The axis lies 0.65 m up, the same as the radius, so the bale touches the ground. It starts
    // at x = -0.6 and is 1.2 m long, which centres it on the frame; its top is at 1.3 m, where the
    // snow goes.
    Cylinder(mesh, c.materials.Hay(), frame.Moved({-0.6f, 0.65f, 0}).Lying(), 0.65f, 1.2f, 10);
    if (c.snowy) Box(mesh, c.materials.Snow(), frame.Moved({0, 1.3f, 0}), {0.62f, 0.04f, 0.35f}, 0.02f);
}

void PineTree(Mesh& mesh, PropContext& c, const Frame& frame, float height) {
    Cylinder(mesh, c.materials.DarkWood(), frame.Upright(), 0.15f, 0.3f * height, 7);
    struct Tier { float radius, base, height; };
    // Radius, base and height are shares of the tree's height. The tiers overlap (the first ends
    // at 0.18 + 0.42 = 0.6, the second starts at 0.42) and the last ends at 0.64 + 0.36 = 1, so
    // the tree is exactly `height` tall. The trunk stops at 0.3, hidden inside the first tier.
    for (const Tier t : {Tier{0.36f, 0.18f, 0.42f}, Tier{0.28f, 0.42f, 0.36f}, Tier{0.2f, 0.64f, 0.36f}}) {
        const float r = t.radius * height, base = t.base * height, h = t.height * height;
        Lathe(mesh, c.materials.Needles(), frame.Moved({0, base, 0}).Upright(), {{0, 0}, {r, 0}, {0, h}}, 8);
        // At 0.55 of its height a cone has 0.45 of its base radius left, so a cap with those
        // shares follows the needles exactly; the extra 3 cm lifts it clear of them.
        if (c.snowy)  // a cap on the same slope, just proud of it
            Lathe(mesh, c.materials.Snow(), frame.Moved({0, base + 0.55f * h + 0.03f, 0}).Upright(),
                  {{0, 0}, {0.45f * r, 0}, {0, 0.45f * h}}, 8);
    }
}

void Cones(Mesh& mesh, PropContext& c, const Frame& frame) {
    for (const Vector3 at : {Vector3(0, 0, 0), Vector3(0.9f, 0, 0.4f), Vector3(-0.7f, 0, 0.6f)}) {
        Box(mesh, c.materials.Orange(), frame.Moved(at + Vector3(0, 0.02f, 0)), {0.2f, 0.02f, 0.2f}, 0.01f);
        // The foot plate is 4 cm thick, so the cone starts on top of it. The last profile point
        // closes the blunt tip.
        Lathe(mesh, c.materials.Orange(), frame.Moved(at + Vector3(0, 0.04f, 0)).Upright(), {{0.16f, 0}, {0.03f, 0.7f}, {0, 0.7f}}, 8);
    }
}

void Planter(Mesh& mesh, PropContext& c, const Frame& frame) {
    Box(mesh, c.materials.Concrete(), frame.Moved({0, 0.35f, 0}), {1.0f, 0.35f, 0.5f}, 0.04f);
    // The bush is a boulder in the needle material, sunk 15 cm below the planter's 0.7 m top. The
    // fixed seed gives all planters the same bush.
    Boulder(mesh, c.materials.Needles(), frame.Moved({0, 0.55f, 0}), 0.55f, 7);
}

void Bollard(Mesh& mesh, int metal, const Frame& frame) {
    Lathe(mesh, metal, frame.Upright(), {{0, 0}, {0.22f, 0}, {0.18f, 0.1f}, {0.15f, 0.55f}, {0.24f, 0.65f}, {0.24f, 0.72f}, {0, 0.72f}},
          10);
}

void GravelPile(Mesh& mesh, int rock, const Frame& frame, float r, uint32_t seed) {
    Mesh local;
    Lathe(local, rock, Frame{}.Upright(), {{0, 0}, {r, 0}, {0.35f * r, 0.42f * r}, {0, 0.48f * r}}, 9);
    // Scaling from the origin keeps points at y = 0 on the ground while the rim and slope become
    // uneven. The result depends on the position alone, so vertices at the same place move
    // together and no cracks open. This has to happen before placing, while the pile is still
    // centred on the origin.
    local.Map([&](const Vector3& p) { return p * (1 + 0.12f * ValueNoise(p.x + p.y, p.z, 1.5f / r, seed)); });
    AppendPlaced(mesh, local, frame);
}

}  // namespace

// Props take different numbers of dice draws, so adding or removing a draw in one case also
// changes what comes later from the same dice.
void AddProp(Prop prop, Mesh& mesh, const Frame& frame, PropContext& c) {
    ArenaMaterials& m = c.materials;
    switch (prop) {
        case Prop::Crate: Crate(mesh, m, frame, c.dice.Uniform(1.0f, 1.4f)); break;
        case Prop::Barrel: Barrel(mesh, m.Paint(c.dice.Below(4)), frame); break;
        // Gives two to four tyres.
        case Prop::TyreStack: TyreStack(mesh, m.Rubber(), frame, 2 + c.dice.Below(3)); break;
        case Prop::Container: Container(mesh, m.Paint(c.dice.Below(5)), m.Dark(), frame, true); break;
        case Prop::Wreck: {
            // The draw that picks from this list uses its length, 4; change both together.
            static const Family families[] = {Family::Sedan, Family::Hatchback, Family::StationWagon, Family::Pickup};
            Wreck(mesh, c.dice.Below(2) ? m.Rust() : m.Paint(c.dice.Below(6)), m.Dark(), frame, families[c.dice.Below(4)],
                  c.dice.Uniform(0.1f, 0.35f));
            break;
        }
        // Name and colour repeat those of the rock walls and the rock pile, so loose boulders
        // match them.
        case Prop::Boulder: Boulder(mesh, m.Coloured("Rock", Color(0.46f, 0.42f, 0.38f)), frame, c.dice.Uniform(1.2f, 2.0f),
                                    static_cast<uint32_t>(c.dice.Next())); break;
        case Prop::HayBale: HayBale(mesh, c, frame); break;
        case Prop::PineTree: PineTree(mesh, c, frame, c.dice.Uniform(5.0f, 8.0f)); break;
        case Prop::Cones: Cones(mesh, c, frame); break;
        case Prop::Planter: Planter(mesh, c, frame); break;
        case Prop::Bollard: Bollard(mesh, m.Dark(), frame); break;
        case Prop::GravelPile: GravelPile(mesh, m.Coloured("Gravel", Color(0.58f, 0.54f, 0.48f)), frame, 2.6f,
                                          static_cast<uint32_t>(c.dice.Next())); break;
    }
}

void Crate(Mesh& mesh, ArenaMaterials& m, const Frame& frame, float size) {
    const float h = size / 2;
    Box(mesh, m.Wood(), frame.Moved({0, h, 0}), {h, h, h}, 0.03f);
    // The dark band stands 12 mm proud of the crate, as faces in the same plane would flicker.
    Box(mesh, m.DarkWood(), frame.Moved({0, h, 0}), {h + 0.012f, 0.07f, h + 0.012f}, 0.01f);
}

// BarrelPyramid stacks barrels by this profile's 0.9 m height and 0.31 m greatest radius, so
// change them together.
void Barrel(Mesh& mesh, int material, const Frame& frame) {
    Lathe(mesh, material, frame.Upright(),
          {{0, 0}, {0.28f, 0}, {0.3f, 0.08f}, {0.31f, 0.45f}, {0.3f, 0.82f}, {0.28f, 0.9f}, {0, 0.9f}}, 10);
}

void TyreStack(Mesh& mesh, int rubber, const Frame& frame, int tyres) {
    std::vector<Vector2> ring;
    for (int i = 0; i <= 6; ++i) {
        // Starting at -90 degrees puts the first point at the bottom of the tube, on y = 0. The
        // seventh point repeats the first, which closes the ring.
        const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / 6 - Engine::Mathf::PI / 2;
        ring.emplace_back(0.32f + 0.13f * std::cos(a), 0.13f + 0.13f * std::sin(a));
    }
    // A tyre is 0.26 m high but the step is 0.25 m, so stacked tyres sink 1 cm into each other and
    // show no gap.
    for (int i = 0; i < tyres; ++i) Lathe(mesh, rubber, frame.Moved({0, 0.25f * static_cast<float>(i), 0}).Upright(), ring, 10);
}

void Container(Mesh& mesh, int paint, int trim, const Frame& frame, bool detailed) {
    // Length and width are halves, the height is whole.
    const float l = 3.03f, w = 1.22f, h = 2.59f;
    if (!detailed) {
        Box(mesh, paint, frame.Moved({0, h / 2, 0}), {w, h / 2, l}, 0.0f);
        Box(mesh, trim, frame.Moved({0, h / 2, l}), {w - 0.08f, h / 2 - 0.08f, 0.02f}, 0.0f);
        return;
    }
    // The plan outline with its corrugated long sides, lofted upwards.
    std::vector<Vector2> plan;
    const int ribs = 12;
    // Every second point is set in by 5 cm, about 25 cm apart. The first and last index (0 and 24)
    // are even, so the corners keep the full width. The other side runs back the opposite way,
    // making both one continuous loop.
    for (int i = 0; i <= 2 * ribs; ++i) plan.emplace_back(-l + l * static_cast<float>(i) / ribs, -w + (i % 2 ? 0.05f : 0.0f));
    for (int i = 0; i <= 2 * ribs; ++i) plan.emplace_back(l - l * static_cast<float>(i) / ribs, w - (i % 2 ? 0.05f : 0.0f));
    // The plan's first coordinate runs along the container's length and the loft goes up. Turning
    // the axes in a cycle, rather than swapping two, keeps the frame right-handed and the faces
    // outward.
    const Frame up{frame.origin, frame.z, frame.x, frame.y};
    Loft(mesh, paint, up, {{0, CounterClockwise(plan)}, {h, CounterClockwise(plan)}});
    for (float x : {-0.6f, -0.2f, 0.2f, 0.6f})
        Box(mesh, trim, frame.Moved({x, h / 2, l + 0.02f}), {0.025f, h / 2 - 0.1f, 0.02f}, 0.0f);
}

void Wreck(Mesh& mesh, int body, int dark, const Frame& frame, Family family, float crush) {
    CarDesign design = DesignFor(family);
    // The roof stays at least 15 cm above the belt line however large the crush: with a belt at
    // 0.9 and a roof at 1.3, a crush of 0.3 gives 1.05, not 1.0. The change is made to this
    // function's own design and must come before the body and cabin are built.
    if (design.cabin) design.cabin->roof = std::max(design.cabin->belt + 0.15f, design.cabin->roof - crush);
    const CarBody shape(design, 0.9f);  // coarse: scenery, not a car that dents
    Mesh local;
    shape.AddTo(local, body);
    if (design.cabin) AddCabin(*design.cabin, 0.9f, {body, body, dark}, local, local);
    // Moves the underside at mid-length to 3 cm above the ground; an underside at 0.25 m means a
    // shift of -0.22 m.
    local.Translate({0, 0.03f - ProfileAt(design.bottom, 0), 0});  // resting on its belly
    AppendPlaced(mesh, local, frame);
}

void Boulder(Mesh& mesh, int rock, const Frame& frame, float radius, uint32_t seed) {
    Mesh local;
    Sphere(local, rock, Frame{}, radius, 7);
    local.Map([&](const Vector3& p) {
        const float n = ValueNoise(p.x * 1.3f + p.y, p.z - p.y * 0.7f, 1.1f / radius, seed);
        const Vector3 q = p * (1 + 0.28f * n);
        // Flattens the stone to 80% and lifts it by half its radius. Before the bumps, a radius of
        // 2 spans -0.6 to 2.6 m, so the stone is bedded in the ground instead of balancing on a
        // point.
        return Vector3(q.x, q.y * 0.8f + radius * 0.5f, q.z);
    });
    AppendPlaced(mesh, local, frame);
}

void Mound(Mesh& mesh, int material, int top, const Frame& frame, float radius, float height) {
    // height * (1 - (r / radius)^2)^2: level at the rim, its sharpest bend (4 height / radius^2) on
    // top. The rim is sunk a little, so the ground's own facets cannot show a seam along it.
    constexpr float sunk = 0.06f;
    constexpr int steps = 14, capFrom = 9;
    // The flank starts with the skirt, straight down from the rim to -0.5 m.
    std::vector<Vector2> flank{{radius, -0.5f}}, cap;
    for (int i = 0; i <= steps; ++i) {
        const float r = radius * (1 - static_cast<float>(i) / steps), u = 1 - (r / radius) * (r / radius);
        const Vector2 point(r, height * u * u - sunk);
        // Step 9 goes into both profiles, so flank and cap meet in the same ring, at 5/14 of the
        // radius and about 76% of the height. Both lathes need the same 40 segments for that ring
        // to match.
        if (i <= capFrom) flank.push_back(point);
        if (i >= capFrom) cap.push_back(point);
    }
    Lathe(mesh, material, frame.Upright(), flank, 40);
    Lathe(mesh, top, frame.Upright(), cap, 40);
}

void LampPost(Mesh& mesh, int metal, int glow, const Frame& frame) {
    Cylinder(mesh, metal, frame.Upright(), 0.1f, 6.0f, 8);
    Box(mesh, metal, frame.Moved({0, 5.9f, 0.6f}), {0.05f, 0.05f, 0.65f}, 0.01f);
    // The arm reaches out along the frame's z, so z must point to where the light is wanted. The
    // lamp's top is at 5.88 m and the arm's underside at 5.85 m, so they overlap and look joined.
    Box(mesh, glow, frame.Moved({0, 5.82f, 1.15f}), {0.2f, 0.06f, 0.3f}, 0.02f);
}

}  // namespace Meshgen
