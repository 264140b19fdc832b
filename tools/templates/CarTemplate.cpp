/*
 * Builds a car's template by assembling the car as live engine objects and then writing that tree
 * as JSON. CarTemplate instantiates the model, lets the controller create its wheel colliders, and
 * adds the marker, camera and effect objects. It gathers the controller's fields into one
 * document, and a callback given to WriteTree picks the components for each object. Every added
 * object has to be in place before WriteTree runs, and ids and positions are read while the tree
 * still exists. A required node that is missing ends in an exception naming the car.
 */
#include "tools/templates/CarTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/vehicle/VeltraCarControllerV2.h"
#include "game/vehicle/WheelColliderRules.h"
#include "tools/templates/CarCombat.h"
#include "tools/templates/CarEffects.h"
#include "tools/templates/ObjectJson.h"
#include "tools/templates/SteeringWheelPicture.h"

namespace Templates {

namespace {

using Engine::GameObject;
using Quarlow::Projects::Ironhowl::Vehicle::VeltraCarControllerV2;
namespace Rules = Quarlow::Projects::Ironhowl::Vehicle::WheelColliderRules;

// Same order as the slots array in CarTemplate, which pairs the two by index.
const char* const kWheels[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
// Optional second rear axle; a model without these nodes is accepted.
const char* const kExtraWheels[] = {"Wheel_RL2", "Wheel_RR2"};

// Hinged parts: mass, and the hinge axis in the part's own space (origins sit on the hinge).
struct HingedPart {
    float mass;
    Engine::Vector3 axis;
};
// Keyed by node name. Doors swing about the upright axis, bonnet and boot about the crosswise one.
// A node listed here needs a mesh, because its collision box is taken from it.
const std::map<std::string, HingedPart> kHingedParts = {
    {"Door_FL", {25.0f, Engine::Vector3::up}}, {"Door_FR", {25.0f, Engine::Vector3::up}},
    {"Door_RL", {22.0f, Engine::Vector3::up}}, {"Door_RR", {22.0f, Engine::Vector3::up}},
    {"Bonnet", {15.0f, Engine::Vector3::right}}, {"Boot", {15.0f, Engine::Vector3::right}},
};

// The values double as indices into the lamps array in CarTemplate, so a new kind needs a larger
// array there. Slot 0, None, stays empty.
enum class Lamp { None, Head, Brake, Reverse };
// Goes by prefix, so any number of lamps of a kind may follow, such as "BrakeLight_L" and
// "BrakeLight_R".
Lamp LampOf(const std::string& name) {
    if (name.rfind("HeadLight_", 0) == 0) return Lamp::Head;
    if (name.rfind("BrakeLight_", 0) == 0) return Lamp::Brake;
    if (name.rfind("ReverseLight_", 0) == 0) return Lamp::Reverse;
    return Lamp::None;
}

nlohmann::json LampLight(Lamp lamp) {
    switch (lamp) {
        case Lamp::Head:
            // Head lights start off; the controller switches them with the L key.
            return Component("Light", {{"type", "Spot"}, {"color", {1.0, 0.95, 0.8, 1.0}}, {"intensity", 1.5}, {"range", 30.0}, {"spotAngle", 70.0}},
                             false);
        case Lamp::Brake:
            // Unlike the head lights, brake and reverse lights are enabled from the start but have
            // intensity 0, so they shed no light until it is raised.
            return Component("Light", {{"type", "Point"}, {"color", {1.0, 0.05, 0.02, 1.0}}, {"intensity", 0.0}, {"range", 3.0}});
        case Lamp::Reverse:
            return Component("Light", {{"type", "Point"}, {"color", {1.0, 1.0, 1.0, 1.0}}, {"intensity", 0.0}, {"range", 4.0}});
        case Lamp::None: break;
    }
    // A JSON null, which is no component; the caller tests for None before adding the result.
    return nullptr;
}

// One {"keys": [...]} object per curve, with curves and keys in the tuning's order.
nlohmann::json Curves(const CarTuning& t) {
    nlohmann::json curves = nlohmann::json::array();
    for (const auto& curve : t.engineTorqueCurve) {
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& key : curve.keys) keys.push_back({{"time", key.time}, {"value", key.value}});
        curves.push_back({{"keys", keys}});
    }
    return curves;
}

nlohmann::json Friction(const Engine::WheelFrictionCurve& c) {
    return {{"extremumSlip", c.extremumSlip}, {"extremumValue", c.extremumValue}, {"asymptoteSlip", c.asymptoteSlip},
            {"asymptoteValue", c.asymptoteValue}, {"stiffness", c.stiffness}};
}

// The built wheel colliders with the tuning's suspension on top of the rules.
nlohmann::json WheelColliderJson(const Engine::WheelCollider& w, const Suspension& s) {
    // Only the distance, spring and damper come from the tuning. The spring's targetPosition and
    // all the rest are read from the built collider, so changes to the rules reach the template
    // without an edit here.
    return Component("WheelCollider", {{"center", ToJson(w.center)},
                                       {"radius", w.radius},
                                       {"mass", w.mass},
                                       {"wheelDampingRate", w.wheelDampingRate},
                                       {"suspensionDistance", s.distance},
                                       {"forceAppPointDistance", w.forceAppPointDistance},
                                       {"suspensionSpring", {{"spring", s.spring}, {"damper", s.damper},
                                                             {"targetPosition", w.suspensionSpring.targetPosition}}},
                                       {"forwardFriction", Friction(w.forwardFriction)},
                                       {"sidewaysFriction", Friction(w.sidewaysFriction)}});
}

// The camera's views from the car: the cockpit at the model's "Cockpit" node (the driver's eye),
// the wheel view on the left flank behind the front wheel, looking ahead and down past it.
const char* const kCockpitNode = "Cockpit";
const char* const kWheelCameraNode = "WheelCamera";

GameObject* AddWheelCamera(GameObject& root, const Engine::Transform& frontLeft) {
    GameObject* view = GameObject::Create(kWheelCameraNode);
    view->transform()->SetParent(root.transform(), false);
    const Engine::Vector3 front = frontLeft.localPosition();
    // The wheel's local position is used as a point in the car's space, so the wheel's parent must
    // share the root's frame. A wheel at (-0.8, 0.35, 1.4) puts the camera at (-1.35, 0.8, 0.5).
    view->transform()->SetLocalPosition({front.x - 0.55f, front.y + 0.45f, front.z - 0.9f});
    view->transform()->SetLocalRotation(Engine::Quaternion::Euler(10.0f, 6.0f, 0.0f));
    return view;
}

// The id of the controller component, which each wheel's tyre marks name.
const char* const kControllerId = "controller";

// The hull's collision box, in the hull's own space: the body's bounds, but not reaching below
// where the tyres bottom out. The low skirts of a sports car would otherwise skim the ground on
// every step, which is contact work for nothing, and the box only meets the ground once the
// suspension has no travel left.
Engine::Bounds HullBox(const GameObject& hull, const GameObject& root, const std::vector<Engine::WheelCollider*>& wheels) {
    constexpr float kAboveBottomedOutTyre = 0.02f;
    Engine::Bounds box = hull.GetComponent<Engine::MeshFilter>()->sharedMesh()->bounds();
    // The lowest tyre decides. Infinity stands for "no wheel seen", in which case the box is
    // returned uncut.
    float bottomOut = std::numeric_limits<float>::infinity();
    for (const Engine::WheelCollider* wheel : wheels)
        bottomOut = std::min(bottomOut, root.transform()->InverseTransformPoint(wheel->transform()->position()).y - wheel->radius);
    if (!std::isfinite(bottomOut)) return box;
    // A wheel at y 0.45 with radius 0.35 bottoms out at 0.10, so the floor is 0.12 and a body from
    // 0.05 to 1.30 is cut to 0.12 to 1.30.
    const Engine::Vector3 floorInRoot(0.0f, bottomOut + kAboveBottomedOutTyre, 0.0f);
    // Goes from the car's space through the world into the hull's, since the box is in hull space.
    // Only the height is kept, which is exact as long as the hull is not tilted against the car.
    const float floor = hull.transform()->InverseTransformPoint(root.transform()->TransformPoint(floorInRoot)).y;
    const Engine::Vector3 lo = box.min(), hi = box.max();
    // The bottom is only ever raised. A body already above the floor keeps its box, and a floor at
    // or above the roof is ignored because it would turn the box inside out.
    if (lo.y < floor && floor < hi.y) box.SetMinMax({lo.x, floor, lo.z}, hi);
    return box;
}

// For nodes a car cannot do without; optional ones go through FindByName and a null check instead.
GameObject* Require(const GameObject& root, const std::string& name, const std::string& car) {
    GameObject* found = FindByName(root, name);
    if (!found) throw std::runtime_error("car '" + car + "': the model has no node '" + name + "'");
    return found;
}

}  // namespace

nlohmann::json CarTemplate(const Engine::Model& model, const std::string& modelPath, const CatalogEntry& entry,
                           const CarTuning& tuning, const EffectSources& effects) {
    GameObject* root = model.Instantiate();
    if (!root) throw std::runtime_error("no runtime to build the car in");
    root->SetName(entry.name);
    // Standing at the origin unturned makes world space and car space the same, which the effect
    // placement relies on.
    root->transform()->SetPositionAndRotation(Engine::Vector3::zero, Engine::Quaternion::identity);

    auto* car = root->AddComponent<VeltraCarControllerV2>();
    Engine::Ref<Engine::Transform>* slots[] = {&car->FrontLeftWheelTransform, &car->FrontRightWheelTransform,
                                               &car->RearLeftWheelTransform, &car->RearRightWheelTransform};
    // The slots are filled before CreateWheelColliders runs; the colliders it makes are read back
    // below through the controller's own fields.
    for (int i = 0; i < 4; ++i) slots[i]->Reset(Require(*root, kWheels[i], entry.name)->transform());
    GameObject* hull = Require(*root, "Collider", entry.name);
    GameObject* centre = Require(*root, "CenterOfMass", entry.name);
    car->CreateWheelColliders();
    // The group can be looked up only now, after the controller has made its wheel colliders.
    GameObject* group = FindByName(*root, Rules::kGroupName);
    std::vector<GameObject*> extraModels, extraColliders;
    // A match that lies inside the collider group is not a wheel model and is skipped. Model and
    // collider are pushed together, so entry i of one list belongs to entry i of the other.
    for (const char* name : kExtraWheels)
        if (GameObject* model = FindByName(*root, name); model && model != FindByName(*group, name)) {
            extraModels.push_back(model);
            extraColliders.push_back(Rules::Build(*model->transform(), *group->transform(), *root->transform())->gameObject());
        }
    // The tuning's value is an offset from the model's marker, not a position: a marker at y 0.5
    // with an offset of -0.1 ends at 0.4. It has to be applied before centreOfMass is read below.
    centre->transform()->SetLocalPosition(centre->transform()->localPosition() + tuning.centerOfMass);

    auto id = [root](const GameObject* object) { return IdOf(*object, *root); };
    auto ids = [&id](const std::vector<GameObject*>& objects) {
        // Starts as an array, so a car with no lamps or extra wheels gets [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const GameObject* o : objects) list.push_back(id(o));
        return list;
    };
    std::vector<GameObject*> lamps[4];
    // Held in a std::function so that the lambda can call itself. Parents come before their
    // children, which fixes the order of the lamps in the lists.
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        if (Lamp lamp = LampOf(o->name()); lamp != Lamp::None) lamps[static_cast<int>(lamp)].push_back(o);
        for (Engine::Transform* child : o->transform()->children()) collect(child->gameObject());
    };
    collect(root);
    // Adds its markers to the tree here, and the wheel camera and the effects follow in the same
    // way; added after WriteTree they would be missing from the template.
    const CarCombat combat(*root);
    const GameObject* wheelCamera = AddWheelCamera(*root, *car->FrontLeftWheelTransform);

