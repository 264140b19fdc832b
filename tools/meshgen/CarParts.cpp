// The parts every car has: doors, lids, lamps, wheels, bumpers.
#include "tools/meshgen/CarBuild.h"
#include "tools/meshgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Meshgen {

namespace {

// Turns a CarDesign and the CarBody shaped from it into the separate parts of a car. Doors, Lamps
// and Wheels return nodes of their own, while AddLids and AddTrim write their meshes and hinge or
// exhaust points back into the CarBuild. Positions are read off the body's surface, so parts
// follow a changed silhouette; z points forward and side is -1 for left and 1 for right.
constexpr int WheelSegments = 16;  // a multiple of 4, so the tyre's bounds are exactly its diameter

// Rounds up so that no step exceeds maxEdge: 1.03 at 0.25 gives 5. The floor of 1 covers a zero
// length.
int Steps(float length, float maxEdge) { return std::max(1, static_cast<int>(std::ceil(length / maxEdge))); }

// The returned function holds a reference, so the shape must outlive it.
SectionAt SectionOf(const CarBody& shape) {
    return [&shape](float z) { return shape.Section(z); };
}

// Takes the lowest of 17 evenly spaced samples, both ends included.
float LowestTop(const CarBody& shape, float zBack, float zFront) {
    float y = 1e9f;
    for (int i = 0; i <= 16; ++i) y = std::min(y, shape.Top(Engine::Mathf::Lerp(zBack, zFront, static_cast<float>(i) / 16)));
    return y;
}

// A lid skinning the top of the body over the span: the part of each section within `half` of the
// centre line and near the top (the arch-cut underside stays at least 0.1 below it).
Mesh Lid(const CarBuild& car, LidSpan span) {
    const CarBody& s = car.shape;
    float half = car.design.lidHalfWidth;
    // Zero or less means derive the width: the narrowest of nine samples along the span, so that
    // the lid's straight sides stay on the body everywhere.
    if (half <= 0) {
        half = 1e9f;
        for (int i = 0; i <= 8; ++i) half = std::min(half, s.HalfWidth(Engine::Mathf::Lerp(span.back, span.front, static_cast<float>(i) / 8)));
        // Keeps the lid on the flat top, 0.03 inside the chamfer; a topChamfer of 0.14 takes off
        // 0.17 per side.
        half -= car.design.topChamfer + 0.03f;
    }
    Mesh mesh;
    // The window is worked out anew at each z, so its lower edge stays 0.08 under a sloping top.
    SurfacePanel(mesh, car.materials.Paint(), SectionOf(s), {span.back, span.front, 6, Steps(span.front - span.back, s.MaxEdge())},
                 [&](float z) { return Window{{-half, s.Top(z) - 0.08f}, {half, 1e3f}}; }, PanelGap, PanelThickness);
    return mesh;
}

// A lamp lens in its own space, facing +z, so a rear lamp node is turned round.
Node Lamp(std::string name, const Vector3& at, bool rear, Vector2 half, bool round, int material) {
    Node node{std::move(name), at};
    if (rear) node.rotation = Engine::Quaternion::Euler(0, 180, 0);
    if (round) {
        // Only the height counts for a round lamp: a half height of 0.05 gives a radius of 0.07.
        const float r = half.y * 1.4f;
        Lathe(node.mesh, material, Frame{}, {{0, -0.02f}, {r, -0.02f}, {r, 0.02f}, {r * 0.7f, 0.03f}, {0, 0.03f}}, 10);
    } else {
        Box(node.mesh, material, Frame{}, {half.x, half.y, 0.025f}, 0.01f);
    }
    return node;
}

Node Wheel(std::string name, const Vector3& centre, float side, const CarBuild& car) {
    // The bevel b is capped at 40% of the half width so that the two bevels never meet: a 0.2 wide
    // tyre gets 0.04, a 0.26 one the full 0.05.
    const float r = car.design.wheelRadius, w = car.design.wheelWidth / 2, rim = r * 0.62f, b = std::min(0.05f, w * 0.4f);
    const Frame axis = Frame::Along({}, {side, 0, 0});  // local z points out of the car
    Node node{std::move(name), centre};
    // The profile starts and ends at the rim radius, leaving the bore open; the two rim pieces
    // below close it.
    Lathe(node.mesh, car.materials.Tyre(), axis, {{rim, -w}, {r - b, -w}, {r, -w + b}, {r, w - b}, {r - b, w}, {rim, w}},
          WheelSegments);
    Lathe(node.mesh, car.materials.Rim(), axis,
          {{rim, w}, {rim * 0.8f, w - 0.04f}, {rim * 0.3f, w - 0.03f}, {rim * 0.25f, w + 0.005f}, {0, w + 0.005f}},
          WheelSegments);
    // Runs from the axis outwards, opposite to the outer face above, so that it faces the car.
    Lathe(node.mesh, car.materials.Rim(), axis, {{0, -w + 0.03f}, {rim, -w + 0.03f}}, WheelSegments);
    return node;
}

}  // namespace

