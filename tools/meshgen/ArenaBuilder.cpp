// The node tree of an arena (the play area centred on the origin, y up):
//
//   <name>                  root; extras "skyColor", "ambientColor" hint the scene's sky and light
//     Ground                the height field
//     Walls                 the whole surrounding wall, one static mesh
//     Ramp_1 ..             low mounds in the middle, between the seats' lanes
//     Obstacle_1 ..         crates, barrels, wrecks, containers, rocks, trees, against the wall
//     Breakable_1 ..        pre-broken scenery against the wall; children Piece_1 .. fit together
//     Markings              lines on the ground, no collider: boxes round the seats, tyre marks, bays
//     Water Lamps           (themes that have them)
//     Start_0 .. Start_5    0.5 m above level pads in the ground, facing the centre
//     MapCenter             on the ground at the centre
//     Sun                   its +Z is the direction the sunlight travels
//       SunLight            the light itself (KHR_lights_punctual), turned to shine along its -Z
#include "tools/meshgen/ArenaBuilder.h"

#include "tools/meshgen/ArenaStyle.h"
#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Meshgen {

namespace {

using Engine::Color;
using Engine::Quaternion;

constexpr int Seats = 6, GroundCells = 40, Obstacles = 16;
constexpr float SeatShare = 0.68f, RampShare = 0.42f;
// A seat's level pad: room for the longest car of the catalog (the 11 m bus) to stand and turn.
constexpr float SeatPadRadius = 7.5f;
constexpr Vector2 SeatBox{4.0f, 12.5f};  // the painted box on the pad, across and along
constexpr float CentreCircle = 6;         // the radius of the painted circle round the centre
// Scenery keeps this far from the line through a seat from the centre to the wall, so a car leaves
// its seat, charges and backs off along it meeting nothing but the wall and other cars.
constexpr float LaneHalfWidth = 6.5f;
// Scenery stands this close to the wall, leaving no gap to wedge a car into, and this far from
// other scenery, leaving no pocket between two pieces.
constexpr float WallGap = 0.25f, SceneryGap = 6.0f;
// The mounds in the middle: gentle enough (their top bends 4 height / radius^2 = 0.047 per metre)
// that the bus's belly, 0.36 m up between axles 7.2 m apart, clears the top.
constexpr float MoundRadius = 8, MoundHeight = 0.75f;

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = Engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab));
    return Vector2::Distance(p, a + ab * t);
}

float Degrees(Vector2 direction) { return std::atan2(direction.x, direction.y) * Engine::Mathf::Rad2Deg; }

float SeatAngle(int seat) { return 60.0f * static_cast<float>(seat); }

std::vector<Vector2> SeatSpots(const Outline& outline) {
    std::vector<Vector2> seats;
    for (int i = 0; i < Seats; ++i) seats.push_back(outline.Towards(SeatAngle(i), SeatShare));
    return seats;
}

// Half sizes of a mesh on the ground about its origin: across (x) and along (z).
Vector2 HalfFootprint(const Mesh& mesh) {
    const Bounds b = mesh.GetBounds();
    return {std::max(-b.min.x, b.max.x), std::max(-b.min.z, b.max.z)};
}

// Places things in the play area (ramps in the middle, scenery along the wall, the seats) and
// remembers where, so later things keep clear of earlier ones and of the seats' lanes.
class Layout {
public:
    Layout(const ArenaStyle& style, const Terrain& terrain, ArenaMaterials& materials, Node& root)
        : style_(style), terrain_(terrain), materials_(materials), root_(root), seats_(SeatSpots(style.outline)) {}

    Vector3 OnGround(Vector2 p, float lift = 0) const { return {p.x, terrain_.SurfaceAt(p.x, p.y) + lift, p.y}; }

    // Mounds to jump from, in the middle between the seats' lanes, laid on the ground's own shape.
    void AddRamps() {
        for (int i = 0; i < 3; ++i) {
            const Vector2 p = style_.outline.Towards(30.0f + 120.0f * static_cast<float>(i), RampShare);
            ramps_.push_back({p, MoundRadius});
            const float base = terrain_.SurfaceAt(p.x, p.y);
            Node ramp{"Ramp_" + std::to_string(i + 1), {p.x, base, p.y}};
            const Color c = style_.ramp, worn(c.r + (1 - c.r) * 0.2f, c.g + (1 - c.g) * 0.2f, c.b + (1 - c.b) * 0.2f);
            Mound(ramp.mesh, materials_.Coloured("Ramp", c), materials_.Coloured("RampTop", worn), Frame{}, MoundRadius, MoundHeight);
            ramp.mesh.Map([&](const Vector3& v) { return v + Vector3(0, terrain_.SurfaceAt(p.x + v.x, p.y + v.z) - base, 0); });
            root_.Add(std::move(ramp));
        }
    }

