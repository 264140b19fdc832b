/*
 * Owns the game objects and takes their components through Awake, OnEnable, Start, the repeated
 * hooks, OnDisable and OnDestroy. Refresh compares what a component has been told with its present
 * state, and keeps it in or out of the hook lists to match. Work that would disturb a running
 * pass, such as starts, destroys and scene loads, is queued and drained at fixed points of the
 * frame. As hooks can destroy objects, code that goes on after a hook often holds a Ref and checks
 * it again.
 */
#include "engine/runtime/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

World* g_world = nullptr;

// Logs a hook's exception with its type, hook and object name, so one component does not stop the
// pass. Callers set awoken_ or started_ before the call, so an Awake or Start that throws is not
// tried again.
template <class F>
void Guarded(Component* component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(std::runtime_error(std::string(component->TypeName()) + "." + hook + " on '" +
                                               component->name() + "': " + e.what()));
    } catch (...) {
        Debug::LogError(std::string(component->TypeName()) + "." + hook + " on '" + component->name() +
                        "' threw a non-standard exception");
    }
}

}  // namespace

World::World() : active_(std::make_unique<Scene>()), persistent_(std::make_unique<Scene>()) {
    active_->name_ = "Untitled";
    persistent_->name_ = "DontDestroyOnLoad";
    g_world = this;
}

World::~World() {
    // Runs while g_world is still set, because OnDestroy hooks may call World::Get.
    Clear();
    // A newer world may have taken over the pointer, which must then be left alone.
    if (g_world == this) g_world = nullptr;
}

World& World::Get() {
    if (!g_world) throw std::logic_error("no engine world: create an Engine::Runtime first");
    return *g_world;
}

World* World::Current() { return g_world; }

// ---- objects and life cycle ----

GameObject* World::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), active_.get()));
    GameObject* raw = object.get();
    // Remembers the index in objects_, so ReleaseObject can free the entry without a search.
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    raw->transform_ = raw->AddComponent<Transform>();
    return raw;
}

void World::OnAttached(Component* component) {
    // Inside a batch, Awake waits until the outermost EndBatch, so it can find objects that were
    // created after its own.
    if (batchDepth_ > 0) {
        pendingAwake_.emplace_back(component);
        return;
    }
    AwakeAndRefresh(component);
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Moved out first, since an Awake may open a batch of its own and queue more components.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending)
        if (Component* c = ref.Get()) AwakeAndRefresh(c);
}

void World::AwakeAndRefresh(Component* c) {
    // Awake runs once, when the object is first active. A component on an inactive object is
    // passed over here and gets its turn through OnActiveChanged.
    if (!c->awoken_ && c->gameObject()->activeInHierarchy() && !c->IsDestroyPending()) {
        c->awoken_ = true;
        Ref<Component> alive(c);
        Guarded(c, "Awake", [&] { c->Awake(); });
        // Awake may have destroyed its own component, and c would then dangle.
        if (!alive) return;
    }
    Refresh(c);
}

