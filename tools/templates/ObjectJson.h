#pragma once
// Template documents from an object tree built in the engine: each object with its name, an id
// (its path from the root, so references can name it), its local pose, its layer and whatever
// components the caller adds for it.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"

namespace Templates {

nlohmann::json ToJson(const Engine::Vector3& v);
nlohmann::json ToJson(const Engine::Quaternion& q);
nlohmann::json Component(const char* type, nlohmann::json fields = nlohmann::json::object(), bool enabled = true);

// The id under which WriteTree lists an object of the tree rooted at root.
std::string IdOf(const Engine::GameObject& object, const Engine::GameObject& root);

// Fills an object's "components" (and may set "tag", "layer" or change the pose).
using Decorate = std::function<void(const Engine::GameObject& object, nlohmann::json& document)>;
nlohmann::json WriteTree(const Engine::GameObject& root, const Decorate& decorate);

// Writes the document unless the file already holds exactly that text, so an unchanged template
// does not re-bake its bundle. Throws std::runtime_error when it cannot write.
void WriteIfChanged(const std::filesystem::path& file, const nlohmann::json& document);

// Depth first, the root included; nullptr when no object has that name.
Engine::GameObject* FindByName(const Engine::GameObject& root, const std::string& name);

}  // namespace Templates
