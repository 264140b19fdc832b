/*
 * Finds the builder for a scene path and queues it with the world, which runs it later in the
 * frame. Builders come from two process-wide sources: resolvers, asked newest first, and builders
 * registered by name, used when no resolver answers. Registering a source needs no world, but
 * loading a known scene does.
 */
#include "engine/runtime/Scene.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine {
namespace {
struct Sources {
    // std::less<> allows lookup by string_view without first making a std::string.
    std::map<std::string, SceneBuilder, std::less<>> byName;
    std::map<int, SceneResolver> resolvers;
    int nextId = 1;
};
Sources& Registry() {
    // Built on first use, so static initialisers elsewhere can register scenes whatever their
    // order.
    static Sources sources;
    return sources;
}
}  // namespace

// A scene keeps no object list, so this scans the world's objects and costs time in proportion to
// all of them.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    World::Get().ForEachObject([&](GameObject& go) {
        if (go.scene() == this && !go.transform()->parent()) roots.push_back(&go);
    });
    return roots;
}

Scene& SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Registry().byName[std::move(name)] = std::move(builder);
}

int SceneManager::AddResolver(SceneResolver resolver) {
    int id = Registry().nextId++;
    Registry().resolvers.emplace(id, std::move(resolver));
    return id;
}

void SceneManager::RemoveResolver(int id) { Registry().resolvers.erase(id); }

// "maps/town.v2.scene" gives "town.v2". A dot at the very start is kept as part of the name, so
// ".town" stays whole.
std::string SceneManager::NameFromPath(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

namespace {
std::optional<SceneBuilder> FindBuilder(std::string_view path) {
    Sources& sources = Registry();
    std::optional<SceneBuilder> builder;
    // Ids only grow and the map is ordered by id, so walking backwards lets a later resolver
    // override an earlier one.
    for (auto it = sources.resolvers.rbegin(); it != sources.resolvers.rend() && !builder; ++it)
        builder = it->second(path);
    if (!builder) {
        auto named = sources.byName.find(path);
        // The full path is tried first, then its short name: "maps/town.scene" also finds a scene
        // registered as "town".
        if (named == sources.byName.end()) named = sources.byName.find(SceneManager::NameFromPath(path));
        if (named != sources.byName.end()) builder = named->second;
    }
    return builder;
}
}  // namespace

bool SceneManager::CanLoad(std::string_view path) { return FindBuilder(path).has_value(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view path) {
    auto op = std::make_shared<AsyncOperation>();
    std::optional<SceneBuilder> builder = FindBuilder(path);
    if (!builder) {
        Debug::LogError("Scene '" + std::string(path) + "' cannot be loaded: no loaded bundle or registered scene has it");
        // The operation comes back finished, not null, so code waiting on isDone does not hang.
        op->isDone = true;
        op->failed = true;
        op->progress = 1.0f;
        return op;
    }
    World::Get().RequestSceneLoad(std::string(path), std::move(*builder), op);
    return op;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    return World::Get().AddSceneLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    // Uses Current, not Get, because a listener's owner may outlive the world and Get would throw.
    if (World* world = World::Current()) world->RemoveSceneLoadedListener(id);
}

}  // namespace Engine
