// One style per arena theme.
#include "tools/meshgen/ArenaStyle.h"

namespace Meshgen {

using Engine::Color;

// Each case overrides the defaults of ArenaStyle, and what it leaves out keeps them: white-grey
// lines, full sun, no water, lamps, bays or snow. A new theme therefore needs at least an outline,
// terrain, colours, props and breakables of its own.
ArenaStyle StyleFor(Theme theme) {
    ArenaStyle s;
    switch (theme) {
        case Theme::DustBowl:
            // A round arena of 46 m radius. The half-extents keep their default, which Outline's
            // methods ignore while `round` is set.
            s.outline = {true, 46};
            s.terrain = {2.5f, 46, 0.35f, 16, 101};
            s.ground = Color(0.76f, 0.62f, 0.4f);
            s.walls = WallKind::Blocks;
            s.props = {Prop::HayBale, Prop::Barrel, Prop::Wreck, Prop::Crate, Prop::TyreStack};
            s.breakables = {BreakableKind::WoodFence, BreakableKind::CrateStack};
            s.ramp = Color(0.55f, 0.4f, 0.22f);
            s.sky = Color(0.62f, 0.75f, 0.9f), s.ambient = Color(0.55f, 0.5f, 0.45f), s.sun = Color(1.0f, 0.92f, 0.8f);
            // Every theme has a different seed, so no two start from the same random sequence.
            s.seed = 11;
            break;
        case Theme::Junkyard:
            // A rectangle of 96 by 84 m. The radius can be 0 because a rectangle is measured by
            // its half-extents alone.
            s.outline = {false, 0, {48, 42}};
            s.terrain = {0.4f, 46, 0.3f, 12, 202};
            s.ground = Color(0.42f, 0.36f, 0.28f);
            s.walls = WallKind::Scrap;
            // An entry listed twice is twice as likely to be drawn: wrecks make up two of the five
            // here.
            s.props = {Prop::Wreck, Prop::Wreck, Prop::TyreStack, Prop::Container, Prop::Barrel};
            s.breakables = {BreakableKind::CrateStack, BreakableKind::BarrelPyramid};
            s.ramp = Color(0.4f, 0.3f, 0.22f);
            s.sky = Color(0.6f, 0.66f, 0.72f), s.ambient = Color(0.45f, 0.45f, 0.45f), s.sun = Color(0.95f, 0.9f, 0.85f);
            s.sunIntensity = 0.9f;
            s.seed = 22;
            break;
        case Theme::ParkingLot:
            s.outline = {false, 0, {52, 40}};
            s.terrain = {0.15f, 46, 0.03f, 20, 303};
            s.ground = Color(0.2f, 0.2f, 0.22f);
            s.walls = WallKind::Jersey;
            // Cones fill two of the four places, so about half the obstacles are low ones.
            s.props = {Prop::Wreck, Prop::Cones, Prop::Planter, Prop::Cones};
            s.breakables = {BreakableKind::BrickWall, BreakableKind::PalletStack};
            s.ramp = Color(0.3f, 0.48f, 0.22f);  // grassed islands
            // Of all the themes, this one alone has painted bays.
            s.bays = true, s.lamps = true;
            s.sky = Color(0.55f, 0.72f, 0.95f), s.ambient = Color(0.5f, 0.52f, 0.55f), s.sun = Color(1.0f, 0.96f, 0.9f);
            s.seed = 33;
            break;
        case Theme::Harbour:
            s.outline = {false, 0, {50, 44}};
            s.terrain = {0.1f, 46, 0.05f, 20, 404};
            s.ground = Color(0.55f, 0.55f, 0.53f);
            s.walls = WallKind::Containers;
            // Takes effect on the +z side only. It needs a rectangular outline, since WallSlots
            // marks no slot of a round arena as north.
            s.northWall = WallKind::Jersey;
            s.props = {Prop::Container, Prop::Crate, Prop::Barrel, Prop::Bollard};
            s.breakables = {BreakableKind::PalletStack, BreakableKind::BarrelPyramid};
            s.ramp = Color(0.35f, 0.38f, 0.42f);
            // Goes with the low north wall above: containers on that side would hide the sea.
            s.water = true;
            s.sky = Color(0.62f, 0.76f, 0.9f), s.ambient = Color(0.5f, 0.55f, 0.6f), s.sun = Color(1.0f, 0.97f, 0.92f);
            s.seed = 44;
            break;
        case Theme::Quarry:
            s.outline = {true, 48};
            s.terrain = {4.0f, 48, 0.4f, 14, 505};  // rough, but no creases a low nose digs into
            s.ground = Color(0.5f, 0.45f, 0.4f);
            s.walls = WallKind::Rocks;
            // Boulders take two of the five places, in keeping with the rock wall.
            s.props = {Prop::Boulder, Prop::Boulder, Prop::GravelPile, Prop::Wreck, Prop::Crate};
            s.breakables = {BreakableKind::RockPile, BreakableKind::CrateStack};
            s.ramp = Color(0.66f, 0.52f, 0.32f);  // heaped gravel
            s.lines = Color(0.95f, 0.75f, 0.1f);
            s.sky = Color(0.72f, 0.74f, 0.76f), s.ambient = Color(0.5f, 0.48f, 0.45f), s.sun = Color(1.0f, 0.94f, 0.86f);
            s.seed = 55;
            break;
        case Theme::SnowField:
            // The game shows this arena under a night sky: moonlight, lamp posts, a dark sky hint.
            s.outline = {true, 46};
            s.terrain = {1.2f, 46, 0.5f, 20, 606};
            s.ground = Color(0.9f, 0.92f, 0.96f);
            s.walls = WallKind::SnowBanks;
            // Pines and hay bales are the props that carry snow when PropContext is snowy; crates
            // and barrels look the same as in other themes.
            s.props = {Prop::PineTree, Prop::PineTree, Prop::HayBale, Prop::Crate, Prop::Barrel};
            s.breakables = {BreakableKind::Snowman, BreakableKind::IceWall};
            s.ramp = Color(0.7f, 0.82f, 0.92f);
            s.lines = Color(0.75f, 0.12f, 0.1f);  // red paint shows on snow
            s.snowy = true, s.lamps = true;
            s.sky = Color(0.04f, 0.06f, 0.15f), s.ambient = Color(0.16f, 0.18f, 0.3f), s.sun = Color(0.55f, 0.62f, 0.9f);
            // About a third of the default intensity, to pass for moonlight together with the
            // bluish sun colour.
            s.sunIntensity = 0.35f;
            // Both horizontal parts have the opposite sign to the default, so shadows fall the
            // other way from those in the other themes.
            s.sunDirection = {-0.5f, -1, -0.3f};
            s.seed = 66;
            break;
    }
    // A value that matches no case comes back as the plain defaults, with no props or breakables
    // to choose from.
    return s;
}

}  // namespace Meshgen