std::vector<Node> Doors(const CarBuild& car) {
    const CarBody& s = car.shape;
    std::vector<Node> doors;
    for (size_t row = 0; row < car.design.doors.size(); ++row) {
        const DoorSpan span = car.design.doors[row];
        // Starts above the lower chamfer, where the flank is upright.
        const float bottom = s.LowestFree(span.back, span.front) + car.design.bottomChamfer + 0.03f;
        const float top = car.design.doorTop > 0 ? car.design.doorTop : LowestTop(s, span.back, span.front) - 0.03f;
        const float mid = (bottom + top) / 2;
        for (float side : {-1.0f, 1.0f}) {
            Mesh mesh;
            // Limiting x to one side of zero picks out a single flank of the section.
            const SurfacePatch patch{span.back, span.front, {side < 0 ? -1e3f : 0, bottom}, {side < 0 ? 0 : 1e3f, top}, 5,
                                     Steps(span.front - span.back, s.MaxEdge())};
            SurfacePanel(mesh, car.materials.Paint(), SectionOf(s), patch, PanelGap, PanelThickness);
            const float skin = PanelGap + PanelThickness;
            // Near the back edge, away from the hinge.
            const float handleZ = span.back + 0.18f, handleY = top - 0.12f;
            Box(mesh, car.materials.Chrome(), Frame::At({side * (s.SideX(handleZ, handleY) + skin + 0.01f), handleY, handleZ}),
                {0.015f, 0.02f, 0.08f}, 0.006f);
            if (row == 0) {  // the door mirror rides on the front door
                const float mirrorZ = span.front - 0.15f;
                Box(mesh, car.materials.Trim(), Frame::At({side * (s.SideX(mirrorZ, top) + skin + 0.09f), top + 0.04f, mirrorZ}),
                    {0.09f, 0.06f, 0.04f}, 0.015f);
            }
            // On the front edge at mid height, in car coordinates like the mesh, so the door
            // swings open from the back.
            const Vector3 hinge(side * (s.SideX(span.front, mid) + PanelGap), mid, span.front);
            // Gives Door_FL, Door_RR and so on. Every row after the first is R, so names stay
            // unique for two rows at most.
            const std::string name = std::string("Door_") + (row == 0 ? "F" : "R") + (side < 0 ? "L" : "R");
            doors.push_back(PartNode(name, hinge, mesh));
        }
    }
    return doors;
}

void AddLids(CarBuild& car) {
    const CarBody& s = car.shape;
    if (car.design.bonnet) {
        car.bonnet = Lid(car, *car.design.bonnet);
        // The bonnet hinges on its back edge and the boot lid on its front edge, so both open away
        // from the cabin.
        car.bonnetHinge = {0, s.Top(car.design.bonnet->back) + PanelGap, car.design.bonnet->back};
    }
    if (car.design.boot == BootKind::Lid) {
        car.boot = Lid(car, car.design.bootLid);
        car.bootHinge = {0, s.Top(car.design.bootLid.front) + PanelGap, car.design.bootLid.front};
    } else if (car.design.boot == BootKind::Tailgate) {
        // Below the rear window and between the lamp clusters, hinged along its top edge.
        const float z = s.Rear(), top = s.Top(z) - 0.03f, bottom = ProfileAt(car.design.bottom, z) + 0.12f;
        // Leaves room for the lamps: with a half width of 0.82 the panel ends at 0.34 and the
        // reverse lamps begin at about 0.45.
        const float half = s.HalfWidth(z) * 0.42f;
        // Centred so that the inner face floats PanelGap behind the body.
        Box(car.boot, car.materials.Paint(), Frame::At({0, (top + bottom) / 2, z - PanelGap - PanelThickness / 2}),
            {half, (top - bottom) / 2, PanelThickness / 2}, 0.012f, s.MaxEdge());
        car.bootHinge = {0, top, z};
    }
}