    // Taken relative to the root, wherever the marker hangs in the tree, because the root carries
    // the Rigidbody.
    const Engine::Vector3 centreOfMass = root->transform()->InverseTransformPoint(centre->transform()->position());
    nlohmann::json controller = {
        {"rigid", "root"},
        {"FrontLeftWheelCollider", id(car->FrontLeftWheelCollider->gameObject())},
        {"FrontRightWheelCollider", id(car->FrontRightWheelCollider->gameObject())},
        {"RearLeftWheelCollider", id(car->RearLeftWheelCollider->gameObject())},
        {"RearRightWheelCollider", id(car->RearRightWheelCollider->gameObject())},
        {"ExtraRearWheelsCollider", ids(extraColliders)},
        {"_wheelTypeChoise", tuning.drivetrain},
        {"engineTorqueCurve", Curves(tuning)},
        {"gearSpeed", tuning.gearSpeed},
        {"engineTorque", tuning.engineTorque},
        {"steerAngle", tuning.steerAngle},
        {"highspeedsteerAngle", tuning.highspeedsteerAngle},
        {"antiRoll", tuning.antiRoll},
        {"brake", tuning.brake},
        {"maxspeed", tuning.maxspeed},
        {"totalGears", tuning.totalGears},
        {"CamSetD", tuning.CamSetD},
        {"CamSetH", tuning.CamSetH},
        {"CamSetA", tuning.CamSetA},
        {"carManager", "root"},
        {"FrontLeftWheelTransform", id(car->FrontLeftWheelTransform->gameObject())},
        {"FrontRightWheelTransform", id(car->FrontRightWheelTransform->gameObject())},
        {"RearLeftWheelTransform", id(car->RearLeftWheelTransform->gameObject())},
        {"RearRightWheelTransform", id(car->RearRightWheelTransform->gameObject())},
        {"ExtraRearWheelsTransform", ids(extraModels)},
        {"COM", id(centre)},
        {"dashBoard", true},
        {"headLights", ids(lamps[static_cast<int>(Lamp::Head)])},
        {"brakeLights", ids(lamps[static_cast<int>(Lamp::Brake)])},
        {"reverseLights", ids(lamps[static_cast<int>(Lamp::Reverse)])},
    };
    // update overwrites a key that is already there, so a later group would win over an earlier
    // one. The groups merged here share no key; keep it so when adding fields.
    controller.update(combat.ControllerFields());
    // Every car is a bot until the match set-up hands one to the player.
    controller.update({{"DerbyMode", true}, {"steeringWheelTexture", kSteeringWheelPicture}});
    const CarEffects carEffects(*root, *hull, effects);
    controller.update(carEffects.ControllerFields());

