// The node tree of an arena (the play area centred on the origin, y up):
//
//   <name>                  root; extras "skyColor", "ambientColor" hint the scene's sky and light
//     Ground                the height field
//     Walls                 the whole surrounding wall, one static mesh
//     Ramp_1 ..             wedges, facing up their slope (+Z)
//     Obstacle_1 ..         crates, barrels, wrecks, containers, rocks, trees
//     Breakable_1 ..        pre-broken scenery; children Piece_1 .. fit together
//     Markings Water Lamps  (themes that have them)
//     Start_0 .. Start_5    0.5 m above the ground, facing the centre
//     MapCenter             on the ground at the centre
//     Sun                   its +Z is the direction the sunlight travels
//       SunLight            the light itself (KHR_lights_punctual), turned to shine along its -Z
#include "tools/meshgen/ArenaBuilder.h"

#include "tools/meshgen/ArenaStyle.h"
#include "tools/meshgen/Shapes.h"

#include <cmath>
#include <string>

namespace Meshgen {

namespace {

using Engine::Color;
using Engine::Quaternion;

constexpr int Starts = 6, GroundCells = 40, Obstacles = 16;
constexpr float StartShare = 0.68f, RampShare = 0.38f, BreakableShare = 0.6f;

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = Engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab));
    return Vector2::Distance(p, a + ab * t);
}

// Places things in the play area in order (starts, ramps, breakables, then obstacles at random)
// and remembers where, so later things keep clear of earlier ones.
class Layout {
public:
    Layout(const ArenaStyle& style, const Terrain& terrain, ArenaMaterials& materials, Node& root)
        : style_(style), terrain_(terrain), materials_(materials), root_(root) {}

    Vector3 OnGround(Vector2 p, float lift = 0) const { return {p.x, terrain_.HeightAt(p.x, p.y) + lift, p.y}; }

    void PlanStarts() {
        for (int i = 0; i < Starts; ++i) starts_.push_back(style_.outline.Towards(60.0f * static_cast<float>(i), StartShare));
    }

    // Between the start positions, each running across the way to the centre.
    void AddRamps() {
        for (int i = 0; i < 3; ++i) {
            const float angle = 30.0f + 120.0f * static_cast<float>(i);
            const Vector2 p = style_.outline.Towards(angle, RampShare);
            ramps_.push_back(p);
            Node ramp{"Ramp_" + std::to_string(i + 1), {p.x, terrain_.LowestUnder(p.x, p.y, 3.5f), p.y},
                      Quaternion::Euler(0, angle + 90, 0)};
            Ramp(ramp.mesh, materials_.Coloured("Ramp", style_.ramp), Frame{}, 7, 4, 1.5f);
            root_.Add(std::move(ramp));
        }
    }

    void AddBreakables() {
        for (size_t i = 0; i < style_.breakables.size(); ++i) {
            const float angle = 90.0f + 120.0f * static_cast<float>(i);
            const Vector2 p = style_.outline.Towards(angle, BreakableShare);
            breakables_.push_back(p);
            Node breakable{"Breakable_" + std::to_string(i + 1), {p.x, terrain_.LowestUnder(p.x, p.y, 1.5f), p.y},
                           Quaternion::Euler(0, angle + 180, 0)};
            int n = 0;
            for (Piece& piece : BuildBreakable(style_.breakables[i], materials_)) {
                Node child{"Piece_" + std::to_string(++n), piece.centre};
                child.mesh = std::move(piece.mesh);
                breakable.Add(std::move(child));
            }
            root_.Add(std::move(breakable));
        }
    }