std::vector<Node> Lamps(const CarBuild& car) {
    const CarBody& s = car.shape;
    const LampPlacement& h = car.design.headLamps;
    const LampPlacement& t = car.design.tailLamps;
    const bool round = car.design.roundLamps;
    // x and y count as set when positive, but z when nonzero, since a rear lamp's z is negative.
    const float headX = h.x > 0 ? h.x : s.HalfWidth(s.Front()) * 0.62f, headY = h.y > 0 ? h.y : s.Top(s.Front()) - 0.08f;
    const float headZ = h.z != 0 ? h.z : s.Front();
    const float tailX = t.x > 0 ? t.x : s.HalfWidth(s.Rear()) * 0.8f, tailY = t.y > 0 ? t.y : s.Top(s.Rear()) - 0.08f;
    const float tailZ = t.z != 0 ? t.z : s.Rear();
    std::vector<Node> lamps;
    for (float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? "_L" : "_R";
        lamps.push_back(Lamp("HeadLight" + suffix, {side * headX, headY, headZ}, false, {0.15f, 0.05f}, round,
                             car.materials.HeadLamp()));
        lamps.push_back(Lamp("BrakeLight" + suffix, {side * tailX, tailY, tailZ}, true, {0.09f, 0.05f}, round,
                             car.materials.BrakeLamp()));
        // Shifted 0.16 inwards; with half widths of 0.09 and 0.05, that leaves 0.02 between the
        // lenses.
        lamps.push_back(Lamp("ReverseLight" + suffix, {side * (tailX - 0.16f), tailY, tailZ}, true, {0.05f, 0.035f},
                             false, car.materials.ReverseLamp()));
    }
    return lamps;
}

std::vector<Node> Wheels(const CarBuild& car) {
    std::vector<Node> wheels;
    const auto& axles = car.design.axles;
    for (size_t i = 0; i < axles.size(); ++i)
        for (float side : {-1.0f, 1.0f}) {
            // Three axles give Wheel_FL, Wheel_RL and Wheel_RL2; a fourth would repeat the
            // second's names.
            const std::string name = std::string("Wheel_") + (i == 0 ? "F" : "R") + (side < 0 ? "L" : "R") + (i == 2 ? "2" : "");
            // A centre height equal to the radius rests the tyre on y = 0.
            wheels.push_back(Wheel(name, {side * car.design.trackHalf, car.design.wheelRadius, axles[i]}, side, car));
        }
    return wheels;
}

void AddTrim(CarBuild& car) {
    const CarBody& s = car.shape;
    for (float end : {s.Rear(), s.Front()}) {
        const float half = car.design.bumperHalfWidth > 0 ? car.design.bumperHalfWidth : s.HalfWidth(end) - 0.02f;
        // Relies on the rear being at negative z and the front at positive z.
        const float out = end > 0 ? 1.0f : -1.0f;
        Box(car.body, car.materials.Trim(), Frame::At({0, ProfileAt(car.design.bottom, end) + 0.01f, end + out * 0.02f}),
            {half, 0.075f, 0.08f}, 0.03f, s.MaxEdge());
    }
    // Same rule as the headlamp height in Lamps; change both together to keep the grille level
    // with the lamps.
    const float grilleY = car.design.headLamps.y > 0 ? car.design.headLamps.y : s.Top(s.Front()) - 0.08f;
    Box(car.body, car.materials.Trim(), Frame::At({0, grilleY, s.Front() + 0.006f}), {s.HalfWidth(s.Front()) * 0.3f, 0.05f, 0.012f},
        0.008f);
    if (car.exhaustPipe) {
        // The height is read 0.35 ahead of the tail, where the underside is lower than at the very
        // end, so the pipe passes below the bumper.
        const float x = s.HalfWidth(s.Rear()) * 0.5f, y = ProfileAt(car.design.bottom, s.Rear() + 0.35f) - 0.04f;
        Tube(car.body, car.materials.Chrome(), {x, y, s.Rear() + 0.45f}, {x, y, s.Rear() - 0.08f}, 0.035f);
        // The open end of the pipe; it is set only when there is a pipe.
        car.exhaust = {x, y, s.Rear() - 0.08f};
    }
}

}  // namespace Meshgen