    // Against the wall half way between two seats, facing the centre.
    void AddBreakables() {
        for (size_t i = 0; i < style_.breakables.size(); ++i) {
            std::vector<Piece> pieces = BuildBreakable(style_.breakables[i], materials_);
            Mesh whole;
            for (const Piece& piece : pieces) whole.Append(piece.mesh.Translated(piece.centre));
            const Vector2 half = HalfFootprint(whole);  // its front is +z: the depth is along z
            const auto spot = AgainstWall(90.0f + 120.0f * static_cast<float>(i), half.y, half.x);
            if (!spot) continue;
            Node breakable{"Breakable_" + std::to_string(i + 1),
                           {spot->at.x, terrain_.LowestUnder(spot->at.x, spot->at.y, 1.5f), spot->at.y},
                           Quaternion::Euler(0, Degrees(spot->inward), 0)};
            int n = 0;
            for (Piece& piece : pieces) {
                Node child{"Piece_" + std::to_string(++n), piece.centre};
                child.mesh = std::move(piece.mesh);
                breakable.Add(std::move(child));
            }
            root_.Add(std::move(breakable));
        }
    }

    // Against the wall at random spots between the lanes, the long side along the wall.
    void AddObstacles() {
        Dice dice(style_.seed);
        PropContext context{materials_, dice, style_.snowy};
        int placed = 0;
        for (int attempt = 0; attempt < 600 && placed < Obstacles; ++attempt) {
            const Prop prop = style_.props[static_cast<size_t>(dice.Below(static_cast<int>(style_.props.size())))];
            const float angle = dice.Uniform(0, 360), flip = dice.Below(2) ? 180.0f : 0.0f;
            Mesh mesh;
            AddProp(prop, mesh, Frame{}, context);
            const Vector2 half = HalfFootprint(mesh);
            const bool longAcross = half.x > half.y;
            const auto spot = AgainstWall(angle, longAcross ? half.y : half.x, longAcross ? half.x : half.y);
            if (!spot) continue;
            // Its z along the wall, or its x when that is its long side.
            const float yaw = Degrees({-spot->inward.y, spot->inward.x}) + (longAcross ? 90.0f : 0.0f) + flip;
            const float reach = std::max(half.x, half.y);
            Node obstacle{"Obstacle_" + std::to_string(++placed),
                          {spot->at.x, terrain_.LowestUnder(spot->at.x, spot->at.y, reach * 0.7f), spot->at.y}, Quaternion::Euler(0, yaw, 0)};
            obstacle.mesh = std::move(mesh);
            root_.Add(std::move(obstacle));
        }
    }

    // Bare ground: off the mounds and the seats' pads.
    bool Open(Vector2 p) const {
        for (const Spot& ramp : ramps_)
            if (Vector2::Distance(p, ramp.at) < ramp.radius + 0.5f) return false;
        for (Vector2 seat : seats_)
            if (Vector2::Distance(p, seat) < SeatPadRadius) return false;
        return true;
    }

    void AddStarts() {
        for (size_t i = 0; i < seats_.size(); ++i) {
            const Vector2 p = seats_[i];
            root_.Add({"Start_" + std::to_string(i), OnGround(p, 0.5f), Quaternion::LookRotation({-p.x, 0, -p.y})});
        }
    }

private:
    struct Spot {
        Vector2 at;
        float radius;
    };
    struct WallSpot {
        Vector2 at;
        Vector2 inward;  // square to the wall, into the arena
    };

    WallKind WallAt(Vector2 edge) const {
        const bool north = !style_.outline.round && edge.y >= style_.outline.half.y - 1e-3f;
        return north && style_.northWall ? *style_.northWall : style_.walls;
    }

