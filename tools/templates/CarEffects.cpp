/*
 * Gives a car its sounds and its smoke, fire and explosion objects. ReadEffectSources loads the
 * effect documents, the constructor places empty objects in the car's tree, and ControllerFields
 * and EffectsComponent refer to them by id. When the tree is written, Decorate fills each placed
 * object from its source document. The car and the sources are held by reference, so both must
 * outlive the CarEffects object.
 */
#include "tools/templates/CarEffects.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/render/MeshFilter.h"
#include "tools/templates/ObjectJson.h"

namespace Templates {

namespace {

// Numbers start at 1 and the zero is fixed text, so count may be at most 9. Clips("gear", 2) gives
// gear_01.wav and gear_02.wav, the names the synth writes; the counts here have to agree with its
// catalog.
nlohmann::json Clips(const char* stem, int count) {
    nlohmann::json clips = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) clips.push_back(std::string("assets/sounds/") + stem + "_0" + std::to_string(i) + ".wav");
    return clips;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions turned off, a syntax error comes back as a discarded value, so the check
    // below can name the file for both kinds of bad content.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
    return document;
}

// The top of a part's rendered box, in the car's space (the car stands at the origin, unturned).
Engine::Vector3 TopOf(const Engine::GameObject& part) {
    // The part must have a MeshFilter with a mesh. With a centre at y 0.1 and a half height of
    // 0.05, the point taken is at y 0.15 in the part's space.
    const Engine::Bounds box = part.GetComponent<Engine::MeshFilter>()->sharedMesh()->bounds();
    return part.transform()->TransformPoint(box.center + Engine::Vector3(0, box.extents.y, 0));
}

}  // namespace

EffectSources ReadEffectSources(const std::filesystem::path& dir) {
    // Filled by position: the order has to match the members of EffectSources.
    return {ReadJson(dir / "TyreSmoke.json"), ReadJson(dir / "Exhaust.json"), ReadJson(dir / "DamageSmoke.json"),
            ReadJson(dir / "Fire.json"), ReadJson(dir / "Explosion.json")};
}

CarEffects::CarEffects(Engine::GameObject& root, const Engine::GameObject& hull, const EffectSources& sources)
    : root_(root), sources_(sources) {
    if (Engine::GameObject* marker = FindByName(root, "Exhaust")) exhaust_ = Add("ExhaustGas", *marker->transform(), Engine::Vector3::zero);

    // Without a bonnet the flames sit on top of the hull, a fifth of its length behind the front:
    // a body 4 m long that ends at z 2.0 gives z 1.2.
    const Engine::Bounds body = hull.GetComponent<Engine::MeshFilter>()->sharedMesh()->bounds();
    const Engine::GameObject* bonnet = FindByName(root, "Bonnet");
    const Engine::Vector3 engineBay = bonnet && bonnet->GetComponent<Engine::MeshFilter>()
                                          ? TopOf(*bonnet)
                                          : Engine::Vector3(body.center.x, body.max().y, body.max().z - body.size().z * 0.2f);
    // The smoke rises from a little above the flames, so it does not hide them.
    smoke_ = Add("DamageSmoke", *root.transform(), engineBay + Engine::Vector3(0, 0.5f, 0));
    fire_ = Add("Fire", *root.transform(), engineBay);
    explosion_ = Add("Explosion", *root.transform(), body.center);
    effectsRoot_ = Add("Effects", *root.transform(), body.center);
}

Engine::GameObject* CarEffects::Add(const char* name, Engine::Transform& parent, const Engine::Vector3& localPosition) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // The new object keeps no world position; localPosition is read in the parent's space.
    object->transform()->SetParent(&parent, false);
    object->transform()->SetLocalPosition(localPosition);
    return object;
}

nlohmann::json CarEffects::ControllerFields() const {
    // Stays an empty list when the model has no exhaust marker.
    nlohmann::json exhaust = nlohmann::json::array();
    if (exhaust_) exhaust.push_back(IdOf(*exhaust_, root_));
    return {
        {"engineClip", "assets/sounds/engine_loop.wav"},
        {"skidClip", "assets/sounds/squeal_loop.wav"},
        {"engineStartClip", "assets/sounds/engine_start.wav"},
        {"crashClips", Clips("crash", 3)},
        {"gearShiftingClips", Clips("gear", 2)},
        {"isSmoke", true},
        {"wheelSlipTemplate", kTyreSmokeAsset},
        {"exhaustGas", exhaust},
        {"isSmokes", true},
        {"isFires", true},
        {"isExploding", true},
        {"isBoom", true},
        {"smokes", {IdOf(*smoke_, root_)}},
        {"fires", {IdOf(*fire_, root_)}},
        {"explosions", {IdOf(*explosion_, root_)}},
    };
}

nlohmann::json CarEffects::EffectsComponent() const {
    return Component("EFFECTS", {{"rootEffects", IdOf(*effectsRoot_, root_)},
                                 {"detonationName", "Detonation"},
                                 {"audioDetonation", Clips("boom", 3)}});
}

nlohmann::json CarEffects::WheelSkidmarks(const char* controllerId) {
    return Component("VeltraWheelSkidmarks", {{"vehicle", controllerId}});
}

bool CarEffects::Decorate(const Engine::GameObject& object, nlohmann::json& document) const {
    // Reporting true with the document untouched tells the caller that the object is dealt with.
    if (&object == effectsRoot_) return true;  // an empty anchor
    // A null exhaust_ equals no object's address, so a car without an exhaust needs no special
    // case.
    const nlohmann::json* source = &object == exhaust_     ? &sources_.exhaust
                                   : &object == smoke_     ? &sources_.damageSmoke
                                   : &object == fire_      ? &sources_.fire
                                   : &object == explosion_ ? &sources_.explosion
                                                           : nullptr;
    if (!source) return false;
    // Only the components and children are taken over; the object keeps the name and place it has
    // in the car.
    document["components"] = source->value("components", nlohmann::json::array());
    if (source->contains("children")) document["children"] = source->at("children");
    return true;
}

}  // namespace Templates