// Brings OnEnable/OnDisable and the hook lists in line with the component's state.
void World::Refresh(Component* c) {
    bool live = c->awoken_ && c->enabled_ && !c->IsDestroyPending() && c->gameObject()->activeInHierarchy();
    // enabledCalled_ records the last state reported, so repeated calls do nothing and OnEnable
    // and OnDisable alternate.
    if (live == c->enabledCalled_) return;
    // Set before the hook: if OnEnable disables its own component, the nested Refresh sees the
    // change and calls OnDisable.
    c->enabledCalled_ = live;
    if (live) {
        AddToLists(c);
        // A component switched off and on before its Start can be queued twice; RunStarts drops
        // the second entry through started_.
        if (!c->started_) pendingStart_.emplace_back(c);
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    } else {
        RemoveFromLists(c);
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

void World::OnEnabledChanged(Component* component) { Refresh(component); }

std::vector<GameObject*> World::SubtreeOf(GameObject* root) const {
    // The list grows while it is walked, giving breadth-first order with parents ahead of their
    // children. The index stays valid when push_back reallocates.
    std::vector<GameObject*> out{root};
    for (size_t i = 0; i < out.size(); ++i)
        for (Transform* child : out[i]->transform()->children()) out.push_back(child->gameObject());
    return out;
}

void World::OnActiveChanged(GameObject* object) {
    // Collected as Refs before any hook runs, because a hook may destroy components or change the
    // tree.
    std::vector<Ref<Component>> affected;
    for (GameObject* go : SubtreeOf(object))
        for (auto& c : go->components_) affected.emplace_back(c.get());
    for (auto& ref : affected) {
        Component* c = ref.Get();
        if (!c) continue;
        if (!c->gameObject()->activeInHierarchy()) c->StopAllRoutines();
        AwakeAndRefresh(c);
    }
}

void World::OnParentChanged(GameObject* object) {
    Transform* parent = object->transform()->parent();
    // A subtree takes the scene of its new parent. Detaching it to the root leaves its scene as it
    // is.
    if (parent && parent->gameObject()->scene_ != object->scene_)
        for (GameObject* go : SubtreeOf(object)) go->scene_ = parent->gameObject()->scene_;
    // A new parent can change whether the object is active in the hierarchy, so its components are
    // checked again.
    OnActiveChanged(object);
}

void World::MoveToPersistentScene(GameObject* root) {
    // A scene change destroys the roots that belong to the old scene, so changing this pointer is
    // what lets the tree survive.
    for (GameObject* go : SubtreeOf(root)) go->scene_ = persistent_.get();
}

void World::AddToLists(Component* c) {
    // The order must match the HookList values, since RunHookList uses those to index the same
    // lists.
    static constexpr uint8_t bits[ListCount] = {HookUpdate, HookFixedUpdate, HookLateUpdate, HookOnGUI};
    for (int k = 0; k < ListCount; ++k) {
        // A slot of 0 or more means the component is already listed, so it cannot be entered
        // twice.
        if (!(c->hooks_ & bits[k]) || c->listSlot_[k] >= 0) continue;
        c->listSlot_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(c);
    }
}

void World::RemoveFromLists(Component* c) {
    for (int k = 0; k < ListCount; ++k) {
        if (c->listSlot_[k] < 0) continue;
        // The entry is blanked, not erased, because RunHookList may be walking this list and later
        // entries must keep their index.
        lists_[k][c->listSlot_[k]] = nullptr;
        c->listSlot_[k] = -1;
        listDirty_[k] = true;
    }
}

void World::CompactList(HookList k) {
    if (!listDirty_[k]) return;
    auto& list = lists_[k];
    size_t out = 0;
    for (Component* c : list)
        if (c) {
            // Order is kept and slots follow the move: [A, null, C] becomes [A, C], and C's slot
            // goes from 2 to 1.
            c->listSlot_[k] = static_cast<int>(out);
            list[out++] = c;
        }
    list.resize(out);
    listDirty_[k] = false;
}

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0.0f) {
        // Due by scaled time, so a time scale of zero also holds up the destroy. A delay of 2
        // asked for at time 10 is carried out by the first flush at 12 or later.
        timedDestroy_.push_back({Time::time() + delay, Ref<Object>(object)});
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying the Transform of '" + t->gameObject()->name() + "' is not allowed; destroy its object");
        return;
    }
    // A second request in the same frame is ignored, so the object is queued once.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroy_.push_back(object);
    // A component gets OnDisable and leaves the hook lists at once, though its memory stays until
    // the flush. For a game object, the components are handled in DestroyNow.
    if (auto* c = dynamic_cast<Component*>(object)) Refresh(c);
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
        CompactObjects();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the Transform of '" + c->gameObject()->name() + "' is not allowed; destroy its object");
            return;
        }
        DestroyComponentNow(c);
    }
}

