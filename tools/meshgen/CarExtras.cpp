// Family details on top of the common body, one function each.
#include "tools/meshgen/CarBuild.h"
#include "tools/meshgen/Shapes.h"

#include <cmath>

namespace Meshgen {

namespace {

using Engine::Color;

// 0.045: the height of a lid's outer face over the body, where parts mounted on a lid begin.
constexpr float LidSkin = PanelGap + PanelThickness;

// Reads the optional without a check, so an extra that calls this needs a design with a cabin.
const Cabin& CabinOf(const CarBuild& car) { return *car.design.cabin; }

// A small faceted bead: fairy lights, baubles, the star.
void Bead(Mesh& mesh, int material, const Vector3& at, float r, int segments = 4) {
    // The profile is (radius, height): lower tip, equator, upper tip. Four segments make an
    // octahedron.
    Lathe(mesh, material, Frame::Along(at, {0, 1, 0}, {0, 0, 1}), {{0, -r}, {r, 0}, {0, r}}, segments);
}

void PickupBed(CarBuild& car) {
    const CarBody& s = car.shape;
    // The bed walls run up to the cabin's rear base; the floor height is sampled 0.1 in from the
    // rear end.
    const float back = s.Rear() + 0.02f, front = CabinOf(car).rearBase, floor = s.Top(s.Rear() + 0.1f);
    // The extra 0.01 in h and the lower mid cancel at the top, so the wall ends exactly at the
    // belt while its foot sinks 0.02 into the floor. Floor 0.7 and belt 1.1 give 0.68 to 1.10.
    const float top = CabinOf(car).belt, h = (top - floor) / 2 + 0.01f, mid = (top + floor) / 2 - 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        // The inset equals half the wall's thickness, which puts the outer face flush with the
        // body's width at mid-bed.
        const float x = side * (s.HalfWidth((back + front) / 2) - 0.05f);
        Box(car.body, car.materials.Paint(), Frame::At({x, mid, (back + front) / 2}), {0.05f, h, (front - back) / 2}, 0.015f,
            s.MaxEdge());
    }
    // Narrower by 0.1 a side, the thickness of a side wall, so that it fits between the two.
    Box(car.body, car.materials.Paint(), Frame::At({0, mid, back + 0.05f}), {s.HalfWidth(back) - 0.1f, h, 0.05f}, 0.015f,
        s.MaxEdge());
}

void CargoBox(CarBuild& car) {
    const CarBody& s = car.shape;
    // ChristmasDecorations repeats these back, front and top values and relies on the half width
    // of 1.25, so change them together.
    const float back = s.Rear() + 0.05f, front = CabinOf(car).rearBase - 0.17f, bottom = s.Top(0) + 0.03f, top = 3.45f;
    Box(car.body, car.materials.Accent(), Frame::At({0, (top + bottom) / 2, (back + front) / 2}),
        {1.25f, (top - bottom) / 2, (front - back) / 2}, 0.05f, s.MaxEdge());
}

void ExhaustStack(CarBuild& car) {
    // With a radius of 0.06 the pipe fills z from 0.17 to 0.05 behind the cabin; CargoBox ends at
    // that same 0.17, so the two meet without overlapping.
    const Vector3 base(1.02f, 1.15f, CabinOf(car).rearBase - 0.11f), tip(base.x, 3.3f, base.z);
    Tube(car.body, car.materials.Chrome(), base, tip, 0.06f);
    car.exhaust = tip;
    car.exhaustDirection = {0, 1, 0};
    // BuildCar runs the extras before AddTrim, so the flag is already set when the trim is added.
    car.exhaustPipe = false;
}

void Spoiler(CarBuild& car) {  // rides on the boot lid
    const CarBody& s = car.shape;
    // The parts go into the boot mesh and therefore swing with the lid.
    const float z = s.Rear() + 0.25f, deck = s.Top(z) + LidSkin, half = s.HalfWidth(z);
    for (float side : {-1.0f, 1.0f})
        Box(car.boot, car.materials.Trim(), Frame::At({side * half * 0.55f, deck + 0.07f, z}), {0.02f, 0.07f, 0.05f}, 0.008f);
    // The posts reach deck + 0.14 and the blade starts at deck + 0.135, so they overlap slightly
    // instead of leaving a gap.
    Box(car.boot, car.materials.Trim(), Frame::At({0, deck + 0.15f, z - 0.02f}), {half * 0.85f, 0.015f, 0.14f}, 0.01f);
}

void RearWing(CarBuild& car) {
    const Cabin& c = CabinOf(car);
    // The posts stand further in, at 60% of the roof's half width; the end plates sit at its full
    // width.
    const float z = c.rearRoof + 0.1f;  // on the flat of the roof, overhanging the slope
    for (float side : {-1.0f, 1.0f}) {
        Box(car.body, car.materials.Accent(), Frame::At({side * c.roofHalfWidth * 0.6f, c.roof + 0.07f, z}), {0.02f, 0.07f, 0.08f},
            0.008f);
        Box(car.body, car.materials.Accent(), Frame::At({side * c.roofHalfWidth, c.roof + 0.12f, z - 0.05f}), {0.012f, 0.08f, 0.2f},
            0.005f);
    }
    // Spans 0.132 to 0.168 above the roof: sunk into the posts, which end at 0.14, and inside the
    // height of the end plates, 0.04 to 0.20.
    Box(car.body, car.materials.Accent(), Frame::At({0, c.roof + 0.15f, z - 0.05f}), {c.roofHalfWidth, 0.018f, 0.2f}, 0.01f);
}

void BonnetScoop(CarBuild& car) {
    // Needs a design with a bonnet, because the optional is read unchecked.
    const LidSpan span = *car.design.bonnet;
    const float z = Engine::Mathf::Lerp(span.back, span.front, 0.45f), y = car.shape.Top(z) + LidSkin;
    // Half height 0.07 about y + 0.05 sinks the base 0.02 into the lid, which hides the joint
    // where the lid slopes.
    Box(car.bonnet, car.materials.Paint(), Frame::At({0, y + 0.05f, z}), {0.28f, 0.07f, 0.38f}, 0.04f);
    // Reaches z + 0.39, just ahead of the scoop's front face at z + 0.38, so the dark mouth shows.
    Box(car.bonnet, car.materials.Trim(), Frame::At({0, y + 0.06f, z + 0.37f}), {0.22f, 0.04f, 0.02f}, 0.01f);
}

void RacingStripes(CarBuild& car) {
    // The stripes follow the body's own section and are then lifted, since the lids stand proud of
    // that surface.
    const SectionAt section = [&car](float z) { return car.shape.Section(z); };
    auto stripes = [&](Mesh& mesh, LidSpan span) {
        for (float side : {-1.0f, 1.0f}) {
            // On the left, outer (-0.26) is less than inner (-0.08), so min and max below put the
            // window's corners in order.
            const float inner = side * 0.08f, outer = side * 0.26f;
            // The window opens 0.08 below the top and is unbounded above, which keeps the
            // underside of the section out. The extra 0.002 of lift holds the stripe off the lid's
            // face.
            SurfacePanel(mesh, car.materials.Accent(), section, PanelSpan{span.back, span.front, 3, 3},
                         [&](float z) { return Window{{std::min(inner, outer), car.shape.Top(z) - 0.08f}, {std::max(inner, outer), 1e3f}}; },
                         LidSkin + 0.002f, 0.004f);
        }
    };
    // Separate stripes in the bonnet and boot meshes let them move with their lids.
    stripes(car.bonnet, *car.design.bonnet);
    stripes(car.boot, car.design.bootLid);
    const Cabin& c = CabinOf(car);
    // Centre 0.17 and half width 0.09 cover 0.08 to 0.26, in line with the stripes on the lids.
    for (float side : {-1.0f, 1.0f})
        Box(car.body, car.materials.Accent(), Frame::At({side * 0.17f, c.roof + 0.004f, (c.rearRoof + c.frontRoof) / 2}),
            {0.09f, 0.004f, (c.frontRoof - c.rearRoof) / 2}, 0.002f);
}

void RoofRails(CarBuild& car) {
    const Cabin& c = CabinOf(car);
    // Both ends stay on the flat of the roof, clear of the slopes.
    const float back = c.rearRoof + 0.1f, front = c.frontRoof - 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (c.roofHalfWidth - 0.08f);
        Box(car.body, car.materials.Trim(), Frame::At({x, c.roof + 0.07f, (back + front) / 2}), {0.025f, 0.02f, (front - back) / 2},
            0.008f);
        // The feet rise from the roof to 0.07, up to the middle of the rail, whose underside is at
        // 0.05.
        for (float z : {back, front})
            Box(car.body, car.materials.Trim(), Frame::At({x, c.roof + 0.035f, z}), {0.025f, 0.035f, 0.04f}, 0.008f);
    }
}

