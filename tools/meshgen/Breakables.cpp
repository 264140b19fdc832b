/*
 * Builds objects that can fall apart, as lists of separate pieces. BuildBreakable picks the
 * builder for a kind, and the builder lays its pieces out in the object's own space, with the base
 * centre at the origin. MakePiece then shifts the finished mesh so that it is relative to the
 * piece's centre, and stores that centre beside it. Adding a piece's centre to its vertices
 * therefore restores the whole object.
 */
#include "tools/meshgen/Breakables.h"

#include "tools/meshgen/ArenaProps.h"
#include "tools/meshgen/Shapes.h"

#include <cmath>
#include <functional>

namespace Meshgen {

namespace {

constexpr float Gap = 0.002f;  // between touching pieces, so they start apart but look whole

// A piece built in the object's space by `build`, then made relative to its centre.
Piece MakePiece(const Vector3& centre, const std::function<void(Mesh&)>& build) {
    Piece piece{centre};
    build(piece.mesh);
    // Must follow `build`, which works in object space; otherwise the centre would be counted
    // twice when the piece is put back in place.
    piece.mesh.Translate(-centre);
    return piece;
}

Piece Block(int material, const Vector3& centre, const Vector3& half) {
    // Each face is pulled in by the gap, so two touching blocks end up 4 mm apart.
    return MakePiece(centre, [&](Mesh& m) { Box(m, material, Frame::At(centre), half - Vector3(Gap, Gap, Gap), 0.0f); });
}

// Courses of blocks in running bond: odd courses start with a half block.
std::vector<Piece> BondedWall(int material, int courses, int perCourse, Vector3 block) {
    std::vector<Piece> pieces;
    const float width = block.x * static_cast<float>(perCourse);
    for (int row = 0; row < courses; ++row) {
        const float y = block.y * (static_cast<float>(row) + 0.5f);
        float x = -width / 2;
        const bool offset = row % 2 == 1;
        // An even course has `perCourse` whole blocks. An odd one has a piece more, with a half
        // block at either end, so all courses are equally wide. Five courses of five give 5 + 6 +
        // 5 + 6 + 5 = 27 pieces.
        for (int i = 0; i <= perCourse; ++i) {
            float length = block.x;
            if (offset && (i == 0 || i == perCourse)) length = block.x / 2;
            else if (!offset && i == perCourse) break;
            // `x` is the left edge of the next block, so its centre is half a length further on.
            pieces.push_back(Block(material, {x + length / 2, y, 0}, {length / 2, block.y / 2, block.z / 2}));
            x += length;
        }
    }
    return pieces;
}

std::vector<Piece> CrateStack(ArenaMaterials& m) {
    std::vector<Piece> pieces;
    const float s = 1.2f;
    // Base points for rows of three, two and one. The upper rows are shifted by half a crate, so
    // each crate rests on two.
    const Vector3 at[] = {{-s, 0, 0}, {0, 0, 0}, {s, 0, 0}, {-s / 2, s, 0}, {s / 2, s, 0}, {0, 2 * s, 0}};
    for (const Vector3& base : at)
        pieces.push_back(MakePiece(base + Vector3(0, s / 2, 0), [&](Mesh& mesh) { Crate(mesh, m, Frame::At(base), s - 2 * Gap); }));
    return pieces;
}

std::vector<Piece> BarrelPyramid(ArenaMaterials& m) {
    std::vector<Piece> pieces;
    // Barrels stand 0.63 m apart and are at most 0.62 m wide, which leaves 1 cm between them. A
    // layer is 0.9 m, the height of a barrel.
    const Vector3 at[] = {{-0.63f, 0, 0}, {0, 0, 0}, {0.63f, 0, 0}, {-0.315f, 0.9f, 0}, {0.315f, 0.9f, 0}, {0, 1.8f, 0}};
    int i = 0;
    for (const Vector3& base : at) {
        // The counter goes up after the test, so the first barrel gets paint 1, the next paint 0,
        // and so on in turn.
        const int paint = m.Paint(i++ % 2 ? 0 : 1);
        pieces.push_back(MakePiece(base + Vector3(0, 0.45f, 0), [&](Mesh& mesh) { Barrel(mesh, paint, Frame::At(base)); }));
    }
    return pieces;
}

// The radius runs from the bottom pole to the top pole in five steps, and `centre` is the middle
// of the ball, not its base.
void Ball(Mesh& mesh, int material, const Vector3& centre, float r) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= 5; ++i) {
        const float a = Engine::Mathf::PI * (static_cast<float>(i) / 5 - 0.5f);
        profile.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    Lathe(mesh, material, Frame::At(centre).Upright(), profile, 10);
}

std::vector<Piece> Snowman(ArenaMaterials& m) {
    const int snow = m.Snow(), dark = m.Dark(), orange = m.Orange();
    std::vector<Piece> pieces;
    // Each ball rests on the one below (they touch where the lower one's top is).
    const Vector3 base(0, 0.6f, 0), middle(0, 1.2f + 0.42f, 0), head(0, 2.04f + 0.3f, 0);
    // The balls span 0 to 1.2, 1.2 to 2.04 and 2.04 to 2.64 m. These heights are written out, so a
    // new radius means moving everything above it by hand.
    pieces.push_back(MakePiece(base, [&](Mesh& mesh) { Ball(mesh, snow, base, 0.6f); }));
    pieces.push_back(MakePiece(middle, [&](Mesh& mesh) {
        Ball(mesh, snow, middle, 0.42f);
        // Buttons, eyes and nose are built into the mesh of the ball they sit on, so they move
        // with it when the snowman breaks.
        for (float y : {0.15f, -0.05f}) Ball(mesh, dark, middle + Vector3(0, y, 0.41f), 0.04f);
    }));
    pieces.push_back(MakePiece(head, [&](Mesh& mesh) {
        Ball(mesh, snow, head, 0.3f);
        // Without Upright the lathe turns about z, so the nose points forward. Its base lies 2 cm
        // inside the head.
        Lathe(mesh, orange, Frame::At(head + Vector3(0, 0, 0.28f)), {{0, 0}, {0.05f, 0}, {0, 0.25f}}, 6);
        for (float x : {-0.1f, 0.1f}) Ball(mesh, dark, head + Vector3(x, 0.08f, 0.27f), 0.035f);
    }));
    // The hat runs from 2.64 to 3.0 m, brim and crown together, and this is its middle.
    const Vector3 hat(0, 2.64f + 0.18f, 0);
    pieces.push_back(MakePiece(hat, [&](Mesh& mesh) {
        Cylinder(mesh, dark, Frame::At({0, 2.64f, 0}).Upright(), 0.32f, 0.04f, 10);
        Cylinder(mesh, dark, Frame::At({0, 2.68f, 0}).Upright(), 0.2f, 0.32f, 10);
    }));
    return pieces;
}

std::vector<Piece> RockPile(ArenaMaterials& m) {
    const int rock = m.Coloured("Rock", Engine::Color(0.46f, 0.42f, 0.38f));
    std::vector<Piece> pieces;
    // Close enough that the rough stones lean on each other.
    const Vector3 at[] = {{-1.05f, 0, 0}, {0, 0, 0.15f}, {1.05f, 0, 0}, {-0.52f, 0.9f, 0.08f}, {0.52f, 0.9f, 0.08f}};
    // MakePiece runs the builder at once, so the stones take seeds 11 to 15 in order and the pile
    // is the same on every build.
    uint32_t seed = 11;
    for (const Vector3& base : at)
        pieces.push_back(MakePiece(base + Vector3(0, 0.6f, 0), [&](Mesh& mesh) { Boulder(mesh, rock, Frame::At(base), 0.68f, seed++); }));
    return pieces;
}

std::vector<Piece> WoodFence(ArenaMaterials& m) {
    std::vector<Piece> pieces;
    for (float x : {-2.4f, 0.0f, 2.4f}) pieces.push_back(Block(m.DarkWood(), {x, 0.7f, 0}, {0.08f, 0.7f, 0.08f}));
    // The rails' back face is at z = 0.12 - 0.04 = 0.08, just where the front of the posts is, so
    // they lie against the posts instead of cutting through them.
    for (float x : {-1.2f, 1.2f})
        for (float y : {0.45f, 1.05f}) pieces.push_back(Block(m.Wood(), {x, y, 0.12f}, {1.28f, 0.1f, 0.04f}));
    return pieces;
}

std::vector<Piece> PalletStack(ArenaMaterials& m) {
    std::vector<Piece> pieces;
    // Four layers of 0.15 m reach 0.6 m, the height at which the two crates stand.
    for (int i = 0; i < 4; ++i) pieces.push_back(Block(m.Wood(), {0, 0.075f + 0.15f * static_cast<float>(i), 0}, {0.6f, 0.075f, 0.5f}));
    for (float x : {-0.3f, 0.3f}) {
        const Vector3 base(x, 0.6f, 0);
        pieces.push_back(MakePiece(base + Vector3(0, 0.3f, 0), [&](Mesh& mesh) { Crate(mesh, m, Frame::At(base), 0.6f - 2 * Gap); }));
    }
    return pieces;
}

}  // namespace

std::vector<Piece> BuildBreakable(BreakableKind kind, ArenaMaterials& m) {
    switch (kind) {
        case BreakableKind::CrateStack: return CrateStack(m);
        case BreakableKind::BrickWall:
            // A wall 4.5 m wide and 2.25 m high.
            return BondedWall(m.Coloured("Brick", Engine::Color(0.62f, 0.25f, 0.16f)), 5, 5, {0.9f, 0.45f, 0.45f});
        case BreakableKind::BarrelPyramid: return BarrelPyramid(m);
        case BreakableKind::Snowman: return Snowman(m);
        case BreakableKind::IceWall: return BondedWall(m.Ice(), 3, 4, {1.2f, 0.6f, 0.6f});
        case BreakableKind::RockPile: return RockPile(m);
        case BreakableKind::WoodFence: return WoodFence(m);
        case BreakableKind::PalletStack: return PalletStack(m);
    }
    // Reached when the kind matches no case; the object then has no pieces.
    return {};
}

}  // namespace Meshgen
