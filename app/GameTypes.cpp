/*
 * Fills the type registry by calling each module's registration in turn, the engine's modules
 * before the game's. PrepareGame calls it once, ahead of the resource root and the boot. A new
 * module with types of its own needs a line here too, or its types stay unknown when content that
 * names them is read.
 */
#include "app/GameTypes.h"

#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsSettings.h"
#include "game/boot/Boot.h"
#include "game/cameras/CameraTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/content/ASSETBUNDLES.h"
#include "game/content/ContentTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/hud/HudTypes.h"
#include "game/match/MatchTypes.h"
#include "game/radar/RadarTypes.h"
#include "game/vehicle/VehicleTypes.h"

namespace Quarlow::Projects::Ironhowl::App {

void RegisterGameTypes() {
    Engine::RenderTypes::Register();
    Engine::PhysicsTypes::Register();
    Engine::UiTypes::Register();
    Engine::RegisterAudioTypes();
    Config::RegisterTypes();
    Ads::RegisterTypes();
    Content::RegisterTypes();
    Utils::ASSETBUNDLES::RegisterType();
    Effects::RegisterTypes();
    Vehicle::RegisterTypes();
    Match::RegisterTypes();
    Hud::RegisterTypes();
    Cameras::RegisterTypes();
    Radar::RegisterTypes();
    Boot::RegisterTypes();
}

}  // namespace Quarlow::Projects::Ironhowl::App