void RoofScoop(CarBuild& car) {
    const Cabin& c = CabinOf(car);
    Box(car.body, car.materials.Accent(), Frame::At({0, c.roof + 0.05f, c.frontRoof - 0.3f}), {0.15f, 0.05f, 0.2f}, 0.03f);
    // Centred on the scoop's front face, so half of its 0.02 depth stands out.
    Box(car.body, car.materials.Trim(), Frame::At({0, c.roof + 0.05f, c.frontRoof - 0.1f}), {0.11f, 0.03f, 0.01f}, 0.005f);
}

void Mudflaps(CarBuild& car) {
    const CarDesign& d = car.design;
    // One flap behind each wheel, 0.1 clear of the tyre and 0.02 wider on either side. Its height
    // is fixed, from 0.06 to 0.34 above the ground, whatever the wheel radius.
    for (float axle : d.axles)
        for (float side : {-1.0f, 1.0f})
            Box(car.body, car.materials.Trim(), Frame::At({side * d.trackHalf, 0.2f, axle - d.wheelRadius - 0.1f}),
                {d.wheelWidth / 2 + 0.02f, 0.14f, 0.008f}, 0.004f);
}

void SpotLights(CarBuild& car) {
    const CarBody& s = car.shape;
    // Lamps and bar are placed from the top of the nose. The lamps reach 0.085 below y and the
    // bar's upper edge is at y - 0.07, so they sit slightly into it.
    const float y = s.Top(s.Front()) + 0.05f, z = s.Front() - 0.04f;
    Box(car.body, car.materials.Trim(), Frame::At({0, y - 0.09f, z}), {0.62f, 0.02f, 0.03f}, 0.008f);
    for (float x : {-0.5f, -0.18f, 0.18f, 0.5f}) {
        Lathe(car.body, car.materials.Trim(), Frame::At({x, y, z - 0.06f}), {{0, 0}, {0.085f, 0}, {0.085f, 0.08f}}, 10);
        // Starts at z + 0.02, where the housing's rim ends, and closes it with a shallow lens.
        Lathe(car.body, car.materials.HeadLamp(), Frame::At({x, y, z + 0.02f}), {{0.085f, 0}, {0.06f, 0.015f}, {0, 0.015f}}, 10);
    }
}