    // The spot for a thing of half sizes `across` and `along` the wall, with its back to the wall in
    // direction angle: taken, when it is free.
    std::optional<WallSpot> AgainstWall(float angle, float across, float along) {
        const Outline& outline = style_.outline;
        const Vector2 edge = outline.Towards(angle, 1);
        const Vector2 inward = outline.InwardAt(edge);
        const float clearance = WallReach(WallAt(edge)) + WallGap;
        const Vector2 at = edge + inward * (clearance + across);
        // No corner of it into the wall: in a rectangle's corner its ends must clear the other wall;
        // against a round wall its back corners may take up the gap.
        const Vector2 side(-inward.y, inward.x);
        for (float s : {-1.0f, 1.0f})
            for (float t : {-1.0f, 1.0f})
                if (outline.Inside(at + side * (s * along) + inward * (t * across)) < clearance - WallGap) return std::nullopt;
        const float radius = std::max(across, along);
        if (!Free(at, radius)) return std::nullopt;
        scenery_.push_back({at, radius});
        return WallSpot{at, inward};
    }

    // Clear of the seats' lanes, the ramps and the scenery placed so far.
    bool Free(Vector2 p, float radius) const {
        for (int i = 0; i < Seats; ++i)
            if (DistanceToSegment(p, {0, 0}, style_.outline.Towards(SeatAngle(i), 1)) < LaneHalfWidth + radius) return false;
        for (const std::vector<Spot>* taken : {&ramps_, &scenery_})
            for (const Spot& s : *taken)
                if (Vector2::Distance(p, s.at) < s.radius + radius + SceneryGap) return false;
        return true;
    }

    const ArenaStyle& style_;
    const Terrain& terrain_;
    ArenaMaterials& materials_;
    Node& root_;
    std::vector<Vector2> seats_;
    std::vector<Spot> ramps_, scenery_;
};

Node Walls(const ArenaStyle& style, const Terrain& terrain, ArenaMaterials& m) {
    Node walls{"Walls"};
    int index = 0;
    for (const WallSlot& slot : WallSlots(style.outline, SlotLength(style.walls))) {
        const WallKind kind = slot.north && style.northWall ? *style.northWall : style.walls;
        const Vector3 at(slot.centre.x, terrain.HeightAt(slot.centre.x, slot.centre.y), slot.centre.y);
        AddWallPiece(kind, walls.mesh, m, Frame::Yawed(at, slot.yaw), slot.length, index++);
    }
    return walls;
}

// Old tyre marks on the open ground in the middle: pairs of arcs a track apart, in pieces that
// follow the ground.
void TyreMarks(Mesh& mesh, const ArenaStyle& style, const Layout& layout, int material) {
    constexpr float track = 1.6f, width = 0.22f, step = 1.0f;
    Dice dice(style.seed + 1);
    for (int arc = 0; arc < 12; ++arc) {
        const Vector2 centre = style.outline.Towards(dice.Uniform(0, 360), dice.Uniform(0, 0.55f));
        const float radius = dice.Uniform(5, 14), start = dice.Uniform(0, 360), sweep = dice.Uniform(40, 140);
        for (float side : {-track / 2, track / 2})
            for (float a = 0; a + step / radius * Engine::Mathf::Rad2Deg <= sweep; a += step / radius * Engine::Mathf::Rad2Deg) {
                const float a0 = (start + a) * Engine::Mathf::Deg2Rad, a1 = a0 + step / radius;
                auto at = [&](float angle, float offset) {
                    const Vector2 p = centre + Vector2(std::sin(angle), std::cos(angle)) * (radius + side + offset);
                    return layout.OnGround(p, 0.03f);
                };
                const Vector2 mid = centre + Vector2(std::sin((a0 + a1) / 2), std::cos((a0 + a1) / 2)) * (radius + side);
                if (!layout.Open(mid)) continue;
                mesh.AddQuad(material, at(a0, -width / 2), at(a0, width / 2), at(a1, width / 2), at(a1, -width / 2));
            }
    }
}

