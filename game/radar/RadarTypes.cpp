/*
 * Describes the radar and the two scene arrow markers to the engine's registry, pairing text names
 * with members so that content can set them. It only describes the types; the arrows themselves
 * are spawned later by the radar.
 */
#include "game/radar/RadarTypes.h"

#include "engine/assets/Registry.h"
#include "game/radar/EnemyArrowsFollow.h"
#include "game/radar/MainArrowFollow.h"
#include "game/radar/radar.h"

namespace Quarlow::Projects::Ironhowl::Radar {

// transformEnemies, target and borders are matched by index, and CreateTarget appends to the end
// of all three. Content that fills one must fill the others to the same length, or later cars are
// paired with the wrong arrows.
void RegisterTypes() {
    using Engine::Registry;
    // MainArrow and radarManager are made at run time, not read from the scene.
    Registry::Component<radar>()
        .Field("transformEnemies", &radar::transformEnemies)
        .Field("transformPlayer", &radar::transformPlayer)
        .Field("target", &radar::target)
        .Field("borders", &radar::borders)
        .Field("arrowTemplate", &radar::arrowTemplate)
        .Field("arrowTexture", &radar::arrowTexture)
        .Field("changeArrowAxis", &radar::changeArrowAxis)
        .Field("mainArrowColor", &radar::mainArrowColor)
        .Field("isRandomColors", &radar::isRandomColors)
        .Field("enemyArrowColors", &radar::enemyArrowColors)
        .Field("destructedArrow", &radar::destructedArrow)
        .Field("BGColor", &radar::BGColor)
        .Field("ArrowsTransparency", &radar::ArrowsTransparency)
        .Field("RadarTransparency", &radar::RadarTransparency)
        .Field("radarDistance", &radar::radarDistance)
        .Field("backgroundScale", &radar::backgroundScale)
        .Field("arrowsScale", &radar::arrowsScale)
        .Field("helpTransform", &radar::helpTransform)
        .Field("posX", &radar::posX)
        .Field("posY", &radar::posY)
        .Field("radarScale", &radar::radarScale)
        .Field("radarCam", &radar::radarCam)
        .Field("radarBG", &radar::radarBG);
    // The height, angles, texture and OneUpdate are left out because LateUpdate works them out as
    // it runs.
    Registry::Component<MainArrowFollow>()
        .Field("Target", &MainArrowFollow::Target)
        .Field("cam", &MainArrowFollow::cam)
        .Field("aim", &MainArrowFollow::aim);
    // LateUpdate reads rotX and rotZ but does not write them, so they stay at 0 unless other code
    // sets them.
    Registry::Component<EnemyArrowsFollow>().Field("Target", &EnemyArrowsFollow::Target);
}

}  // namespace Quarlow::Projects::Ironhowl::Radar