void OpenFrame(CarBuild& car) {
    Mesh& m = car.body;
    // Cage, seat and engine use fixed coordinates; just the hubs and suspension follow the
    // design's axles, track and wheels. A change to the body's shape must be matched here by hand.
    const int cage = car.materials.Accent(), trim = car.materials.Trim(), chrome = car.materials.Chrome();
    const CarDesign& d = car.design;
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying by ±1 mirrors the tubes onto the other side.
        const float x = side;
        // Roll cage: main hoop behind the seat, raked front hoop, roof bars, rear stays.
        Tube(m, cage, {x * 0.5f, 0.75f, -0.55f}, {x * 0.42f, 1.5f, -0.55f}, 0.03f, 6);
        Tube(m, cage, {x * 0.52f, 0.68f, 0.5f}, {x * 0.4f, 1.42f, 0.1f}, 0.03f, 6);
        Tube(m, cage, {x * 0.42f, 1.5f, -0.55f}, {x * 0.4f, 1.42f, 0.1f}, 0.03f, 6);
        Tube(m, cage, {x * 0.42f, 1.5f, -0.55f}, {x * 0.45f, 0.85f, -1.4f}, 0.03f, 6);
        Tube(m, cage, {x * 0.6f, 0.45f, 0.7f}, {x * 0.6f, 0.45f, -0.7f}, 0.03f, 6);  // nerf bar
        // Wishbones from the tub to each hub.
        for (float axle : d.axles) {
            // Lies 0.02 inside the wheel's inner face: a track half of 0.76 and a width of 0.22
            // give 0.63.
            const Vector3 hub(x * (d.trackHalf - d.wheelWidth / 2 - 0.02f), d.wheelRadius, axle);
            Tube(m, trim, {x * 0.5f, 0.45f, axle + 0.2f}, hub, 0.025f, 6);
            Tube(m, trim, {x * 0.5f, 0.45f, axle - 0.2f}, hub, 0.025f, 6);
            Tube(m, chrome, {x * 0.45f, 0.78f, axle}, hub + Vector3(0, 0.08f, 0), 0.035f, 6);  // coil-over
        }
    }
    Tube(m, cage, {-0.42f, 1.5f, -0.55f}, {0.42f, 1.5f, -0.55f}, 0.03f, 6);
    Tube(m, cage, {-0.4f, 1.42f, 0.1f}, {0.4f, 1.42f, 0.1f}, 0.03f, 6);
    // A single diagonal brace, from the left foot of the main hoop to its right top corner.
    Tube(m, cage, {-0.5f, 0.75f, -0.55f}, {0.42f, 1.5f, -0.55f}, 0.025f, 6);
    // Seat, engine and its exhaust at the back.
    Box(m, trim, Frame::At({0, 0.72f, -0.3f}), {0.25f, 0.08f, 0.25f}, 0.03f);
    Box(m, trim, Frame::At({0, 1.0f, -0.5f}), {0.25f, 0.3f, 0.06f}, 0.03f);
    Box(m, trim, Frame::At({0, 0.98f, -1.15f}), {0.3f, 0.16f, 0.25f}, 0.04f);
    for (float x : {-0.15f, 0.15f}) Cylinder(m, chrome, Frame::Along({x, 1.12f, -1.1f}, {0, 1, 0}, {0, 0, 1}), 0.07f, 0.1f, 8);
    // The pipe below ends at this same point, so gas leaves at its mouth.
    car.exhaust = {0.25f, 0.95f, -1.75f};
    Tube(m, chrome, {0.2f, 0.9f, -1.35f}, car.exhaust, 0.04f, 8);
    car.exhaustDirection = Vector3(0.1f, 0.25f, -1).normalized();
    car.exhaustPipe = false;
    // A low wind deflector on the front hoop.
    Pane(car.glass, car.materials.Glass(), {{-0.4f, 0.98f, 0.38f}, {0.4f, 0.98f, 0.38f}, {0.38f, 1.25f, 0.22f}, {-0.38f, 1.25f, 0.22f}},
         {0, 0.5f, 1}, 0.0f, 0.0f);
}

