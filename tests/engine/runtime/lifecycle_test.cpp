/*
 * Steps a headless runtime frame by frame and checks when component hooks, engine systems and
 * routines run, and how objects are activated, batched, destroyed and looked up. Component hooks
 * and system callbacks write to the same fixture journal, so their interleaving can be compared as
 * one list. Tests clear the journal between phases, so that an expectation covers just the calls
 * since the last clear. Destruction is observed through Ref handles, which turn false once the
 * object is gone, because raw pointers can't be asked after that.
 */
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// Records every hook it receives.
class Recorder : public Component {
public:
    // An empty tag leaves the bare hook name; tests that attach several recorders pass tags to
    // tell them apart.
    explicit Recorder(Journal* journal, std::string tag = "") : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // With the tag "child", the hook "Awake" is stored as "child.Awake".
    void Note(const char* hook) { journal_->Add(tag_.empty() ? hook : tag_ + "." + hook); }
    Journal* journal_;
    std::string tag_;
};

// Writes system phases in lower case, so that they stand apart from component hooks in a shared
// journal.
class SystemRecorder : public EngineSystem {
public:
    explicit SystemRecorder(Journal* journal) : journal_(journal) {}
    void PollInput() override { journal_->Add("input"); }
    // The step length is ignored. With frames one physics step long, this adds one "simulate" per
    // frame.
    void Simulate(float) override { journal_->Add("simulate"); }
    void Render() override { journal_->Add("render"); }
    void EndFrame() override { journal_->Add("end"); }

private:
    Journal* journal_;
};

class LifecycleTest : public RuntimeTest {};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    // The runtime is given a pointer to this stack object and outlives the test body, so the
    // system has to be removed before the body returns.
    SystemRecorder system(&journal);
    runtime().AddSystem(&system);
    GameObject* go = GameObject::Create("host");
    auto* recorder = go->AddComponent<Recorder>(&journal);
    // The journal is passed as a parameter, not captured: parameters are copied into the
    // coroutine's own frame, while captures would live in the temporary lambda, which is gone
    // after this statement.
    recorder->StartRoutine([](Journal* j) -> Routine {
        co_await NextFrame{};
        j->Add("routine.frame");
        co_await EndOfFrame{};
        j->Add("routine.endOfFrame");
        co_await NextPhysicsStep{};
        j->Add("routine.physicsStep");
    }(&journal));
    // Adding a component to an active object runs Awake and OnEnable at once; Start waits for the
    // next frame.
    EXPECT_THAT(journal.entries, ElementsAre("Awake", "OnEnable"));
    journal.Clear();

    Frames(1);
    // Start precedes the first physics step. A NextFrame wait resumes between Update and
    // LateUpdate, an EndOfFrame wait after OnGUI. The routine then asks for a physics step when
    // this frame's has already passed, so its last entry belongs to the next frame.
    EXPECT_THAT(journal.entries, ElementsAre("Start", "FixedUpdate", "simulate", "input", "Update", "routine.frame",
                                             "LateUpdate", "render", "OnGUI", "routine.endOfFrame", "end"));
    journal.Clear();
    Object::Destroy(go);
    Frames(1);
    // Destroy only marks the object, so it still gets a full frame of hooks, and its routine still
    // resumes. OnDisable and OnDestroy follow after OnGUI but before the systems' EndFrame.
    EXPECT_THAT(journal.entries, ElementsAre("FixedUpdate", "simulate", "routine.physicsStep", "input", "Update",
                                             "LateUpdate", "render", "OnGUI", "OnDisable", "OnDestroy", "end"));
    runtime().RemoveSystem(&system);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndStopTheirRoutines) {
    GameObject* go = GameObject::Create("sleeper");
    // Deactivated before the component is added, so that even Awake is held back.
    go->SetActive(false);
    auto* recorder = go->AddComponent<Recorder>(&journal);
    Frames(2);
    EXPECT_TRUE(journal.entries.empty());

    go->SetActive(true);
    Frames(1);
    // The list spans SetActive and the frame after it. The two frames spent inactive leave no
    // trace, and Start still comes before the first FixedUpdate.
    EXPECT_THAT(journal.entries, ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI"));

    int ticks = 0;
    RoutineHandle handle = recorder->StartRoutine([](int* t) -> Routine {
        while (true) {
            ++*t;
            co_await NextFrame{};
        }
    }(&ticks));
    go->SetActive(false);
    // Checked before another frame runs: deactivation ends the routine immediately, not at its
    // next wait.
    EXPECT_FALSE(handle.Running());
    Frames(2);
    // The single tick comes from StartRoutine itself, which runs the body up to its first wait.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(journal.entries.back(), "OnDisable");
}

TEST_F(LifecycleTest, DisabledComponentKeepsRoutinesButGetsNoHooks) {
    auto* recorder = GameObject::Create("host")->AddComponent<Recorder>(&journal);
    int ticks = 0;
    recorder->StartRoutine([](int* t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++*t;
        }
    }(&ticks));
    Frames(1);
    recorder->SetEnabled(false);
    // Cleared after the disabling, so that entries from the first frame and from the switch itself
    // don't count.
    journal.Clear();
    Frames(3);
    EXPECT_TRUE(journal.entries.empty());
    // One tick from the enabled frame plus three from the disabled ones.
    EXPECT_EQ(ticks, 4);
}

