#pragma once
// The HUD's heading-up radar: a second camera that sees only the "Radar" layer, where every car
// is an arrow pointing the way the car faces. The centre car's arrow sits in the middle; other
// cars within radarDistance show at their true place, cars beyond it as a rim arrow in their
// direction; wrecks turn grey. All arrows are children of the radar's own object.
//
// Cars are held by weak handles: an entry whose car was destroyed without DestroyTarget is
// dropped with its arrows on the next frame.
#include <memory>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/render/RenderAssets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/match/MatchSingleton.h"
#include "game/match/PlayerInfo.h"

namespace Quarlow::Projects::Ironhowl::Radar {

class radar final : public Match::MatchSingleton<radar> {
public:
    IRONHOWL_COMPONENT(radar)

    std::vector<Engine::Ref<Engine::Transform>> transformEnemies;
    Engine::Ref<Engine::Transform> transformPlayer;
    std::vector<Engine::Ref<Engine::GameObject>> target;   // radar arrows, parallel to transformEnemies
    std::vector<Engine::Ref<Engine::GameObject>> borders;  // rim arrows, parallel to transformEnemies
    std::shared_ptr<Engine::TemplateAsset> arrowTemplate;
    std::shared_ptr<Engine::TextureAsset> arrowTexture;
    float changeArrowAxis = 0.0f;  // degrees, to match the arrow model's orientation
    Engine::Color mainArrowColor = Engine::Color::white;
    bool isRandomColors = false;
    std::vector<Engine::Color> enemyArrowColors;  // indexed by the enemy's listID
    Engine::Color destructedArrow = Engine::Color::grey;
    Engine::Color BGColor = Engine::Color::black;
    float ArrowsTransparency = 1.0f;
    float RadarTransparency = 1.0f;
    float radarDistance = 45.0f;  // metres
    float backgroundScale = 1.0f;
    float arrowsScale = 1.0f;
    Engine::Ref<Engine::GameObject> MainArrow;
    Engine::Ref<Engine::Transform> helpTransform;
    float posX = 0.0f, posY = 0.0f;  // lower-left corner of the view, screen fractions
    float radarScale = 0.3f;         // view height, fraction of the screen height
    Engine::Ref<Engine::GameObject> radarCam;
    Engine::Ref<Engine::GameObject> radarBG;
    Engine::Ref<Engine::GameObject> radarManager;

    void CreateTarget(const InfoPlayer& p, Engine::Transform* t, bool IsMainPlayer);
    void DestroyTarget(Engine::Transform* t);
    void DestractedTarget(Engine::Transform* t);
    void FollowTarget(Engine::Transform* t);
    void Init();

    void Awake() override;
    void Update() override;

private:
    Engine::GameObject* SpawnArrow(const Engine::Vector3& position) const;
    Engine::Color EnemyColor(const InfoPlayer& p);
    void RemoveEntry(size_t index);
    void DropLostCars();
    void PlaceView();
    // centreYaw: the centre car's heading this frame.
    void PlaceArrows(float centreYaw);
    void ShowRimArrows();
};

}  // namespace Quarlow::Projects::Ironhowl::Radar