void ChristmasDecorations(CarBuild& car) {
    Mesh& m = car.decorations;
    const int green = car.materials.Use({"TreeGreen", Color(0.08f, 0.42f, 0.16f), 0.0f, 0.8f});
    const int trunk = car.materials.Use({"Trunk", Color(0.4f, 0.24f, 0.1f), 0.0f, 0.9f});
    const int star = car.materials.Use({"Star", Color(1.0f, 0.85f, 0.2f), 0.6f, 0.3f, Color(1.0f, 0.8f, 0.2f)});
    // Order matters: the bow on the wreath uses the first entry for its red.
    const int lights[] = {
        car.materials.Use({"LightRed", Color(1.0f, 0.1f, 0.1f), 0.0f, 0.3f, Color(1.0f, 0.1f, 0.1f)}),
        car.materials.Use({"LightGreen", Color(0.1f, 1.0f, 0.2f), 0.0f, 0.3f, Color(0.1f, 1.0f, 0.2f)}),
        car.materials.Use({"LightGold", Color(1.0f, 0.8f, 0.2f), 0.0f, 0.3f, Color(1.0f, 0.8f, 0.2f)}),
        car.materials.Use({"LightBlue", Color(0.2f, 0.4f, 1.0f), 0.0f, 0.3f, Color(0.2f, 0.4f, 1.0f)}),
    };
    // Must equal the top of CargoBox, or the tree and lights float or sink.
    const float roof = 3.45f, treeZ = -1.6f;
    const CarBody& s = car.shape;

    // A tree on the cargo box: trunk, three tiers, baubles and a star.
    Cylinder(m, trunk, Frame::Along({0, roof, treeZ}, {0, 1, 0}, {0, 0, 1}), 0.12f, 0.4f, 8);
    struct Tier { float radius, base, height; };
    int bead = 0;
    // The tiers overlap so that no trunk shows between them: the first spans 0.3 to 1.4 above the
    // box and the second starts at 0.85.
    for (const Tier t : {Tier{1.0f, 0.3f, 1.1f}, Tier{0.8f, 0.85f, 0.95f}, Tier{0.58f, 1.35f, 0.8f}}) {
        Lathe(m, green, Frame::Along({0, roof + t.base, treeZ}, {0, 1, 0}, {0, 0, 1}), {{0, 0}, {t.radius, 0}, {0, t.height}}, 10);
        for (int i = 0; i < 5; ++i) {
            // bead counts on across tiers and odd ones turn by half a step. The first tier gets 0,
            // 108, 144, 252 and 288 degrees, the second starts at 36, so baubles don't line up
            // vertically.
            const float a = 2 * Engine::Mathf::PI * (static_cast<float>(i) + 0.5f * static_cast<float>(bead % 2)) / 5;
            // A cone has 75% of its base radius at a quarter of its height, so the bauble's centre
            // lies on the surface.
            const float r = t.radius * 0.75f;
            Bead(m, lights[bead++ % 4], {r * std::cos(a), roof + t.base + t.height * 0.25f, treeZ + r * std::sin(a)}, 0.06f);
        }
    }
    // Its lower tip, at 2.09, dips into the top tier, which ends at 2.15.
    Bead(m, star, {0, roof + 2.25f, treeZ}, 0.16f);

    // Fairy lights along the box's top edges.
    const float back = s.Rear() + 0.05f, front = CabinOf(car).rearBase - 0.17f;
    int n = 0;
    // The last pair may fall short of the front edge, which the next loop lights at exactly front.
    for (float z = back; z <= front; z += 0.55f)
        for (float side : {-1.0f, 1.0f}) Bead(m, lights[n++ % 4], {side * 1.26f, roof + 0.02f, z}, 0.06f);
    for (float x = -1.1f; x <= 1.1f; x += 0.55f)
        for (float z : {back, front}) Bead(m, lights[n++ % 4], {x, roof + 0.02f, z}, 0.06f);

    // A wreath with a red bow on the cab's front.
    std::vector<Vector2> ring;
    // Nine points for eight sides: the last repeats the first and closes the ring's round section.
    for (int i = 0; i <= 8; ++i) {
        const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / 8;
        ring.emplace_back(0.3f + 0.07f * std::cos(a), 0.07f * std::sin(a));
    }
    const float wreathY = 1.45f, wreathZ = s.Front() + 0.06f;
    Lathe(m, green, Frame::At({0, wreathY, wreathZ}), ring, 12);
    Box(m, lights[0], Frame::At({0, wreathY - 0.3f, wreathZ + 0.06f}), {0.12f, 0.06f, 0.03f}, 0.02f);
}

