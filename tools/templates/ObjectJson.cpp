/*
 * Turns a tree of engine objects into a JSON document and writes it to disk only when its text
 * changes. WriteTree descends from the root, and at each object the caller's decorate callback
 * adds to the fields already filled in. WriteIfChanged then shortens the floats and compares the
 * text with the file.
 */
#include "tools/templates/ObjectJson.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tools/common/FileIo.h"

namespace Templates {

nlohmann::json ToJson(const Engine::Vector3& v) { return {v.x, v.y, v.z}; }
nlohmann::json ToJson(const Engine::Quaternion& q) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

// "enabled" is written only when false, so a component without that key is an enabled one.
nlohmann::json Component(const char* type, nlohmann::json fields, bool enabled) {
    nlohmann::json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!enabled) c["enabled"] = false;
    return c;
}

// Prepends each ancestor's name up to, but not including, the root: Glass under Body gives
// "Body/Glass". The root itself always has the id "root", whatever its name.
std::string IdOf(const Engine::GameObject& object, const Engine::GameObject& root) {
    std::string id = object.name();
    for (const Engine::Transform* t = object.transform()->parent(); t && t->gameObject() != &root; t = t->parent())
        id = t->gameObject()->name() + "/" + id;
    return &object == &root ? "root" : id;
}

namespace {

nlohmann::json WriteObject(const Engine::GameObject& object, const Engine::GameObject& root, const Decorate& decorate) {
    const Engine::Transform& t = *object.transform();
    nlohmann::json doc = {{"name", object.name()}, {"id", IdOf(object, root)}};
    // The root gets no pose here; decorate can still add one.
    if (&object != &root) {
        doc["position"] = ToJson(t.localPosition());
        doc["rotation"] = ToJson(t.localRotation());
        if (t.localScale() != Engine::Vector3::one) doc["scale"] = ToJson(t.localScale());
    }
    if (object.layer() != 0) doc["layer"] = object.layer();
    doc["components"] = nlohmann::json::array();
    // Runs after the pose and layer are set, so it can override them, and after "components"
    // exists, so it can append to the array. An array left empty is dropped afterwards.
    decorate(object, doc);
    if (doc["components"].empty()) doc.erase("components");
    nlohmann::json children = nlohmann::json::array();
    for (const Engine::Transform* child : t.children()) children.push_back(WriteObject(*child->gameObject(), root, decorate));
    if (!children.empty()) doc["children"] = std::move(children);
    return doc;
}

}  // namespace

nlohmann::json WriteTree(const Engine::GameObject& root, const Decorate& decorate) { return WriteObject(root, root, decorate); }

namespace {

// Floats widened to double print as 0.8500000238418579: keep the float's own digits.
void RoundFloats(nlohmann::json& value) {
    if (value.is_number_float()) {
        char digits[32];
        // Seven significant digits turn 0.8500000238418579 into "0.85", and reading that back
        // gives a double that prints just as short. Integers never come here.
        std::snprintf(digits, sizeof digits, "%.7g", value.get<double>());
        value = std::strtod(digits, nullptr);
    } else if (value.is_structured()) {
        for (auto& element : value) RoundFloats(element);
    }
}

}  // namespace

void WriteIfChanged(const std::filesystem::path& file, const nlohmann::json& document) {
    nlohmann::json rounded = document;
    RoundFloats(rounded);
    const std::string text = rounded.dump(1) + "\n";
    std::string error;
    // A file that is absent or cannot be read counts as different, so it falls through to the
    // write, and only a failure there throws.
    if (const auto old = Tools::ReadFile(file, &error); old && std::string(old->begin(), old->end()) == text) return;
    if (!Tools::WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error))
        throw std::runtime_error(error);
}

// An object is checked before its children, so a parent wins over a descendant of the same name,
// and an earlier child's whole subtree over a later sibling.
Engine::GameObject* FindByName(const Engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return const_cast<Engine::GameObject*>(&root);
    for (const Engine::Transform* child : root.transform()->children())
        if (Engine::GameObject* found = FindByName(*child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace Templates
