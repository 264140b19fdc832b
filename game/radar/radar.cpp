/*
 * Keeps the radar's list of cars and the arrows that stand for them. CreateTarget either makes the
 * centre car's arrow or adds a car with its two arrows to three parallel lists; DestractedTarget
 * recolours those arrows and DestroyTarget removes them. Init must come first, since it sets the
 * parent for spawned arrows and the opacity of the wreck colour. An entry's index is its only link
 * between the lists, so they must grow and shrink together.
 */
#include "game/radar/radar.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "game/radar/ArrowLook.h"

namespace Quarlow::Projects::Ironhowl::Radar {

void radar::Awake() { Init(); }

void radar::Init() {
    // The base Awake comes first because the check below depends on which radar instance() names;
    // any other one stops there, with radarManager not set by Init.
    MatchSingleton<radar>::Awake();
    if (instance() != this) return;
    radarManager = gameObject();
    // Set once here, whereas the car colours take their alpha when an arrow is painted; a later
    // change of ArrowsTransparency does not reach wrecks.
    destructedArrow.a = ArrowsTransparency;
}

// Changes only the followed transform; the centre arrow is made by CreateTarget.
void radar::FollowTarget(Engine::Transform* t) { transformPlayer = t; }

Engine::GameObject* radar::SpawnArrow(const Engine::Vector3& position) const {
    if (!arrowTemplate) {
        Engine::Debug::LogWarning("radar: no arrow template, a car goes without its radar arrow");
        return nullptr;
    }
    Engine::Transform* parent = radarManager ? radarManager->transform() : nullptr;
    Engine::GameObject* arrow = arrowTemplate->Instantiate(position, Engine::Quaternion::identity, parent);
    if (arrow) arrow->transform()->SetLocalScale(Engine::Vector3::one * arrowsScale);
    return arrow;
}

void radar::CreateTarget(const InfoPlayer& p, Engine::Transform* t, bool IsMainPlayer) {
    if (!t) return;
    if (IsMainPlayer) {
        // A second centre car without DestroyTarget would otherwise leave the old arrow behind.
        if (MainArrow) Engine::Object::Destroy(MainArrow.Get());
        Engine::GameObject* arrow = SpawnArrow(transform()->position());
        MainArrow = arrow;
        if (arrow) {
            arrow->SetLayer(Engine::Layers::Radar);
            arrow->SetName("MainArrow");
        }
        // Paint uses the colour as given, so the alpha has to be set before it.
        mainArrowColor.a = ArrowsTransparency;
        Paint(arrow, mainArrowColor);
        Paint(radarBG.Get(), BGColor);
        transformPlayer = t;
        return;
    }
    Engine::GameObject* mark = SpawnArrow(t->position());
    Engine::GameObject* rim = SpawnArrow(t->position());
    // Asked for once and used for both arrows, since a second random draw could differ.
    const Engine::Color color = EnemyColor(p);
    Paint(mark, color);
    Paint(rim, color);
    // All three lists grow even when an arrow is null, which keeps their indexes in step.
    transformEnemies.emplace_back(t);
    target.emplace_back(mark);
    borders.emplace_back(rim);
}

Engine::Color radar::EnemyColor(const InfoPlayer& p) {
    const float alpha = ArrowsTransparency;
    if (isRandomColors) {
        const auto draw = [](int lowest) { return static_cast<float>(Engine::Random::Range(lowest, 255)) / 255.0f; };
        const float r1 = draw(0), r2 = draw(0), r3 = draw(0), r4 = draw(128), r5 = draw(0), r6 = draw(128);
        // Each choice has one channel at 1, one at 0 and one that varies, so the result is a vivid
        // colour, not a grey. The floor of 128 keeps r4 and r6 at about 0.5 or more.
        const Engine::Color choices[] = {{1, 0, r1, alpha}, {1, r2, 0, alpha}, {0, 1, r3, alpha},
                                         {0, r4, 1, alpha}, {r5, 1, 0, alpha}, {r6, 0, 1, alpha}};
        return choices[Engine::Random::Range(0, 5)];
    }
    if (enemyArrowColors.empty()) return Engine::Color::white.WithAlpha(alpha);
    // An unregistered car (listID -2) still gets a colour of the table.
    const int count = static_cast<int>(enemyArrowColors.size());
    // In C++ the remainder keeps the sign: with 5 colours, -2 gives -2, then 3 after adding 5. An
    // index of 7 wraps to 2.
    const int index = (p.listID() % count + count) % count;
    Engine::Color& entry = enemyArrowColors[static_cast<size_t>(index)];
    // Written into the table itself; the entry's red, green and blue stay as they were.
    entry.a = alpha;
    return entry;
}

void radar::RemoveEntry(size_t index) {
    const auto at = [index](auto& list) { return list.begin() + static_cast<std::ptrdiff_t>(index); };
    for (auto* arrows : {&target, &borders}) {
        // Each list is checked by itself, as one may be shorter than the others.
        if (index >= arrows->size()) continue;
        // The handle may be empty already; its slot is still erased below to keep the lists
        // parallel.
        if (auto* arrow = (*arrows)[index].Get()) Engine::Object::Destroy(arrow);
        arrows->erase(at(*arrows));
    }
    if (index < transformEnemies.size()) transformEnemies.erase(at(transformEnemies));
}

void radar::DestroyTarget(Engine::Transform* t) {
    if (!t) return;
    // Goes backwards because RemoveEntry shifts later entries down. With matches at 1 and 2,
    // removing 2 first leaves 1 in place; repeated entries for a car all go.
    for (size_t i = transformEnemies.size(); i-- > 0;)
        if (transformEnemies[i].Get() == t) RemoveEntry(i);
    if (transformPlayer.Get() == t) {
        transformPlayer = nullptr;
        if (MainArrow) Engine::Object::Destroy(MainArrow.Get());
        MainArrow = nullptr;
    }
}

void radar::DestractedTarget(Engine::Transform* t) {
    // The centre car is left out, so its arrow keeps its colour.
    if (!t || transformPlayer.Get() == t) return;
    for (size_t i = 0; i < transformEnemies.size(); ++i) {
        if (transformEnemies[i].Get() != t) continue;
        // The entry stays in the lists after this; only DestroyTarget takes it out by car.
        if (i < target.size()) Paint(target[i].Get(), destructedArrow);
        if (i < borders.size()) Paint(borders[i].Get(), destructedArrow);
    }
}

}  // namespace Quarlow::Projects::Ironhowl::Radar