    const Engine::GameObject* wheelGroup = group;
    // Runs for each object of the tree. The special objects are dealt with first and return early;
    // what reaches the end is an ordinary model node, which may collect several components.
    nlohmann::json doc = WriteTree(*root, [&](const GameObject& o, nlohmann::json& d) {
        auto& components = d["components"];
        const std::string& name = o.name();
        // Only direct children of the group count as wheel colliders; the group itself is skipped
        // further down.
        const bool isWheelCollider = o.transform()->parent() && o.transform()->parent()->gameObject() == wheelGroup;
        if (&o == root) {
            d["tag"] = "Player";
            d["layer"] = Engine::Layers::Vehicle;
            components.push_back(Component("Rigidbody", {{"mass", tuning.mass}, {"centerOfMass", ToJson(centreOfMass)}}));
            components.push_back(Component("VeltraCarControllerV2", controller));
            // Has to follow the controller's push_back directly, since back() is whatever was
            // added last. The wheels' tyre marks refer to the controller by this id.
            components.back()["id"] = kControllerId;
            components.push_back(Component("CarManager", {{"carControllerV2", "root"}, {"effects", "root"}, {"_rigidbody", "root"}}));
            components.push_back(carEffects.EffectsComponent());
            components.push_back(Component("PlayerInfo", {{"data", {{"player", {{"id", entry.id}}}}}}));
            components.push_back(Component("VeltraCarCameraConfig", {{"distance", tuning.CamSetD}, {"height", tuning.CamSetH}}));
            return;
        }
        // The arrow and the label have their components complete after this, so nothing more may
        // be added to them.
        if (combat.Decorate(o, d)) return;
        if (isWheelCollider) {
            components.push_back(WheelColliderJson(*o.GetComponent<Engine::WheelCollider>(), tuning.suspension));
            components.push_back(CarEffects::WheelSkidmarks(kControllerId));
            return;
        }
        // The group is written without components, and the effect objects keep what their source
        // documents gave them.
        if (&o == wheelGroup || carEffects.Decorate(o, d)) return;
        if (&o == wheelCamera) {
            components.push_back(Component("VeltraWheelCamera"));
            return;
        }
        // No return here, so a cockpit node that has a mesh is still drawn.
        if (name == kCockpitNode) components.push_back(Component("VeltraCockpitCamera"));
        // Returns before the MeshFilter step, so the hull collides but is not drawn. Its box takes
        // every wheel collider under the root into account, the extra rear ones included.
        if (&o == hull) {
            // A box round the hull: contacts against the arena's triangles cost half a hull's.
            const Engine::Bounds box = HullBox(o, *root, root->GetComponentsInChildren<Engine::WheelCollider>());
            components.push_back(Component("BoxCollider", {{"center", ToJson(box.center)}, {"size", ToJson(box.size())}}));
            return;
        }
        // The node's name serves as the mesh's name, so the two must agree in the model.
        if (o.GetComponent<Engine::MeshFilter>()) {
            components.push_back(Component("MeshFilter", {{"model", modelPath}, {"meshName", name}}));
            components.push_back(Component("MeshRenderer"));
        }
        if (auto part = kHingedParts.find(name); part != kHingedParts.end()) {
            d["layer"] = Engine::Layers::Vehicle;
            // A body of its own is what lets the panel swing on the hinge; its layer is the same
            // as the car's.
            components.push_back(Component("Rigidbody", {{"mass", part->second.mass}}));
            // A box round the panel: a hull of its render mesh costs the contact tests far more.
            const Engine::Bounds box = o.GetComponent<Engine::MeshFilter>()->sharedMesh()->bounds();
            components.push_back(Component("BoxCollider", {{"center", ToJson(box.center)}, {"size", ToJson(box.size())}}));
            // Held shut until the car's detachable parts open the limits.
            components.push_back(Component("HingeJoint", {{"connectedBody", "root"}, {"anchor", {0, 0, 0}},
                                                          {"axis", ToJson(part->second.axis)}, {"useLimits", true},
                                                          {"limits", {{"min", 0}, {"max", 0}}}}));
        }
        // Comes on top of the mesh components, so a lamp node is both drawn and lit.
        if (Lamp lamp = LampOf(name); lamp != Lamp::None) components.push_back(LampLight(lamp));
    });
    // Comes last because combat and carEffects point into the tree, and the callback reads from it
    // until WriteTree returns.
    Engine::Object::DestroyImmediate(root);
    return doc;
}

}  // namespace Templates
