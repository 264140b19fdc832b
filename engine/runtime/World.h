/*
 * Keeps the game's objects in one owning list and answers type searches by scanning it in order.
 * Routines that are waiting sit in three queues, one for frame-checked waits, one for the end of
 * the frame and one for the physics step. StartRoutine runs a routine at once up to its first
 * wait, and each of the three routine-resuming phases then works through its own queue.
 */
#pragma once
// Everything that lives in a running game: scenes, objects, hook lists, routines and the
// deferred work of the frame. One world per Runtime; engine modules reach it through Get().
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"

namespace Engine {

class World {
public:
    World();
    ~World();
    static World& Get();
    static World* Current();

    // Objects.
    GameObject* CreateObject(std::string name);
    // Slots can be null, so anyone walking this list must test each pointer, as the searches below
    // do.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    template <class F>
    void ForEachObject(F&& visit) const {
        // Index and size are read afresh on every turn, so visit may make the list grow: iterators
        // would dangle after a reallocation, an index does not. Objects appended meanwhile are
        // visited in the same pass.
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] && objects_[i]->IsAlive()) visit(*objects_[i]);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        // The first match in list order wins. includeInactive lifts only the hierarchy test; empty
        // slots are skipped either way.
        for (auto& go : objects_) {
            if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
            // One object can add several entries, and the result is empty, not an error, when
            // nothing matches.
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Instantiating a tree: awake and enable run for all of it once the outermost batch ends,
    // so components see each other complete.
    void BeginBatch() { ++batchDepth_; }
    // Must be paired with BeginBatch, which only raises a counter: after two BeginBatch calls, the
    // outermost batch ends with the second EndBatch.
    void EndBatch();

    // Life cycle (called by GameObject and Component).
    void OnAttached(Component* component);
    void OnActiveChanged(GameObject* object);
    void OnEnabledChanged(Component* component);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    void MoveToPersistentScene(GameObject* root);
    void OnParentChanged(GameObject* object);

    // Scenes.
    Scene& ActiveScene() { return *active_; }
    // Like ActiveScene(), this dereferences without a check, so it may be called only while the
    // scene exists.
    Scene& PersistentScene() { return *persistent_; }
    void RequestSceneLoad(std::string path, SceneBuilder builder, std::shared_ptr<AsyncOperation> op);
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    // Routines.
    std::shared_ptr<RoutineTask> StartRoutine(Component* host, Routine routine);
    void StopRoutine(RoutineTask& task);

    // Frame phases, in the order the Runtime calls them.
    void RunStarts();
    void RunFixedUpdate();
    void ResumePhysicsStepRoutines();
    void RunUpdate();
    void ResumeFrameRoutines();
    void RunLateUpdate();
    void RunOnGUI();
    void ResumeEndOfFrameRoutines();
    void FlushDestroys();
    void ProcessSceneLoads();

    // Destroys every object (end of the run).
    void Clear();

private:
    // ListCount must stay last: its value, 4, is the number of real lists and sizes both arrays
    // below.
    enum HookList { ListUpdate, ListFixed, ListLate, ListGui, ListCount };
    void Refresh(Component* component);
    void AwakeAndRefresh(Component* component);
    void AddToLists(Component* component);
    void RemoveFromLists(Component* component);
    void RunHookList(HookList list, uint8_t bit, void (Component::*hook)(), const char* hookName);
    void CompactList(HookList list);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ReleaseObject(GameObject* object);
    void CompactObjects();
    void ReplaceActiveScene(const std::string& path, const SceneBuilder& builder);
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void Enqueue(const std::shared_ptr<RoutineTask>& task);
    bool IsFrameWaitReady(const RoutineTask& task) const;
    void ResumeBucket(std::vector<std::shared_ptr<RoutineTask>>& bucket, bool checkReady);
    void DestroyFrames(RoutineTask& task);
    std::vector<GameObject*> SubtreeOf(GameObject* root) const;

    // The unique_ptr slots own the objects: pointers returned by the searches are borrowed and
    // dangle once a slot is reset.
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool objectsHaveHoles_ = false;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    // Indexed by HookList. These pointers are raw and own nothing, so a component has to leave its
    // lists before it is deleted.
    std::array<std::vector<Component*>, ListCount> lists_;
    std::array<bool, ListCount> listDirty_{};
    std::vector<Object*> pendingDestroy_;
    struct TimedDestroy { double at; Ref<Object> object; };
    std::vector<TimedDestroy> timedDestroy_;
    struct PendingLoad { std::string path; SceneBuilder builder; std::shared_ptr<AsyncOperation> op; };
    std::vector<PendingLoad> pendingLoads_;
    // A map keeps the listeners in ascending id order, and adding or erasing one leaves iterators
    // to the others valid.
    std::map<int, std::function<void(Scene&)>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    // Queued tasks are kept alive by these pointers. A stopped task stays in its queue until the
    // next pass over it drops it.
    std::vector<std::shared_ptr<RoutineTask>> frameWaits_, endOfFrameWaits_, physicsWaits_;
};

}  // namespace Engine