void World::DestroyComponentNow(Component* c) {
    Ref<Component> alive(c);
    // This flag makes Refresh treat the component as not live, which brings OnDisable before
    // OnDestroy.
    c->destroyPending_ = true;
    Refresh(c);
    c->StopAllRoutines();
    // A component that was never awoken gets no OnDestroy.
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    // OnDestroy may have destroyed this component itself, in which case nothing is left to
    // release.
    if (!alive) return;
    RemoveFromLists(c);
    // Cleared before the erase frees the memory, so that Refs to the component read as empty.
    c->life_->alive = false;
    auto& list = c->gameObject()->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* root) {
    if (!root->IsAlive()) return;
    std::vector<GameObject*> tree = SubtreeOf(root);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    // The whole tree is flagged before the first hook, so a Destroy call on one of its objects
    // returns early instead of queueing it again.
    for (GameObject* go : tree) go->destroyPending_ = true;
    // Disable first, then destroy, as components of one tree may talk to each other in OnDestroy.
    for (auto& ref : refs)
        if (GameObject* go = ref.Get())
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                c->destroyPending_ = true;
                Refresh(c);
                c->StopAllRoutines();
            }
    for (auto& ref : refs)
        if (GameObject* go = ref.Get())
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
    // Only the root is unlinked, because links inside the tree disappear with it. Without this the
    // surviving parent would keep a dangling child pointer.
    if (GameObject* r = refs.front().Get()) {
        if (Transform* parent = r->transform()->parent_) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), r->transform()), siblings.end());
            parent->Touch();
            r->transform()->parent_ = nullptr;
            ++Transform::reparentings_;
        }
    }
    // Reverse breadth-first order releases children before their parents.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (GameObject* go = it->Get()) ReleaseObject(go);
}

void World::ReleaseObject(GameObject* go) {
    for (auto& c : go->components_) {
        RemoveFromLists(c.get());
        c->life_->alive = false;
    }
    go->life_->alive = false;
    // Leaves a null entry, so the slots of other objects stay correct until CompactObjects
    // renumbers them.
    objects_[go->slot_].reset();
    objectsHaveHoles_ = true;
}

void World::CompactObjects() {
    if (!objectsHaveHoles_) return;
    std::erase_if(objects_, [](auto& p) { return !p; });
    // ReleaseObject indexes by slot_, so the numbers must be renewed whenever entries shift.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    objectsHaveHoles_ = false;
}

