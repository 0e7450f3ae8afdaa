/*
 * Checks which trigger and collision callbacks the physics sends, to whom, in what order and how
 * often. Recorder components write each enter and exit into a journal shared by the objects of a
 * test, and the tests compare that text after a number of 0.02 s steps. Ball builds the objects,
 * mostly overlapping from the start, so a contact begins with the first step and no travel is
 * needed. Other tests cover scene changes made inside callbacks, spatial queries and bodies built
 * from documents.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"

namespace {

using engine::Collider2D;
using engine::Collision2D;
using engine::Physics2D;
using engine::PhysicsLayers;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vec2;

// Writes "<own object>:<kind> <other object>" for enters and exits and counts stays.
struct Recorder : engine::Component {
    // Must be set before the first enter or exit, as Note uses it unchecked. It points to a vector
    // of the fixture, which has to outlive the component.
    std::vector<std::string>* journal = nullptr;
    // Counted per partner name, apart from the journal, so that long contacts do not flood the
    // lines being compared.
    std::map<std::string, int> stays;
    // Runs inside the engine's callback, after the line is noted, so a test can destroy or change
    // objects while contacts are being reported.
    std::function<void(Collider2D&)> onEnter;
    // A copy of the last collision. The colliders and bodies it points to still belong to the
    // scene, so read it while they exist.
    std::optional<Collision2D> lastEnter;
    bool throwOnEnter = false;

    // The kinds start with t for triggers and c for collisions, so "center" in the expected lines
    // is a collision enter.
    void Note(const char* kind, Collider2D& other) {
        journal->push_back(Name() + ":" + kind + " " + other.Name());
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        // Noted before the throw, so the journal shows the call even when the handler fails.
        Note("tenter", other);
        if (throwOnEnter)
            throw std::runtime_error("handler broke");
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override { ++stays[other.Name()]; }
    void OnTriggerExit2D(Collider2D& other) override { Note("texit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // In a collision, collider is the partner and otherCollider the receiver's own.
        Note("center", *c.collider);
        lastEnter = c;
        if (onEnter)
            onEnter(*c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { ++stays[c.collider->Name()]; }
    void OnCollisionExit2D(const Collision2D& c) override { Note("cexit", *c.collider); }
};

// Each test gets its own engine and empty journals; tests that loop over cases clear the journal
// and destroy their objects themselves.
class PhysicsContacts : public ::testing::Test {
  protected:
    engine::PhysicsSystem& Physics() { return h.GetEngine().GetOrAddSystem<engine::PhysicsSystem>(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            Physics().FixedStep(0.02f);
    }
    // A circle of radius 0.5 with a recorder; no body means a static collider of its own.
    SceneObject& Ball(const std::string& name, Vec2 at, bool trigger, std::optional<RigidbodyType2D> body,
                      int layer = PhysicsLayers::Default) {
        auto& o = SceneObject::Create(name);
        // Layer and position are set before the collider exists, so its fixture starts out in the
        // right place with the right filter. The body comes last and takes the collider over from
        // the static one it had alone.
        o.layer = layer;
        o.GetTransform().SetPosition(at);
        o.AddComponent<Recorder>().journal = &journal;
        auto& c = o.AddComponent<engine::CircleCollider2D>();
        c.SetTrigger(trigger);
        if (body)
            o.AddComponent<Rigidbody2D>().SetBodyType(*body);
        return o;
    }
    // Gives the first Recorder, the one Ball added, and is not checked for null: use it just for
    // objects made by Ball.
    static Recorder& Rec(SceneObject& o) { return *o.GetComponent<Recorder>(); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    // Picks the lines of one receiver in their order. Pass the name with its colon, so that one
    // name that begins another does not match both.
    std::vector<std::string> Heard(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : journal)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }

    // Declared first: teardown still tells partners of their exits.
    std::vector<std::string> journal;
    // For a second Recorder on the same object, whose lines would read the same as those of the
    // first.
    std::vector<std::string> lateJournal;
    engine::testing::Headless h;
};

using Lines = std::vector<std::string>;

TEST_F(PhysicsContacts, TriggersReportTriggerCallbacksAndSolidPairsCollisions) {
    struct Case {
        bool aTrigger, bTrigger;
        const char* kind;
    };
    // One trigger in the pair is enough to make it a trigger contact; two solid shapes collide.
    for (Case c : {Case{false, false, "center"}, Case{true, false, "tenter"}, Case{false, true, "tenter"},
                   Case{true, true, "tenter"}}) {
        journal.clear();
        auto& a = Ball("A", {0.f, 0.f}, c.aTrigger, RigidbodyType2D::Dynamic);
        // The centres are 0.6 apart and the radii add up to 1, so the circles overlap from the
        // start.
        auto& b = Ball("B", {0.6f, 0.f}, c.bTrigger, std::nullopt);
        Step();
        EXPECT_EQ(Count(std::string("A:") + c.kind + " B"), 1) << c.aTrigger << c.bTrigger;
        EXPECT_EQ(Count(std::string("B:") + c.kind + " A"), 1) << c.aTrigger << c.bTrigger;
        // One enter for each side and nothing else: no pair reports both kinds.
        EXPECT_EQ(journal.size(), 2u);
        SceneObject::Destroy(a);
        SceneObject::Destroy(b);
        // Completes the destruction. Exits written on the way are wiped by the clear at the top of
        // the loop.
        h.RunFrames(1);
    }
}

TEST_F(PhysicsContacts, APassingBodyEntersOnceStaysWhileInsideAndExitsOnce) {
    auto& a = Ball("A", {-2.f, 0.f}, false, RigidbodyType2D::Dynamic);
    // With the gate's radius of 0.5, the circles overlap while the centres are within 0.75, which
    // is a path of 1.5. At speed 5 the ball covers 0.1 per step, and 40 steps take it from -2 to
    // 2, clear of the gate on both ends.
    a.GetComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    a.GetComponent<Rigidbody2D>()->SetVelocity({5.f, 0.f});
    auto& gate = Ball("Gate", {0.f, 0.f}, true, std::nullopt);
    std::vector<size_t> insideSteps;
    for (int i = 0; i < 40; ++i) {
        Step();
        if (a.GetComponent<Collider2D>()->IsTouching(*gate.GetComponent<Collider2D>()))
            insideSteps.push_back(i);
    }
    // 0.1 m per step through 1.5 m of overlap.
    ASSERT_FALSE(insideSteps.empty());
    int touching = static_cast<int>(insideSteps.size());
    EXPECT_NEAR(touching, 15, 1);
    EXPECT_EQ(journal, (Lines{"A:tenter Gate", "Gate:tenter A", "A:texit Gate", "Gate:texit A"}));
    // The step that brings the enter brings no stay, so there is one stay fewer than touching
    // steps.
    EXPECT_EQ(Rec(a).stays["Gate"], touching - 1);
    EXPECT_EQ(Rec(gate).stays["A"], touching - 1);
}

TEST_F(PhysicsContacts, TheDefaultMatrixDecidesWhichLayersMeet) {
    struct Case {
        int a, b;
        bool meet;
    };
    using L = PhysicsLayers;
    // Layer 12 stands for a number without a row of its own in this table; it is expected to meet
    // Monster.
    const Case cases[] = {
        {L::Player, L::Monster, true},
        {L::Player, L::SpecialMonster, true},
        {L::Player, L::Drop, true},
        {L::Player, L::CameraRange, true},
        {L::Player, L::Decoration, true},
        {L::Player, L::Player, false},
        {L::Player, L::CameraOutRange, false},
        {L::Monster, L::Monster, true},
        {L::Monster, L::CameraOutRange, true},
        {L::Monster, L::Drop, false},
        {L::Monster, L::Decoration, false},
        {L::Monster, L::SpecialMonster, false},
        {L::SpecialMonster, L::CameraOutRange, false},
        {L::SpecialMonster, L::SpecialMonster, true},
        {L::UI2D, L::Default, false},
        {L::DisUI, L::Player, false},
        {L::Default, L::Decoration, true},
        {12, L::Monster, true},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto& a = Ball("A", {0.f, 0.f}, false, RigidbodyType2D::Dynamic, c.a);
        // Close enough to overlap whatever the layers, so the matrix alone decides. As B is a
        // trigger, nothing is pushed apart.
        auto& b = Ball("B", {0.2f, 0.f}, true, std::nullopt, c.b);
        Step();
        EXPECT_EQ(Count("A:tenter B"), c.meet ? 1 : 0) << L::Name(c.a) << " / " << L::Name(c.b);
        // Asked with the layers swapped, which shows that the setting does not depend on their
        // order.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.b, c.a), !c.meet);
        SceneObject::Destroy(a);
        SceneObject::Destroy(b);
        h.RunFrames(1);
    }
}

TEST_F(PhysicsContacts, IgnoringALayerPairEndsItsContactsAndRestoringStartsThem) {
    Ball("Hero", {0.f, 0.f}, false, RigidbodyType2D::Dynamic, PhysicsLayers::Player);
    Ball("Imp", {0.3f, 0.f}, true, std::nullopt, PhysicsLayers::Monster);
    Step();
    // Nothing moves in this test. The contact must still end at the next step, and begin again
    // once the pair is restored, so existing pairs have to be filtered anew and not just fresh
    // ones. Both sides remain active, so both hear the exit.
    Physics2D::IgnoreLayerCollision(PhysicsLayers::Monster, PhysicsLayers::Player);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(PhysicsLayers::Player, PhysicsLayers::Monster));
    Step();
    Physics2D::IgnoreLayerCollision(PhysicsLayers::Player, PhysicsLayers::Monster, false);
    Step();
    EXPECT_EQ(Heard("Hero:"), (Lines{"Hero:tenter Imp", "Hero:texit Imp", "Hero:tenter Imp"}));
    EXPECT_EQ(Heard("Imp:"), (Lines{"Imp:tenter Hero", "Imp:texit Hero", "Imp:tenter Hero"}));
}

TEST_F(PhysicsContacts, ALeavingSideEndsItsContactsAtOnceAndHearsNothing) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> leave;
        bool needsFrame;
    };
    // Each way of leaving must give the staying side exactly one exit. Those marked true go
    // through Destroy, which takes effect when a frame runs; the others work at once.
    const Case cases[] = {
        {"deactivate", [](SceneObject& o) { o.SetActive(false); }, false},
        {"disable collider", [](SceneObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); }, false},
        {"leave simulation", [](SceneObject& o) { o.GetComponent<Rigidbody2D>()->SetSimulated(false); },
         false},
        {"destroy", [](SceneObject& o) { SceneObject::Destroy(o); }, true},
        {"destroy body", [](SceneObject& o) { SceneObject::Destroy(*o.GetComponent<Rigidbody2D>()); }, true},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto& stay = Ball("Stay", {0.f, 0.f}, true, std::nullopt);
        auto& leaver = Ball("Leaver", {0.3f, 0.f}, false, RigidbodyType2D::Dynamic);
        Step(2);
        // Tells afterwards whether the leaver still exists, so the cleanup does not destroy it a
        // second time.
        engine::Ref<SceneObject> left(&leaver);
        c.leave(leaver);
        if (c.needsFrame)
            h.RunFrames(1);
        Step(2);
        EXPECT_EQ(Heard("Stay:"), (Lines{"Stay:tenter Leaver", "Stay:texit Leaver"})) << c.what;
        // Without its body the leaver stays active with a collider on a static body, so what it
        // hears itself is not checked here. Two static shapes do not meet, which is why no new
        // enter follows on the other side.
        if (c.what != std::string("destroy body")) {
            EXPECT_EQ(Heard("Leaver:"), (Lines{"Leaver:tenter Stay"})) << c.what;
        }
        SceneObject::Destroy(stay);
        if (SceneObject* l = left.Get())
            SceneObject::Destroy(*l);
        h.RunFrames(1);
    }
}

TEST_F(PhysicsContacts, MovingADynamicBodyByHandGivesFreshContacts) {
    struct Case {
        RigidbodyType2D type;
        bool throughBody;  // Rigidbody2D::SetPosition instead of the transform
        bool byVelocity;   // MovePosition: the body's own motion
        Lines expected;
    };
    // Both the old and the new place lie inside the zone of radius 2. The exit and second enter
    // therefore come from the move itself, not from leaving the area.
    const Lines fresh{"Mover:tenter Zone", "Mover:texit Zone", "Mover:tenter Zone"};
    // Placing a dynamic body, by transform or by SetPosition, restarts its contacts. MovePosition
    // travels as motion and keeps them, and so does a kinematic body placed by its transform.
    const Case cases[] = {
        {RigidbodyType2D::Dynamic, false, false, fresh},
        {RigidbodyType2D::Dynamic, true, false, fresh},
        {RigidbodyType2D::Dynamic, false, true, {"Mover:tenter Zone"}},
        {RigidbodyType2D::Kinematic, false, false, {"Mover:tenter Zone"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // A kinematic trigger, so that a kinematic mover meets it too.
        auto& zone = Ball("Zone", {0.f, 0.f}, true, RigidbodyType2D::Kinematic);
        zone.GetComponent<engine::CircleCollider2D>()->SetRadius(2.f);
        auto& mover = Ball("Mover", {0.f, 0.f}, false, c.type);
        Step(2);
        if (c.byVelocity)
            mover.GetComponent<Rigidbody2D>()->MovePosition({0.5f, 0.f});
        else if (c.throughBody)
            mover.GetComponent<Rigidbody2D>()->SetPosition({0.5f, 0.f});
        else
            mover.GetTransform().SetPosition({0.5f, 0.f, 0.f});
        Step(2);
        EXPECT_EQ(Heard("Mover:"), c.expected) << static_cast<int>(c.type) << c.throughBody << c.byVelocity;
        // All the ways of moving end at the same spot, so the journals differ by the kind of move
        // alone.
        EXPECT_NEAR(mover.GetTransform().Position().x, 0.5f, 1e-4f);
        SceneObject::Destroy(zone);
        SceneObject::Destroy(mover);
        h.RunFrames(1);
    }
}

TEST_F(PhysicsContacts, APooledObjectStartsCleanEachSpawn) {
    Ball("Ring", {0.f, 0.f}, true, std::nullopt);
    auto& imp = Ball("Imp", {0.3f, 0.f}, false, RigidbodyType2D::Dynamic);
    Step(2);
    // Back to the pool and out again at the same place within one frame.
    imp.SetActive(false);
    // No step runs between the two calls, so the engine cannot rely on a step to notice the
    // absence: the old contact has to end and a new one begin.
    imp.SetActive(true);
    Step(2);
    // Out again far away: the ring hears the exit, nothing enters.
    imp.SetActive(false);
    // Moved while inactive, so the imp returns already out of reach: 10 units away, with radii
    // that add up to 1.
    imp.GetTransform().SetPosition({10.f, 0.f, 0.f});
    imp.SetActive(true);
    Step(2);
    EXPECT_EQ(Heard("Ring:"),
              (Lines{"Ring:tenter Imp", "Ring:texit Imp", "Ring:tenter Imp", "Ring:texit Imp"}));
    // The side that was deactivated hears its two enters and no exit.
    EXPECT_EQ(Heard("Imp:"), (Lines{"Imp:tenter Ring", "Imp:tenter Ring"}));
}

TEST_F(PhysicsContacts, AHandlerMayDestroyOrDeactivateItsPartner) {
    auto& trap = Ball("Trap", {0.f, 0.f}, true, std::nullopt);
    // Large enough to hold both partners, so both enters arrive in the same step and the handler
    // changes the scene while contacts are still being reported.
    trap.GetComponent<engine::CircleCollider2D>()->SetRadius(2.f);
    Ball("First", {0.5f, 0.f}, false, RigidbodyType2D::Dynamic);
    Ball("Second", {-0.5f, 0.f}, false, RigidbodyType2D::Dynamic);
    // One partner is destroyed, which is completed by a frame, and the other is deactivated at
    // once; the trap must get one exit for each.
    Rec(trap).onEnter = [](Collider2D& other) {
        if (other.Name() == "First")
            SceneObject::Destroy(other.GetObject());
        else
            other.GetObject().SetActive(false);
    };
    Step();
    h.RunFrames(1);
    Step(2);
    auto trapLines = Heard("Trap:");
    EXPECT_EQ(Count("Trap:tenter First"), 1);
    EXPECT_EQ(Count("Trap:texit First"), 1);
    EXPECT_EQ(Count("Trap:tenter Second"), 1);
    EXPECT_EQ(Count("Trap:texit Second"), 1);
    EXPECT_EQ(trapLines.size(), 4u);
    // The partners heard at most their enter and never an exit.
    EXPECT_LE(Heard("First:").size(), 1u);
    EXPECT_LE(Heard("Second:").size(), 1u);
    EXPECT_EQ(Count("First:texit Trap") + Count("Second:texit Trap"), 0);
    // No pair may be left behind that still refers to a collider that is gone.
    EXPECT_EQ(Physics().Contacts().PairCount(), 0u);
}

TEST_F(PhysicsContacts, AHandlerChangingALayerEndsTheContactAfterTheNextStep) {
    auto& hero = Ball("Hero", {0.f, 0.f}, false, RigidbodyType2D::Dynamic, PhysicsLayers::Player);
    Ball("Gem", {0.3f, 0.f}, true, std::nullopt, PhysicsLayers::Drop);
    // Changes the partner's layer in the middle of the reports. The enter of this step still
    // reaches both sides; the next step filters the pair by the new layer and ends it for both.
    Rec(hero).onEnter = [](Collider2D& other) { other.GetObject().layer = PhysicsLayers::UI2D; };
    Step();
    EXPECT_EQ(journal, (Lines{"Hero:tenter Gem", "Gem:tenter Hero"}));
    Step();
    EXPECT_EQ(Heard("Hero:"), (Lines{"Hero:tenter Gem", "Hero:texit Gem"}));
    EXPECT_EQ(Heard("Gem:"), (Lines{"Gem:tenter Hero", "Gem:texit Hero"}));
}

TEST_F(PhysicsContacts, DisabledComponentsHearNothingAndAThrowingOneStopsNoOther) {
    auto& a = Ball("A", {0.f, 0.f}, false, RigidbodyType2D::Dynamic);
    auto& quiet = a.AddComponent<Recorder>();
    // Shares the journal with the throwing recorder on purpose: if the disabled one were called,
    // the line would be counted twice.
    quiet.journal = &journal;
    quiet.SetEnabled(false);
    Rec(a).throwOnEnter = true;
    // Added after the throwing recorder, so it is called later and shows that the exception did
    // not cut the round short.
    auto& late = a.AddComponent<Recorder>();
    late.journal = &lateJournal;
    Ball("B", {0.3f, 0.f}, true, std::nullopt);
    Step(3);
    EXPECT_EQ(Count("A:tenter B"), 1);  // the throwing one, which runs first
    EXPECT_EQ(lateJournal, (Lines{"A:tenter B"}));
    EXPECT_TRUE(quiet.stays.empty());
    // Three steps: one enter, then two stays.
    EXPECT_EQ(late.stays["B"], 2);
    // The exception is caught by the engine and logged with the callback's name as well as its
    // message.
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "OnTriggerEnter2D of"));
    EXPECT_TRUE(h.log.Contains("handler broke"));
}

TEST_F(PhysicsContacts, KinematicTriggersAlsoMeetStaticColliders) {
    struct Case {
        std::optional<RigidbodyType2D> sensorBody;
        bool sensorIsTrigger;
        bool meet;
    };
    // Box2D itself pairs shapes only when at least one body is dynamic. A kinematic trigger
    // meeting a static collider is therefore extra behaviour of the engine, and it must not extend
    // to solid kinematic shapes or to two static ones.
    const Case cases[] = {
        {RigidbodyType2D::Kinematic, true, true},  // a weapon item touching a decoration
        {std::nullopt, true, false},               // two static shapes never meet
        {RigidbodyType2D::Kinematic, false, false},
        {RigidbodyType2D::Dynamic, true, true},
    };
    for (const Case& c : cases) {
        journal.clear();
        auto& item = Ball("Item", {0.f, 0.f}, c.sensorIsTrigger, c.sensorBody);
        auto& tree = Ball("Tree", {0.3f, 0.f}, false, std::nullopt);
        Step();
        // Item hears a single enter, or nothing where the pair does not meet.
        EXPECT_EQ(Heard("Item:").size(), c.meet ? 1u : 0u);
        SceneObject::Destroy(item);
        SceneObject::Destroy(tree);
        h.RunFrames(1);
    }
}

TEST_F(PhysicsContacts, ScalingAShapeReachesFartherWithoutRestartingItsContacts) {
    auto& aura = Ball("Aura", {0.f, 0.f}, true, RigidbodyType2D::Kinematic);
    // At distance 1.5 the radii of 0.5 each fall short. At scale 2.5 the aura's radius is 1.25,
    // and 1.25 + 0.5 = 1.75 reaches the imp.
    Ball("Imp", {1.5f, 0.f}, false, RigidbodyType2D::Dynamic);
    Step();
    EXPECT_TRUE(journal.empty());
    // The shape changes size before each step, yet the contact must go on as one: the first step
    // brings the enter, the other three a stay each.
    for (float s : {2.5f, 2.6f, 2.7f, 2.8f}) {
        aura.GetTransform().localScale = {s, s, 1.f};
        Step();
    }
    // Back at its first size the aura no longer reaches, which ends the contact.
    aura.GetTransform().localScale = {1.f, 1.f, 1.f};
    Step();
    EXPECT_EQ(Heard("Aura:"), (Lines{"Aura:tenter Imp", "Aura:texit Imp"}));
    EXPECT_EQ(Rec(aura).stays["Imp"], 3);
}

TEST_F(PhysicsContacts, ACollisionNamesBothSidesAndWhereTheyMet) {
    auto& a = Ball("A", {0.f, 0.f}, false, RigidbodyType2D::Dynamic);
    a.GetComponent<Rigidbody2D>()->SetVelocity({2.f, 0.f});
    auto& wall = Ball("Wall", {1.1f, 0.f}, false, std::nullopt);
    // The gap is 1.1 - 1 = 0.1 and the ball moves 0.04 per step, so they meet on about the third
    // step.
    Step(5);
    ASSERT_TRUE(Rec(a).lastEnter.has_value());
    const Collision2D& c = *Rec(a).lastEnter;
    EXPECT_EQ(c.collider, wall.GetComponent<Collider2D>());
    EXPECT_EQ(c.otherCollider, a.GetComponent<Collider2D>());
    // The wall has a collider but no Rigidbody2D, so the partner's body is null.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, a.GetComponent<Rigidbody2D>());
    EXPECT_EQ(&c.GetObject(), &wall);
    EXPECT_GE(c.PointCount(), 1);
    // Seen from the receiver, the normal points towards the partner, and the relative velocity is
    // the partner's minus its own: 0 - 2 is negative. The wall gets the mirrored normal.
    EXPECT_GT(c.Normal().x, 0.9f);
    EXPECT_LT(c.relativeVelocity.x, 0.f);
    ASSERT_TRUE(Rec(wall).lastEnter.has_value());
    EXPECT_LT(Rec(wall).lastEnter->Normal().x, -0.9f);
}

TEST_F(PhysicsContacts, QueriesFilterByLayerAndTriggers) {
    using L = PhysicsLayers;
    Ball("Near", {2.f, 0.f}, false, std::nullopt, L::Monster);
    Ball("Far", {4.f, 0.f}, false, std::nullopt, L::Player);
    Ball("Ghost", {0.f, 3.f}, true, std::nullopt, L::Drop);

    // No step has run: queries find colliders as soon as they are added. The ray meets the near
    // edge of the circle at 2 - 0.5 = 1.5, with the normal facing back along the ray.
    auto hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    // The mask makes the ray pass through Near, as if it were not there.
    hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 100.f, L::Mask({L::Player}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Name(), "Far");
    // A length of 1 ends before the edge at 1.5, and a ray without a direction finds nothing.
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 1.f));
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 0.f}));

    EXPECT_EQ(Physics2D::OverlapCircle({2.6f, 0.f}, 0.2f)->Name(), "Near");
    EXPECT_EQ(Physics2D::OverlapCircle({2.6f, 0.f}, 0.2f, L::Mask({L::Player})), nullptr);
    // From x = 3 both circles have their nearest edge 0.5 away, at 2.5 and 3.5, within the radius
    // of 0.6.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.f, 0.f}, 0.6f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 3.f}, 0.1f)->Name(), "Ghost");
    // Triggers are found by default; this setting leaves them out.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 3.f}, 0.1f), nullptr);
}

TEST_F(PhysicsContacts, DocumentsDescribeBodiesAndColliders) {
    // The document mixes good components with two bad values, an unknown shape and points that are
    // not a list, to show that an error costs the value and not the component.
    auto doc = engine::TemplateBuilder::ParseText(R"({"name": "Test", "objects": [
        {"name": "Imp", "layer": 3, "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 2, "freezeRotation": true},
            {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true, "offset": [1, 0]},
            {"type": "Collider2D", "shape": "Hexagon", "size": [2, 1]},
            {"type": "EdgeCollider2D", "points": [[0, 0], [1, 0], [1, 1]]},
            {"type": "BoxCollider2D", "points": "none"}
        ]}]})",
                                                  "scene", "Test.json");
    ASSERT_TRUE(doc);
    auto roots = engine::TemplateBuilder(h.GetEngine().Registry()).BuildScene(*doc, "Test.json");
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& imp = *roots[0];
    auto* rb = imp.GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.f);
    EXPECT_TRUE(rb->FreezeRotation());
    auto* circle = imp.GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.3f);
    EXPECT_TRUE(circle->IsTrigger());
    EXPECT_EQ(circle->Offset(), (Vec2{1.f, 0.f}));
    EXPECT_EQ(circle->AttachedRigidbody(), rb);
    auto colliders = imp.GetComponents<Collider2D>();
    // All four colliders are built, in document order; GetComponents finds the derived types
    // through Collider2D.
    ASSERT_EQ(colliders.size(), 4u);
    // The unknown shape falls back to a box, and its size is still read.
    EXPECT_EQ(colliders[1]->Shape(), engine::ColliderShape2D::Box);
    EXPECT_EQ(colliders[1]->Size(), (Vec2{2.f, 1.f}));
    EXPECT_EQ(colliders[2]->Points().size(), 3u);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "Hexagon"));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "points"));
    EXPECT_EQ(rb->Body()->GetType(), b2_kinematicBody);
}

}  // namespace