    void AddObstacles() {
        Dice dice(style_.seed);
        PropContext context{materials_, dice, style_.snowy};
        for (int attempt = 0; attempt < 600 && static_cast<int>(obstacles_.size()) < Obstacles; ++attempt) {
            const Prop prop = style_.props[static_cast<size_t>(dice.Below(static_cast<int>(style_.props.size())))];
            const Vector2 p = style_.outline.Towards(dice.Uniform(0, 360), dice.Uniform(0.2f, 0.95f));
            const float yaw = dice.Uniform(0, 360), radius = PropRadius(prop);
            if (!Free(p, radius)) continue;
            obstacles_.push_back(p);
            obstacleRadii_.push_back(radius);
            Node obstacle{"Obstacle_" + std::to_string(obstacles_.size()), {p.x, terrain_.LowestUnder(p.x, p.y, radius * 0.7f), p.y},
                          Quaternion::Euler(0, yaw, 0)};
            AddProp(prop, obstacle.mesh, Frame{}, context);
            root_.Add(std::move(obstacle));
        }
    }

    void AddStarts() {
        for (size_t i = 0; i < starts_.size(); ++i) {
            const Vector2 p = starts_[i];
            root_.Add({"Start_" + std::to_string(i), OnGround(p, 0.5f), Quaternion::LookRotation({-p.x, 0, -p.y})});
        }
    }

private:
    // Clear of the centre, the wall, the starts and their run-up, and everything placed so far.
    bool Free(Vector2 p, float radius) const {
        if (p.magnitude() < 7 + radius) return false;
        const float angle = std::atan2(p.x, p.y) * Engine::Mathf::Rad2Deg;
        if (p.magnitude() + radius + 3 > style_.outline.Towards(angle, 1).magnitude()) return false;
        for (Vector2 s : starts_)
            if (DistanceToSegment(p, s, s * 0.55f) < 4 + radius) return false;
        for (Vector2 r : ramps_)
            if (Vector2::Distance(p, r) < 7 + radius) return false;
        for (Vector2 b : breakables_)
            if (Vector2::Distance(p, b) < 5 + radius) return false;
        for (size_t i = 0; i < obstacles_.size(); ++i)
            if (Vector2::Distance(p, obstacles_[i]) < obstacleRadii_[i] + radius + 3) return false;
        return true;
    }

    const ArenaStyle& style_;
    const Terrain& terrain_;
    ArenaMaterials& materials_;
    Node& root_;
    std::vector<Vector2> starts_, ramps_, breakables_, obstacles_;
    std::vector<float> obstacleRadii_;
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

// Two rows of parking bays and a dashed centre line.
Mesh Markings(const ArenaStyle& style, const Layout& layout, ArenaMaterials& m) {
    Mesh mesh;
    const int white = m.Coloured("LinePaint", Color(0.9f, 0.9f, 0.86f)), yellow = m.Coloured("LineYellow", Color(0.95f, 0.75f, 0.1f));
    const float reach = style.outline.half.x - 6;
    for (float z : {-14.0f, 14.0f})
        for (float x = -reach; x <= reach; x += 3)
            Box(mesh, white, Frame::At(layout.OnGround({x, z}, 0.02f)), {0.07f, 0.02f, 2.5f}, 0.0f);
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

Mesh Lamps(const ArenaStyle& style, const Layout& layout, ArenaMaterials& m) {
    Mesh lamps;
    for (int i = 0; i < 8; ++i) {
        const float angle = 22.5f + 45.0f * static_cast<float>(i);
        LampPost(lamps, m.Metal(), m.LampGlow(), Frame::Yawed(layout.OnGround(style.outline.Towards(angle, 0.94f)), angle + 180));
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
    const float halfSize = style.outline.Reach() + 14;
    const Terrain terrain(shape, halfSize, GroundCells);
    model.root.Add(PartNode("Ground", {}, terrain.Build(m.Coloured("Ground", style.ground))));
    model.root.Add(Walls(style, terrain, m));

    Layout layout(style, terrain, m, model.root);
    layout.PlanStarts();
    layout.AddRamps();
    layout.AddBreakables();
    layout.AddObstacles();
    if (style.markings) model.root.Add(PartNode("Markings", {}, Markings(style, layout, m)));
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