void MonsterSuspension(CarBuild& car) {
    const CarDesign& d = car.design;
    // Sampled at mid-length and used for the rails and all struts, so it suits an underside that
    // is level between the axles.
    const float underside = ProfileAt(d.bottom, 0);
    for (float side : {-1.0f, 1.0f})
        Box(car.body, car.materials.Trim(), Frame::At({side * 0.6f, underside - 0.1f, 0}), {0.06f, 0.08f, d.length / 2 - 0.4f}, 0.02f);
    for (float axle : d.axles) {
        // One beam from wheel centre to wheel centre.
        Tube(car.body, car.materials.Trim(), {-d.trackHalf, d.wheelRadius, axle}, {d.trackHalf, d.wheelRadius, axle}, 0.08f);
        // Four struts per axle. They splay lengthwise from 0.3 at the beam to 0.36 at the top, and
        // end 0.05 above the underside so that they run into the body.
        for (float side : {-1.0f, 1.0f})
            for (float dz : {-0.3f, 0.3f})
                Tube(car.body, car.materials.Chrome(), {side * (d.trackHalf - 0.5f), d.wheelRadius + 0.05f, axle + dz},
                     {side * 0.8f, underside + 0.05f, axle + dz * 1.2f}, 0.06f);
    }
}

void LightBar(CarBuild& car) {
    const Cabin& c = CabinOf(car);
    const float y = c.roof + 0.08f, z = c.frontRoof - 0.1f;
    Box(car.body, car.materials.Trim(), Frame::At({0, y, z}), {0.7f, 0.05f, 0.06f}, 0.015f);
    // The lenses start on the bar's front face, at z + 0.06.
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
        Lathe(car.body, car.materials.HeadLamp(), Frame::At({x, y, z + 0.06f}), {{0.05f, 0}, {0.035f, 0.01f}, {0, 0.01f}}, 8);
}

}  // namespace

// Extras run in the listed order, so the last one to route the exhaust wins. BuildCar calls this
// before it copies the meshes into nodes and builds the collider from the body mesh: what an extra
// adds to body widens the collider, while additions to bonnet, boot, glass or decorations don't.
void AddExtras(CarBuild& car) {
    for (Extra extra : car.design.extras) {
        // There is no default, so a new Extra without a case here adds nothing.
        switch (extra) {
            case Extra::PickupBed: PickupBed(car); break;
            case Extra::CargoBox: CargoBox(car); break;
            case Extra::ExhaustStack: ExhaustStack(car); break;
            case Extra::Spoiler: Spoiler(car); break;
            case Extra::RearWing: RearWing(car); break;
            case Extra::BonnetScoop: BonnetScoop(car); break;
            case Extra::RacingStripes: RacingStripes(car); break;
            case Extra::RoofRails: RoofRails(car); break;
            case Extra::RoofScoop: RoofScoop(car); break;
            case Extra::Mudflaps: Mudflaps(car); break;
            case Extra::SpotLights: SpotLights(car); break;
            case Extra::OpenFrame: OpenFrame(car); break;
            case Extra::ChristmasDecorations: ChristmasDecorations(car); break;
            case Extra::MonsterSuspension: MonsterSuspension(car); break;
            case Extra::LightBar: LightBar(car); break;
        }
    }
}

}  // namespace Meshgen
