/*
 * Defines plain data types and tells the Registry which field name maps to which member, so that a
 * document can fill them and the writer can turn them back into JSON. Values is the common core:
 * Rig carries it on a component beside object references, and Settings carries it in an asset,
 * once alone and once in a list. Register has to run before the first input is loaded, which the
 * fuzz targets do in their initializer.
 */
#pragma once
// Registered types with every kind of field, shared by the template and settings fuzz targets.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"

namespace FuzzTypes {

enum class Mode { Classic = 0, Derby = 1 };

struct Part {
    float weight = 1.0f;
    std::vector<Part> spares;  // recursive: the document's nesting limit bounds it
    std::optional<Engine::Color> paint;
};

struct Values {
    int count = 0;
    int64_t big = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    std::string s;
    Mode mode = Mode::Classic;
    Engine::Vector2 v2;
    Engine::Vector3 v3;
    Engine::Vector4 v4;
    Engine::Quaternion q;
    Engine::Color c;
    std::vector<Part> parts;
    std::map<std::string, int> byName;
    // JSON object keys are strings, so this map exercises a key type that is not one.
    std::map<int, Part> bySlot;
    std::shared_ptr<Engine::TemplateAsset> prefab;
};

class Rig : public Engine::Component {
public:
    IRONHOWL_COMPONENT(Rig)
    Values values;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Rig> peer;
};

struct Settings : Engine::Asset {
    Values values;
    std::vector<Values> more;
};

inline void Register() {
    using Engine::Registry;
    Registry::Enum<Mode>("Mode", {{"Classic", 0}, {"Derby", 1}});
    Registry::Struct<Part>("Part").Field("weight", &Part::weight).Field("spares", &Part::spares).Field("paint", &Part::paint);
    // Registration is by hand: a member added to Values needs its own Field call here, or
    // documents cannot reach it.
    Registry::Struct<Values>("Values")
        .Field("count", &Values::count).Field("big", &Values::big).Field("f", &Values::f).Field("d", &Values::d)
        .Field("b", &Values::b).Field("s", &Values::s).Field("mode", &Values::mode).Field("v2", &Values::v2)
        .Field("v3", &Values::v3).Field("v4", &Values::v4).Field("q", &Values::q).Field("c", &Values::c)
        .Field("parts", &Values::parts).Field("byName", &Values::byName).Field("bySlot", &Values::bySlot)
        .Field("prefab", &Values::prefab);
    Registry::Component<Rig>().Field("values", &Rig::values).Field("target", &Rig::target).Field("peer", &Rig::peer);
    Registry::Asset<Settings>("Settings").Field("values", &Settings::values).Field("more", &Settings::more);
}

}  // namespace FuzzTypes
