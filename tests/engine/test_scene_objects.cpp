/*
 * Checks the life of scene objects and their components: callback order, deferred destruction,
 * activation through the hierarchy, lookup and reparenting. Each test builds a small object tree
 * in its own headless engine, runs frames, and compares the shared journal with the exact lines it
 * expects. Waking happens inside the call that adds or activates a component, while Start and the
 * updates wait for a frame, so tests clear the journal between setup and the part they measure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::SceneObject;

// Shared by the components and the tests; it keeps its entries from one test to the next until
// SetUp clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

struct Probe : engine::Component {
    // Read when a callback runs. On an active object Awake and OnEnable run inside AddComponent,
    // so a tag set on the returned reference comes too late for them, and those two lines say "p".
    std::string tag = "p";
    int fixed = 0;
    bool throwInUpdate = false;
    void Awake() override { Journal().push_back(tag + ":Awake"); }
    void OnEnable() override { Journal().push_back(tag + ":OnEnable"); }
    void Start() override { Journal().push_back(tag + ":Start"); }
    void Update() override {
        // Written before the throw, so a failing update still leaves its line.
        Journal().push_back(tag + ":Update");
        if (throwInUpdate)
            throw std::runtime_error("update broke");
    }
    void LateUpdate() override { Journal().push_back(tag + ":LateUpdate"); }
    // Counted instead of journaled, so physics steps don't mix into the exact line comparisons.
    void FixedUpdate() override { ++fixed; }
    void OnDisable() override { Journal().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(tag + ":OnDestroy"); }
};

// Adds a component to another object while updating.
struct Spawner : engine::Component {
    SceneObject* target = nullptr;
    bool done = false;
    void Update() override {
        if (done)
            return;
        // Makes this a one-time act; otherwise every frame would add another probe.
        done = true;
        target->AddComponent<Probe>().tag = "late";
    }
};

// Notes what its object's child looks like while this object is switched on or off.
struct Witness : engine::Component {
    // Borrowed, and null until the test sets it after AddComponent has returned.
    SceneObject* watched = nullptr;
    void Note(const char* kind) {
        if (!watched)
            return;  // switched on as it was added, before it was told what to watch
        // Reads the child's flag during the parent's callback, which shows whether the flag was
        // already brought up to date by then.
        Journal().push_back(std::string("w:") + kind + " " + watched->Name() + "=" +
                            (watched->ActiveInHierarchy() ? "1" : "0"));
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
};

// The hierarchy flag as the parents tell it, to hold the kept one against.
bool WalkedActive(const SceneObject& o) {
    // Starts at the object itself, so its own switch counts as well as those of its ancestors.
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (!p->ActiveSelf())
            return false;
    return true;
}

class SceneObjects : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    // Built anew for each test and destroyed after the test body, so lines written during its
    // teardown are removed by the next SetUp.
    engine::testing::Headless h;
};

TEST_F(SceneObjects, CallbacksRunInTheirOrderAcrossFrames) {
    auto& obj = SceneObject::Create("A");
    Probe& p = obj.AddComponent<Probe>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    h.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update",
                                                   "p:LateUpdate", "p:Update", "p:LateUpdate"}));
    // 0.02 s physics steps at 60 logic frames a second: 50 in 60 frames.
    h.RunFrames(58);
    EXPECT_EQ(p.fixed, 50);
    // Leaves only the lines caused by the destruction for the comparison below.
    Journal().clear();
    SceneObject::Destroy(obj);
    EXPECT_TRUE(Journal().empty()) << "destroy waits for the end of the frame";
    h.RunFrames(1);
    // Once asked for, a destroyed component is no longer updated.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"}));
}

// Destroying the parent marks the child at once. Until the frame ends Get still returns the child
// while GetLive already refuses it; after the free Get returns null as well.
TEST_F(SceneObjects, DestroyIsDeferredAndHandlesNoticeTheFree) {
    auto& obj = SceneObject::Create("Doomed");
    auto& child = SceneObject::Create("Child", &obj);
    engine::Ref<SceneObject> ref(&child);
    SceneObject::Destroy(obj);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_NE(ref.Get(), nullptr);
    EXPECT_EQ(ref.GetLive(), nullptr);
    EXPECT_EQ(SceneObject::Find("Doomed"), nullptr);
    h.RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(SceneObjects, InactiveObjectsWaitForTheirAwake) {
    auto& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    auto& child = SceneObject::Create("Child", &parent);
    // The child's own switch is on, but its parent is off, so even Awake is held back. It runs
    // once the parent comes on.
    child.AddComponent<Probe>();
    h.RunFrames(1);
    EXPECT_TRUE(Journal().empty());
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Journal().back(), "p:OnDisable");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

// The order is that of the components, not of their objects: B's probe was added before A's, so
// "b" updates first although A is older.
TEST_F(SceneObjects, UpdatesGoInCreationOrderAndNewComponentsStartNextFrame) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    b.AddComponent<Probe>().tag = "b";
    auto& spawner = a.AddComponent<Spawner>();
    // The spawner adds to its own object, so a component joins while the updates are running. It
    // is added in the first frame and starts in the second, ahead of that frame's updates.
    spawner.target = &a;
    a.AddComponent<Probe>().tag = "a";
    h.RunFrames(1);
    Journal().clear();
    h.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late:Start", "b:Update", "a:Update", "late:Update",
                                                   "b:LateUpdate", "a:LateUpdate", "late:LateUpdate"}));
}

// Components wait for their start on their own list: one that woke late starts in creation order among
// those of that frame, and one destroyed before it ever ran is never called.
TEST_F(SceneObjects, ComponentsWaitingToStartKeepTheirOrderAndLeaveWhenDestroyed) {
    auto& shelf = SceneObject::Create("Shelf");
    shelf.SetActive(false);
    auto& early = SceneObject::Create("Early", &shelf);
    early.AddComponent<Probe>().tag = "early";
    auto& doomed = SceneObject::Create("Doomed", &shelf);
    doomed.AddComponent<Probe>().tag = "doomed";
    // Lets frames pass while the two probes are inactive, so "early" is older than "late" but
    // wakes after it.
    h.RunFrames(2);
    auto& late = SceneObject::Create("Late");
    late.AddComponent<Probe>().tag = "late";
    // Acts without waiting for the frame's end, so "doomed" is gone before the shelf comes on and
    // would have woken it.
    SceneObject::DestroyImmediate(doomed);
    shelf.SetActive(true);
    Journal().clear();
    h.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early:Start", "late:Start", "early:Update", "late:Update",
                                                   "early:LateUpdate", "late:LateUpdate"}));
}

TEST_F(SceneObjects, AFailingUpdateIsLoggedAndTheOthersStillRun) {
    auto& a = SceneObject::Create("A");
    Probe& bad = a.AddComponent<Probe>();
    bad.tag = "bad";
    bad.throwInUpdate = true;
    // Added after the failing probe, so it runs behind it in each frame; two updates in two frames
    // show that the exception stopped neither.
    SceneObject::Create("B").AddComponent<Probe>().tag = "good";
    h.RunFrames(2);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "update broke"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "good:Update"), 2);
}

// A bare name finds an object at any depth shown here, while a name with slashes is followed as a
// path from a root.
TEST_F(SceneObjects, FindByNameAndPathSeesOnlyActiveObjects) {
    auto& root = SceneObject::Create("Canvas");
    auto& panel = SceneObject::Create("Panel", &root);
    SceneObject::Create("Button", &panel);
    EXPECT_EQ(SceneObject::Find("Panel"), &panel);
    ASSERT_NE(SceneObject::Find("Canvas/Panel/Button"), nullptr);
    EXPECT_EQ(SceneObject::Find("Canvas/Nothing"), nullptr);
    panel.SetActive(false);
    EXPECT_EQ(SceneObject::Find("Panel"), nullptr);
    // A child path from a node finds inactive ones too.
    EXPECT_NE(root.FindChild("Panel/Button"), nullptr);
}

// B stands at (2,3,0), which is (0,3,0) away from A. A is turned 90 degrees about z, so B's local
// position has to become (3,0,0) for its world place to stay. The second call would put A under
// its own child, and both parents stay as they were.
TEST_F(SceneObjects, ReparentingKeepsTheWorldPlaceAndRefusesCycles) {
    auto& a = SceneObject::Create("A");
    a.GetTransform().localPosition = {2.f, 0.f, 0.f};
    a.GetTransform().localEulerAngles.z = 90.f;
    auto& b = SceneObject::Create("B");
    b.GetTransform().localPosition = {2.f, 3.f, 0.f};
    b.GetTransform().SetParent(&a.GetTransform());
    engine::Vec3 world = b.GetTransform().Position();
    EXPECT_NEAR(world.x, 2.f, 1e-4f);
    EXPECT_NEAR(world.y, 3.f, 1e-4f);
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(SceneObjects, TheHierarchyFlagFollowsActivationAndReparentingStepByStep) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B", &a);
    auto& c = SceneObject::Create("C", &b);
    auto& shelf = SceneObject::Create("Shelf");
    shelf.SetActive(false);
    b.AddComponent<Probe>().tag = "b";
    b.AddComponent<Witness>().watched = &c;
    c.AddComponent<Probe>().tag = "c";
    // A null parent makes the object a root.
    auto parent = [](SceneObject& o, SceneObject* p) {
        o.GetTransform().SetParent(p ? &p->GetTransform() : nullptr);
    };
    using Lines = std::vector<std::string>;
    struct Step {
        const char* what;
        std::function<void()> act;
        Lines heard;
    };
    // The steps build on each other, so their order matters. Where B changes state, "w:OnDisable
    // C=0" comes before "c:OnDisable": the flags of the whole subtree are settled before the first
    // callback runs. Steps with an empty list change a switch that has no effect on the hierarchy
    // state of the probes.
    const Step steps[] = {
        {"B moves under the inactive shelf",
         [&] { parent(b, &shelf); },
         {"b:OnDisable", "w:OnDisable C=0", "c:OnDisable"}},
        {"C is switched off while its ancestor is off", [&] { c.SetActive(false); }, {}},
        {"the shelf comes on, C stays off", [&] { shelf.SetActive(true); }, {"b:OnEnable", "w:OnEnable C=0"}},
        {"C comes on", [&] { c.SetActive(true); }, {"c:OnEnable"}},
        {"A, no longer an ancestor, goes off", [&] { a.SetActive(false); }, {}},
        {"B moves back under the inactive A",
         [&] { parent(b, &a); },
         {"b:OnDisable", "w:OnDisable C=0", "c:OnDisable"}},
        {"the ancestor A comes on again",
         [&] { a.SetActive(true); },
         {"b:OnEnable", "w:OnEnable C=1", "c:OnEnable"}},
        {"the ancestor A goes off again",
         [&] { a.SetActive(false); },
         {"b:OnDisable", "w:OnDisable C=0", "c:OnDisable"}},
        {"C leaves for the root", [&] { parent(c, nullptr); }, {"c:OnEnable"}},
        {"B goes off under the inactive A", [&] { b.SetActive(false); }, {}},
        {"A comes on, B stays off", [&] { a.SetActive(true); }, {}},
    };
    // Drops the waking lines written while the tree was built.
    Journal().clear();
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Journal(), step.heard) << step.what;
        Journal().clear();
        // Checks all four objects after each step, so a stale flag on one the step did not touch
        // is caught too.
        for (SceneObject* o : {&a, &b, &c, &shelf})
            EXPECT_EQ(o->ActiveInHierarchy(), WalkedActive(*o)) << step.what << ": " << o->Name();
    }
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_TRUE(c.ActiveInHierarchy());
}

}  // namespace
