/*
 * Supplies the combat part of a car's template in two steps. The constructor adds two empty marker
 * objects to the car; later ControllerFields names them by id and Decorate writes their UI
 * components when the tree is written. Construct it before the tree is written, and keep the car
 * alive as long as it is used.
 */
#include "tools/templates/CarCombat.h"

#include "engine/render/MeshFilter.h"
#include "tools/templates/ObjectJson.h"

namespace Templates {

namespace {

using Engine::GameObject;

// A full-strength contact (20 m/s head-on) dents the panels by up to 12 cm within 0.6 m of it.
const nlohmann::json kCombatTuning = {
    {"CrashMode", true},      {"CarHealth", true},           {"ExtraHealth", 200},  {"destructionMoney", 300},
    {"SMDamage", 150},        {"maxMoveDelta", 0.12},        {"maxCollisionStrength", 20}, {"YforceDamp", 0.1},
    {"demolutionRange", 0.6}, {"impactDirManipulator", 0.3}, {"fontStyle", "Bold"}, {"fontSize", 26},
    {"textAnchor", "MiddleCenter"},
};
// Wheels, glass and lamps keep their shape.
const char* const kDentedParts[] = {"Body", "Door_FL", "Door_FR", "Door_RL", "Door_RR", "Bonnet", "Boot"};

GameObject* AddMarker(const char* name, GameObject& root) {
    GameObject* marker = GameObject::Create(name);
    marker->transform()->SetParent(root.transform(), false);
    return marker;
}

}  // namespace

// The arrow is added before the label because members are initialised in the order they are
// declared.
CarCombat::CarCombat(GameObject& root) : root_(root), arrow_(AddMarker("TargetArrow", root)), label_(AddMarker("NameLabel", root)) {}

nlohmann::json CarCombat::ControllerFields() const {
    nlohmann::json fields = kCombatTuning;
    nlohmann::json dented = nlohmann::json::array();
    // A panel the model lacks, or one without a mesh, is left out of the list, so a two-door car
    // is no error.
    for (const char* name : kDentedParts)
        if (const GameObject* part = FindByName(root_, name); part && part->GetComponent<Engine::MeshFilter>())
            dented.push_back(IdOf(*part, root_));
    fields["optionalMeshList"] = dented;
    fields["UIobjs"] = {IdOf(*arrow_, root_), IdOf(*label_, root_)};
    return fields;
}

bool CarCombat::Decorate(const GameObject& object, nlohmann::json& document) const {
    const bool arrow = &object == arrow_;
    // Compared by address, so a model node that happens to share a marker's name is not taken for
    // it.
    if (!arrow && &object != label_) return false;
    nlohmann::json text = {{"alignment", "MiddleCenter"}, {"horizontalOverflow", "Overflow"}, {"verticalOverflow", "Overflow"},
                           {"raycastTarget", false}};
    if (arrow)
        text.update({{"text", "\xE2\x96\xBC"}, {"fontSize", 56}, {"color", {0.0, 1.0, 0.0, 0.6}}});
    else
        text.update({{"color", {0.0, 1.0, 0.0, 0.5}}});
    // Replaces the whole component list instead of adding to it.
    document["components"] = {Component("RectTransform", {{"sizeDelta", arrow ? nlohmann::json{64, 64} : nlohmann::json{320, 40}}}),
                              Component("Text", text)};
    return true;
}

}  // namespace Templates
