#pragma once
// Scenes: the active scene, replaced by a load, and the scene of objects that survive changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in creation order (hidden ones included).
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    std::string path_;
    bool loaded_ = true;
};

// Fills a freshly created, empty active scene (objects are awoken when it returns).
using SceneBuilder = std::function<void(Scene&)>;
// Gives the builder for a scene path, or nothing when the path is not this resolver's.
using SceneResolver = std::function<std::optional<SceneBuilder>(std::string_view path)>;

// A load in progress; progress goes 0 → 0.9 while loading and to 1 when the scene is active.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;  // no source had the scene: done at once, nothing changed
};

class SceneManager {
public:
    static Scene& GetActiveScene();

    // Scenes built by code, by name (tests, tools); resolvers map paths to content scenes.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static int AddResolver(SceneResolver resolver);
    static void RemoveResolver(int id);

    // Replaces the active scene at the end of this frame; survivors are kept. A path that no
    // source knows is logged and ignored. The name is the last path element without extension.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view path);
    // Whether a resolver or a registered scene knows the path (no load, no log).
    static bool CanLoad(std::string_view path);
    static void LoadScene(std::string_view path) { LoadSceneAsync(path); }

    // Called after a scene became active and its objects were awoken.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

    static std::string NameFromPath(std::string_view path);
};

}  // namespace Engine
