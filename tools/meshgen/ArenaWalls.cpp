/*
 * Lays out and builds the wall around an arena. Outline answers questions about the arena's edge
 * in (x, z), for circles and rectangles alike. WallSlots cuts that edge into equal slots no longer
 * than the wanted length, which SlotLength supplies for each kind of wall. AddWallPiece then fills
 * one slot, on a frame whose x runs along the wall and whose z points out of the arena. The slot's
 * index alone varies colour, size and stacking, so the same slot always gets the same piece.
 */
#include "tools/meshgen/ArenaWalls.h"

#include "tools/meshgen/ArenaProps.h"
#include "tools/meshgen/Shapes.h"

#include <cmath>

namespace Meshgen {

namespace {

constexpr float Sink = 0.3f;  // walls go this far into the ground, so bumps leave no gap under them

void Jersey(Mesh& mesh, int material, const Frame& frame, float length) {
    const std::vector<Vector2> profile = CounterClockwise({{0.38f, -Sink}, {0.38f, 0.1f}, {0.2f, 0.4f}, {0.12f, 1.1f},
                                                           {-0.12f, 1.1f}, {-0.2f, 0.4f}, {-0.38f, 0.1f}, {-0.38f, -Sink}});
    // Ends 5 cm short on both sides, leaving a 10 cm joint between neighbours.
    Loft(mesh, material, frame.Lying(), {{-length / 2 + 0.05f, profile}, {length / 2 - 0.05f, profile}});
}

void SnowBank(Mesh& mesh, int material, const Frame& frame, float length, int index) {
    // Heights repeat as 1.6, 1.85 and 2.1 m along the wall.
    const float height = 1.6f + 0.25f * static_cast<float>(index % 3);
    const std::vector<Vector2> mound = Superellipse(1.7f, -Sink - 0.6f, height, 2.2f, 12);
    // Runs 0.4 m past the slot at both ends, so neighbouring banks merge into one and hide the
    // steps in height.
    Loft(mesh, material, frame.Lying(), {{-length / 2 - 0.4f, mound}, {length / 2 + 0.4f, mound}});
}

}  // namespace

Vector2 Outline::Towards(float angle, float share) const {
    const float a = angle * Engine::Mathf::Deg2Rad;
    const Vector2 direction(std::sin(a), std::cos(a));
    if (round) return direction * (radius * share);
    const float reach = std::min(std::fabs(direction.x) > 1e-6f ? half.x / std::fabs(direction.x) : 1e9f,
                                 std::fabs(direction.y) > 1e-6f ? half.y / std::fabs(direction.y) : 1e9f);
    return direction * (reach * share);
}

float Outline::Inside(Vector2 p) const {
    if (round) return radius - p.magnitude();
    // The nearest side decides: (40, 40) within half-extents 48 and 42 gives the smaller of 8 and
    // 2.
    return std::min(half.x - std::fabs(p.x), half.y - std::fabs(p.y));
}

Vector2 Outline::InwardAt(Vector2 p) const {
    if (round) return -p.normalized();
    // The nearer pair of sides wins, and on a tie the z sides do. The result points from that side
    // back to the middle.
    if (half.x - std::fabs(p.x) < half.y - std::fabs(p.y)) return {p.x > 0 ? -1.0f : 1.0f, 0};
    return {0, p.y > 0 ? -1.0f : 1.0f};
}

std::vector<WallSlot> WallSlots(const Outline& outline, float slotLength) {
    std::vector<WallSlot> slots;
    if (outline.round) {
        // Rounding up keeps slots within the wanted length. A radius of 46 with 4 m slots gives 73
        // slots with a chord of about 3.96 m; pieces are straight, so they are sized by the chord
        // and not the arc.
        const int n = static_cast<int>(std::ceil(2 * Engine::Mathf::PI * outline.radius / slotLength));
        const float chord = 2 * outline.radius * std::sin(Engine::Mathf::PI / static_cast<float>(n));
        for (int i = 0; i < n; ++i) {
            const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(n);
            slots.push_back({outline.Towards(yaw, 1), yaw, chord, false});
        }
        return slots;
    }
    // Each side: (direction it faces, its half length, distance of the side from the centre).
    struct Side { float yaw, halfLength, distance; };
    // The sides facing z are as long as the x extent and lie at the z extent from the centre; for
    // the sides facing x it is the other way round.
    for (const Side side : {Side{0, outline.half.x, outline.half.y}, Side{90, outline.half.y, outline.half.x},
                            Side{180, outline.half.x, outline.half.y}, Side{270, outline.half.y, outline.half.x}}) {
        const int n = static_cast<int>(std::ceil(2 * side.halfLength / slotLength));
        const float length = 2 * side.halfLength / static_cast<float>(n);
        const float a = side.yaw * Engine::Mathf::Deg2Rad;
        // `along` is the slot's local x: +x for the north side, -z for the side facing +x. It must
        // agree with the yaw, or pieces would be laid out in the wrong direction.
        const Vector2 out(std::sin(a), std::cos(a)), along(std::cos(a), -std::sin(a));
        for (int i = 0; i < n; ++i) {
            const float t = -side.halfLength + length * (static_cast<float>(i) + 0.5f);
            slots.push_back({out * side.distance + along * t, side.yaw, length, side.yaw == 0});
        }
    }
    return slots;
}

float SlotLength(WallKind kind) {
    switch (kind) {
        // A container is 6.06 m long whatever its slot, so this leaves at most 14 cm between two
        // of them. Shorter slots make them overlap.
        case WallKind::Containers: return 6.2f;
        case WallKind::Rocks: return 5.0f;
        default: return 4.0f;
    }
}

float WallReach(WallKind kind) {
    switch (kind) {
        case WallKind::Blocks: return 0.5f;
        case WallKind::Scrap: return 0.9f;
        case WallKind::Jersey: return 0.38f;
        case WallKind::Containers: return 1.22f;
        case WallKind::Rocks: return 3.8f;  // the largest boulders, their bumps included
        case WallKind::SnowBanks: return 1.7f;
    }
    return 1.0f;
}

// The index must not be negative, because its remainder picks from the arrays of shades and rocks.
void AddWallPiece(WallKind kind, Mesh& mesh, ArenaMaterials& m, const Frame& f, float length, int index) {
    const float half = length / 2;
    switch (kind) {
        case WallKind::Blocks:
            // The lower block spans -0.45 to 0.85 m and the upper one starts at 0.7 m, so they
            // interlock without a visible gap.
            Box(mesh, m.Concrete(), f.Moved({0, 0.5f - Sink, 0}), {half - 0.03f, 0.5f + Sink / 2, 0.5f}, 0.0f);
            Box(mesh, m.Concrete(), f.Moved({0, 1.15f, 0}), {half - 0.15f, 0.45f, 0.45f}, 0.0f);
            // Local z points out, so -1 puts the tyres on the arena side.
            if (index % 6 == 0) TyreStack(mesh, m.Rubber(), f.Moved({0, 0, -1.0f}), 3);
            break;
        case WallKind::Scrap: {
            const int shades[] = {m.Rust(), m.Paint(4), m.Coloured("DarkRust", Engine::Color(0.3f, 0.17f, 0.1f), 0.3f, 0.9f)};
            Box(mesh, shades[index % 3], f.Moved({0, 0.4f, 0}), {half - 0.05f, 0.7f + Sink / 2, 0.9f}, 0.0f);
            // The upper piece takes the next shade, so it differs from the one below, and shifts
            // left and right in turn to break up the row.
            Box(mesh, shades[(index + 1) % 3], f.Moved({(index % 2 ? 0.15f : -0.15f) * length, 1.65f, 0}),
                {length * 0.3f, 0.55f, 0.8f}, 0.0f);
            break;
        }
        case WallKind::Jersey: Jersey(mesh, index % 4 ? m.Concrete() : m.Paint(3), f, length); break;
        case WallKind::Containers: {
            const Frame sideways = f.Moved({0, -Sink, 0}).Lying();  // the container's length along the wall
            Container(mesh, m.Paint(index), m.Dark(), sideways, false);
            // Every second slot carries a second container. It sits 2.6 m up, just over the height
            // of 2.59 m, and is pushed 0.4 m along the wall so the stack looks uneven.
            if (index % 2 == 0) Container(mesh, m.Paint(index + 3), m.Dark(), sideways.Moved({0, 2.6f, 0.4f}), false);
            break;
        }
        case WallKind::Rocks: {
            // Strata of a few tones.
            const int rocks[] = {m.Coloured("Rock", Engine::Color(0.46f, 0.42f, 0.38f)), m.Coloured("RockWarm", Engine::Color(0.55f, 0.43f, 0.32f)),
                                 m.Coloured("RockDark", Engine::Color(0.36f, 0.35f, 0.35f))};
            // The division makes the tones run 0, 2, 1, 1, 0, 2, 2, 1, 0 before repeating, while
            // the radius repeats every three slots (3.0, 3.4, 3.8 m), so the pattern is hard to
            // spot.
            Boulder(mesh, rocks[(index * 7 / 3) % 3], f.Moved({0, -0.8f, 0}),
                    3.0f + 0.4f * static_cast<float>(index % 3), static_cast<uint32_t>(index) * 7919u + 3u);
            break;
        }
        case WallKind::SnowBanks: SnowBank(mesh, m.Snow(), f, length, index); break;
    }
}

}  // namespace Meshgen