void World::FlushDestroys() {
    double now = Time::time();
    for (size_t i = 0; i < timedDestroy_.size();) {
        if (timedDestroy_[i].at <= now) {
            Ref<Object> ref = timedDestroy_[i].object;
            // The index stays put after an erase, because the next entry has moved into this
            // place.
            timedDestroy_.erase(timedDestroy_.begin() + static_cast<long>(i));
            // With no delay this goes to pendingDestroy_, which the loop below empties in the same
            // flush.
            if (Object* o = ref.Get()) Destroy(o, 0.0f);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        for (Object* o : pendingDestroy_) batch.emplace_back(o);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            Object* o = ref.Get();
            // An entry may already be gone with an earlier one, as when a parent and its child
            // were both queued.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    CompactObjects();
}

void World::Clear() {
    // Dropped loads leave their operations untouched, so isDone stays false for them.
    pendingLoads_.clear();
    for (auto& go : objects_)
        if (go && go->IsAlive() && !go->transform()->parent()) DestroyNow(go.get());
    for (auto& go : objects_)  // anything left (never happens unless a tree was corrupted)
        if (go && go->IsAlive()) DestroyNow(go.get());
    objects_.clear();
    objectsHaveHoles_ = false;
    pendingDestroy_.clear();
    timedDestroy_.clear();
    frameWaits_.clear();
    endOfFrameWaits_.clear();
    physicsWaits_.clear();
}

// ---- hooks ----

void World::RunStarts() {
    // Start may create components, whose own Start then runs within this same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component disabled since it was queued is dropped here; Refresh queues it again
            // when it is next enabled.
            if (!c || c->started_ || !c->enabledCalled_) continue;
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunHookList(HookList k, uint8_t bit, void (Component::*hook)(), const char* hookName) {
    auto& list = lists_[k];
    // The count is taken up front, so components added during the pass wait for the next one.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // Entries can be blanked by earlier hooks, and components enabled after the last RunStarts
        // have not had Start yet.
        if (!c || !c->started_) continue;
        Guarded(c, hookName, [&] { (c->*hook)(); });
        // The slot is compared first because the hook may have destroyed c; removal blanks the
        // slot, so c is read only if it is still listed.
        if (i < list.size() && list[i] == c && !(c->hooks_ & bit)) {  // not overridden: skip from now on
            list[i] = nullptr;
            c->listSlot_[k] = -1;
            listDirty_[k] = true;
        }
    }
    // Gaps are closed only after the loop, when no index into the list is in use.
    CompactList(k);
}

void World::RunFixedUpdate() { RunHookList(ListFixed, HookFixedUpdate, &Component::FixedUpdate, "FixedUpdate"); }
void World::RunUpdate() { RunHookList(ListUpdate, HookUpdate, &Component::Update, "Update"); }
void World::RunLateUpdate() { RunHookList(ListLate, HookLateUpdate, &Component::LateUpdate, "LateUpdate"); }
void World::RunOnGUI() { RunHookList(ListGui, HookOnGUI, &Component::OnGUI, "OnGUI"); }

// ---- scenes ----

void World::RequestSceneLoad(std::string path, SceneBuilder builder, std::shared_ptr<AsyncOperation> op) {
    pendingLoads_.push_back({std::move(path), std::move(builder), std::move(op)});
}

void World::ProcessSceneLoads() {
    while (!pendingLoads_.empty()) {
        auto& next = pendingLoads_.front();
        // Taking the maximum keeps progress from going backwards when a held load is looked at
        // again next frame.
        next.op->progress = std::max(next.op->progress, 0.9f);
        // A load that may not activate yet also holds back those queued behind it, so scenes
        // activate in the order requested.
        if (!next.op->allowSceneActivation) return;
        // Taken out of the queue first: the builder may request another load, and growing the
        // vector would invalidate next.
        PendingLoad load = std::move(next);
        pendingLoads_.erase(pendingLoads_.begin());
        ReplaceActiveScene(load.path, load.builder);
        load.op->progress = 1.0f;
        load.op->isDone = true;
        Scene& scene = *active_;
        // Works on a copy, so listeners can add or remove listeners during the calls; one added
        // now first hears of the next load.
        auto listeners = sceneLoadedListeners_;
        for (auto& [id, listener] : listeners) {
            try {
                listener(scene);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
    }
}

void World::ReplaceActiveScene(const std::string& path, const SceneBuilder& builder) {
    Scene* old = active_.get();
    for (auto& go : objects_)
        if (go && go->IsAlive() && go->scene_ == old && !go->transform()->parent()) DestroyNow(go.get());
    // Objects made by OnDestroy of the old scene went into it too.
    for (auto& go : objects_)
        if (go && go->IsAlive() && go->scene_ == old && !go->transform()->parent()) DestroyNow(go.get());
    CompactObjects();
    // The old scene object outlives the switch, so code still holding it can tell by this flag
    // that it was replaced.
    old->loaded_ = false;
    auto scene = std::make_unique<Scene>();
    scene->name_ = SceneManager::NameFromPath(path);
    scene->path_ = path;
    retiredScenes_.push_back(std::move(active_));  // callers may still hold a reference
    active_ = std::move(scene);
    // Components made by the builder are not awoken until the whole scene is in place.
    BeginBatch();
    try {
        builder(*active_);
    } catch (const std::exception& e) {
        // Objects made before the failure stay in the new scene and are still awoken below.
        Debug::LogException(std::runtime_error("building scene '" + path + "': " + e.what()));
    }
    // Must follow a failed build too, or the batch depth would stay raised and later components
    // would not be awoken.
    EndBatch();
}

int World::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    int id = nextListenerId_++;
    sceneLoadedListeners_.emplace(id, std::move(listener));
    return id;
}

// An id that is unknown or already removed has no effect.
void World::RemoveSceneLoadedListener(int id) { sceneLoadedListeners_.erase(id); }

}  // namespace Engine