TEST_F(LifecycleTest, TreeInstantiatedInABatchAwakensTogether) {
    World& world = runtime().world();
    // Holds the hooks back until EndBatch. Without it, AddComponent would write "parent.Awake"
    // before the child exists.
    world.BeginBatch();
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>(&journal, "parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>(&journal, "child");
    EXPECT_TRUE(journal.entries.empty());
    world.EndBatch();
    // The parent finishes both of its hooks before the child gets its first one.
    EXPECT_THAT(journal.entries, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesEmptyAfterwards) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* childRecorder = child->AddComponent<Recorder>(&journal, "child");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(childRecorder);

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "the object lives until the end of the frame";
    EXPECT_TRUE(parent->IsDestroyPending());
    // From here on the raw pointers dangle, so the checks go through the Refs or a new lookup.
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(journal.entries.back(), "child.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    Ref<GameObject> ref(GameObject::Create("later"));
    Object::Destroy(ref.Get(), 0.5f);
    Frames(24);  // 0.48 s
    EXPECT_TRUE(ref);
    // Frame 26 ends at 0.52 s. The spare frame keeps the test independent of how rounding falls at
    // exactly 0.50 s.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyFromInsideOwnUpdate) {
    // Destroys its own object from within the Update that is being run, so the runtime has to cope
    // with losing a component during the call.
    struct SelfDestruct : Component {
        void Update() override { Object::DestroyImmediate(gameObject()); }
    };
    Ref<GameObject> ref(GameObject::Create("boom"));
    ref->AddComponent<SelfDestruct>();
    GameObject::Create("bystander")->AddComponent<SelfDestruct>();
    // A second frame gives the bystander another chance to update, should the first removal have
    // made the loop pass over it.
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("bystander"), nullptr);
}

TEST_F(LifecycleTest, HookExceptionsAreLoggedAndOthersStillRun) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("bad wheel"); }
    };
    // Created before the healthy object, so that the throwing Update has a later one to disturb.
    GameObject::Create("faulty")->AddComponent<Throws>();
    GameObject::Create("fine")->AddComponent<Recorder>(&journal);
    std::vector<std::string> logs;
    int listener = Debug::AddListener([&](const LogEntry& e) { logs.push_back(e.message); });
    Frames(1);
    // The listener refers to a local vector and has to go before that vector does.
    Debug::RemoveListener(listener);
    EXPECT_NE(std::find(journal.entries.begin(), journal.entries.end(), "Update"), journal.entries.end());
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.front().find("bad wheel"), std::string::npos);
    EXPECT_NE(logs.front().find("'faulty'"), std::string::npos);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
    GameObject* car = GameObject::Create("Car");
    car->SetTag("Player");
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetParent(car->transform());
    wheel->AddComponent<Recorder>(&journal);

    EXPECT_EQ(GameObject::Find("Car"), car);
    EXPECT_EQ(GameObject::Find("Car/Wheel"), wheel);
    EXPECT_EQ(GameObject::Find("/Car/Wheel"), wheel);
    // A path whose last part is missing gives null, not the deepest object that did match.
    EXPECT_EQ(GameObject::Find("Car/Door"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), car);
    EXPECT_EQ(runtime().world().FindObjectOfType<Recorder>(), wheel->GetComponent<Recorder>());
    EXPECT_EQ(car->GetComponentInChildren<Recorder>(), wheel->GetComponent<Recorder>());
    // The upward search starts at the object itself: the wheel's own Transform is returned, not
    // the car's.
    EXPECT_EQ(wheel->GetComponentInParent<Transform>(), wheel->transform());

    car->SetActive(false);
    // The wheel was never switched off itself; an inactive parent is enough to hide it.
    EXPECT_EQ(GameObject::Find("Car/Wheel"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(car->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true extends the search to inactive objects.
    EXPECT_NE(car->GetComponentInChildren<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