// Lines on the ground: a painted centre circle, a box round every seat, long enough for the longest
// car, old tyre marks, and in a parking lot two rows of bays and a dashed centre line.
Mesh Markings(const ArenaStyle& style, const Layout& layout, ArenaMaterials& m) {
    Mesh mesh;
    const Color g = style.ground;
    TyreMarks(mesh, style, layout, m.Coloured("TyreMarks", Color(g.r * 0.62f, g.g * 0.62f, g.b * 0.62f), 0.0f, 0.95f));
    const int paint = m.Coloured("LinePaint", style.lines), yellow = m.Coloured("LineYellow", Color(0.95f, 0.75f, 0.1f));
    // A centre circle and spot, as on a pitch, draped on the ground like the tyre marks.
    constexpr int segments = 48;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Engine::Mathf::PI * static_cast<float>(i) / segments, a1 = a0 + 2 * Engine::Mathf::PI / segments;
        auto at = [&](float a, float r) { return layout.OnGround(Vector2(std::sin(a), std::cos(a)) * r, 0.03f); };
        mesh.AddQuad(paint, at(a0, CentreCircle - 0.18f), at(a0, CentreCircle + 0.18f), at(a1, CentreCircle + 0.18f), at(a1, CentreCircle - 0.18f));
        mesh.AddTriangle(paint, at(0, 0), at(a0, 0.6f), at(a1, 0.6f));
    }
    for (Vector2 seat : SeatSpots(style.outline)) {
        const Frame box = Frame::Yawed(layout.OnGround(seat, 0.02f), Degrees(-seat));
        for (float x : {-SeatBox.x / 2, SeatBox.x / 2}) Box(mesh, paint, box.Moved({x, 0, 0}), {0.08f, 0.02f, SeatBox.y / 2}, 0.0f);
        for (float z : {-SeatBox.y / 2, SeatBox.y / 2})
            Box(mesh, paint, box.Moved({0, 0, z}), {SeatBox.x / 2 + 0.08f, 0.02f, 0.08f}, 0.0f);
    }
    if (!style.bays) return mesh;
    const float reach = style.outline.half.x - 6;
    for (float z : {-14.0f, 14.0f})
        for (float x = -reach; x <= reach; x += 3)
            Box(mesh, paint, Frame::At(layout.OnGround({x, z}, 0.02f)), {0.07f, 0.02f, 2.5f}, 0.0f);
    for (float x = -reach; x <= reach; x += 6) Box(mesh, yellow, Frame::At(layout.OnGround({x, 0}, 0.02f)), {1.5f, 0.02f, 0.08f}, 0.0f);
    return mesh;
}

// The sea beyond the quay, below the ground's drop.
Mesh Water(const ArenaStyle& style, float halfSize, ArenaMaterials& m) {
    Mesh mesh;
    const int water = m.Use({"Water", Color(0.08f, 0.25f, 0.38f, 0.8f), 0.0f, 0.1f});
    const float x = halfSize + 30, z0 = style.outline.half.y + 6, z1 = halfSize + 40, y = -1.6f;
    mesh.AddQuad(water, {-x, y, z0}, {-x, y, z1}, {x, y, z1}, {x, y, z0});
    return mesh;
}

// Just outside the wall, leaning their lights over it.
Mesh Lamps(const ArenaStyle& style, const Layout& layout, ArenaMaterials& m) {
    Mesh lamps;
    for (int i = 0; i < 8; ++i) {
        const Vector2 edge = style.outline.Towards(22.5f + 45.0f * static_cast<float>(i), 1);
        const Vector2 inward = style.outline.InwardAt(edge);
        const Vector2 at = edge - inward * (WallReach(style.walls) + 0.7f);
        LampPost(lamps, m.Metal(), m.LampGlow(), Frame::Yawed(layout.OnGround(at), Degrees(inward)));
    }
    return lamps;
}

}  // namespace

Model BuildArena(const ArenaEntry& entry) {
    const ArenaStyle style = StyleFor(entry.theme);
    Model model;
    model.root.name = entry.name;
    model.colourHints = {{"skyColor", style.sky}, {"ambientColor", style.ambient}};
    ArenaMaterials m(model);

    TerrainShape shape = style.terrain;
    if (style.water) shape.quayZ = style.outline.half.y + 5;
    for (Vector2 seat : SeatSpots(style.outline)) shape.pads.push_back({seat, SeatPadRadius});
    const float halfSize = style.outline.Reach() + 14;
    const Terrain terrain(shape, halfSize, GroundCells);
    model.root.Add(PartNode("Ground", {}, terrain.Build(m.Coloured("Ground", style.ground))));
    model.root.Add(Walls(style, terrain, m));

    Layout layout(style, terrain, m, model.root);
    layout.AddRamps();
    layout.AddBreakables();
    layout.AddObstacles();
    model.root.Add(PartNode("Markings", {}, Markings(style, layout, m)));
    if (style.water) model.root.Add(PartNode("Water", {}, Water(style, halfSize, m)));
    if (style.lamps) model.root.Add(PartNode("Lamps", {}, Lamps(style, layout, m)));
    layout.AddStarts();
    model.root.Add({"MapCenter", layout.OnGround({0, 0})});
    Node sun{"Sun", {0, 60, 0}, Quaternion::LookRotation(style.sunDirection)};
    sun.Add({"SunLight", {}, Quaternion::Euler(0, 180, 0)}).light = SunLight{style.sun, style.sunIntensity};
    model.root.Add(std::move(sun));
    return model;
}

}  // namespace Meshgen
