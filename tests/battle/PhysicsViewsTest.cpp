/*
 * Runs trigger and rigidbody views in a headless physics scene and checks contacts, pausing and
 * the motions attached by ViewHelp. Make creates, injects and initialises a view on a chosen
 * layer, and frames are then run so that physics and the update events take effect. The motions
 * live as handlers on the view's events, so the handler counts show whether a motion is still
 * attached. Several tests dispose a view and initialise it again, as a new spawn of the same
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/views/RigidbodyView.h"
#include "battle/views/TriggerView.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"
#include "ui/motion/ViewHelp.h"
#include "world/EntityMgr.h"
#include "world/injection/Context.h"
#include "world/injection/Injector.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Layer = Game::GlobalEnum::Layer;

// Views started by hand, with an entity registry to look contacts up in.
class PhysicsViews : public ::testing::Test {
  protected:
    // The registry already exists here, since member initialisers run before the constructor body.
    PhysicsViews() {
        ctx_.InstallAll(entities_.get(), &injector_);
        ctx_.Install(&ctx_);
        ctx_.ApplyInstall();
    }
    ~PhysicsViews() override { entities_->Dispose(); }

    // Layer and position are set before the view is added and initialised, so its set-up already
    // finds them.
    template <class V>
    V& Make(const std::string& name, Layer layer, Vec3 at) {
        auto& obj = engine::SceneObject::Create(name);
        obj.layer = static_cast<int>(layer);
        obj.GetTransform().localPosition = at;
        auto& v = obj.AddComponent<V>();
        v.InjectFields(injector_);
        v.Init();
        return v;
    }

    engine::testing::Headless h;
    Injection::Context ctx_;
    std::unique_ptr<Game::EntityMgr> entities_ = std::make_unique<Game::EntityMgr>();
    Injection::Injector injector_{ctx_};
};

// The handlers capture this, so a Contacts object must stay where it is once Watch has been
// called.
struct Contacts {
    std::vector<std::string> seen;
    Game::EventHandle enter, exit;
    void Watch(Game::TriggerView& v) {
        enter = Game::EventHandle(v.OnTriggerrEnterEvent.Subscribe(
            [this](Game::TriggerView*, Game::ViewBase* o) { seen.push_back("enter " + o->Name()); }));
        exit = Game::EventHandle(v.OnTriggerrExitEvent.Subscribe(
            [this](Game::TriggerView*, Game::ViewBase* o) { seen.push_back("exit " + o->Name()); }));
    }
};

// The coin is the same kind of view, as close to the blade as the monster but on the other side,
// so the layer is what separates the two.
TEST_F(PhysicsViews, TriggerReportsMonstersOnlyAndEndsOnLeaving) {
    auto& blade = Make<Game::TriggerView>("Blade", Layer::Player, {0.f, 0.f, 0.f});
    ASSERT_NE(blade.Collider2d(), nullptr);  // added for it
    EXPECT_TRUE(blade.Collider2d()->IsTrigger());
    auto& monster = Make<Game::RigidbodyView>("Monster", Layer::Monster, {0.2f, 0.f, 0.f});
    Make<Game::RigidbodyView>("Coin", Layer::Drop, {-0.2f, 0.f, 0.f});
    Contacts c;
    c.Watch(blade);
    h.RunFrames(3);
    EXPECT_EQ(c.seen, (std::vector<std::string>{"enter Monster"}));

    monster.GetTransform().localPosition = {20.f, 0.f, 0.f};
    h.RunFrames(3);
    EXPECT_EQ(c.seen, (std::vector<std::string>{"enter Monster", "exit Monster"}));
}

// Pausing saves the velocity and then zeroes it. If a second pause saved again, it would store
// zero and the body would stand still after resuming, so (3, -1) has to survive both calls.
TEST_F(PhysicsViews, PauseKeepsTheVelocityAndASecondPauseChangesNothing) {
    auto& v = Make<Game::RigidbodyView>("Monster", Layer::Monster, {});
    EXPECT_EQ(v.Rb()->GravityScale(), 0.f);
    EXPECT_TRUE(v.Rb()->FreezeRotation());
    v.Rb()->SetVelocity({3.f, -1.f});
    v.Pause(true);
    EXPECT_EQ(v.Rb()->Velocity(), Vec2{});
    EXPECT_EQ(v.Rb()->Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    v.Pause(true);
    EXPECT_EQ(v.PrePauseSpeed(), (Vec2{3.f, -1.f}));
    v.Pause(false);
    EXPECT_EQ(v.Rb()->Velocity(), (Vec2{3.f, -1.f}));
    EXPECT_EQ(v.Rb()->Constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
}

// Unlike Pause, which sets FreezeAll, Freeze stops the body once and leaves its position unlocked.
TEST_F(PhysicsViews, FrozenViewKeepsOnlyTheRotationLock) {
    auto& v = Make<Game::RigidbodyView>("Monster", Layer::Monster, {});
    v.Rb()->SetVelocity({1.f, 0.f});
    v.Freeze(true);
    EXPECT_EQ(v.Rb()->Velocity(), Vec2{});
    EXPECT_EQ(v.Rb()->Constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
}

// A paused state left over from the previous spawn would make the next Pause look like a repeat,
// and the velocity of 2 would not be stopped or saved.
TEST_F(PhysicsViews, AViewDisposedWhilePausedPausesAgainOnItsNextSpawn) {
    auto& v = Make<Game::RigidbodyView>("Monster", Layer::Monster, {});
    v.Pause(true);
    v.Dispose();
    v.InjectFields(injector_);
    v.Init();
    v.Rb()->SetVelocity({2.f, 0.f});
    v.Pause(true);
    EXPECT_EQ(v.Rb()->Velocity(), Vec2{});
    v.Pause(false);
    EXPECT_EQ(v.Rb()->Velocity(), (Vec2{2.f, 0.f}));
}

// Move and Rotate each hold an update handler and Parabola holds a fixed update one. Dispose has
// to drop all three, along with what was hooked to the dispose event, or the view would go on
// moving in the later frames.
TEST_F(PhysicsViews, MotionsEndWithTheirViewAndLeaveNoHandler) {
    auto& v = Make<Game::TriggerView>("Bolt", Layer::Player, {});
    v.SetSpeed(6.f);
    Game::ViewHelp::Move(v, {0.f, 100.f, 0.f}, true);
    Game::ViewHelp::Rotate(v, {0.f, 0.f, 1.f}, 2.f);
    Game::ViewHelp::Parabola(v, {}, {4.f, 0.f, 0.f}, 1.f);
    EXPECT_EQ(v.OnTriggerrUpdateEvent.Count(), 2u);
    EXPECT_EQ(v.OnTriggerrFixedUpdateEvent.Count(), 1u);
    h.RunFrames(5);
    v.Dispose();
    EXPECT_EQ(v.OnTriggerrUpdateEvent.Count(), 0u);
    EXPECT_EQ(v.OnTriggerrFixedUpdateEvent.Count(), 0u);
    EXPECT_EQ(v.OnTriggerrDisposeEvent.Count(), 0u);
    const Vec3 at = v.Position();
    h.RunFrames(5);
    EXPECT_EQ(v.Position(), at);
}

TEST_F(PhysicsViews, MoveWithFinishArrivesOnceAndReleasesItself) {
    auto& v = Make<Game::TriggerView>("Flask", Layer::Player, {});
    v.SetSpeed(600.f);  // 10 units a frame, past the point in one step
    int arrived = 0;
    Game::ViewHelp::Move(
        v, {0.f, 3.f, 0.f}, true, [&] { ++arrived; }, 0.3f);
    // Two frames more than the arrival needs, so a second callback or further flight would show.
    h.RunFrames(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(v.Position().y, 3.f, 1e-4f);
    EXPECT_EQ(v.OnTriggerrUpdateEvent.Count(), 0u);
}

TEST_F(PhysicsViews, TranslationHomingStopsWhenTheTargetSpawnIsGone) {
    auto& drop = Make<Game::TriggerView>("Drop", Layer::Drop, {});
    auto& hero = Make<Game::TriggerView>("Hero", Layer::Player, {5.f, 0.f, 0.f});
    drop.SetSpeed(1.f);
    int arrived = 0;
    Game::ViewHelp::MoveToTarget(drop, hero, [&] { ++arrived; });
    h.RunFrames(2);
    // Disposed and started again between two frames, the hero is still a live object at the same
    // address. Homing must tell the spawns apart, then end without the arrival callback and remove
    // its handler.
    hero.Dispose();
    hero.InjectFields(injector_);
    hero.Init();  // the same object, a new spawn: not the target any more
    h.RunFrames(2);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(drop.OnTriggerrUpdateEvent.Count(), 0u);
}

// The contact is raised by hand, as the hero stands 8 units away. It calls the finish callback but
// does not end the homing: the velocity is zero while touching and returns to 2 after the exit.
TEST_F(PhysicsViews, RigidHomingHoldsWhileTouchingAndResumesAfter) {
    auto& monster = Make<Game::RigidbodyView>("Monster", Layer::Monster, {});
    auto& hero = Make<Game::RigidbodyView>("Hero", Layer::Player, {0.f, 8.f, 0.f});
    monster.SetSpeed(2.f);
    int finished = 0;
    Game::ViewHelp::MoveToTarget(monster, hero, [&] { ++finished; });
    h.RunFrames(2);
    EXPECT_NEAR(monster.Rb()->Velocity().y, 2.f, 1e-4f);
    monster.OnCollisionEnterEvent.Invoke(&hero);
    EXPECT_EQ(finished, 1);
    h.RunFrames(2);
    EXPECT_EQ(monster.Rb()->Velocity(), Vec2{});
    monster.OnCollisionExitEvent.Invoke(&hero);
    h.RunFrames(2);
    EXPECT_NEAR(monster.Rb()->Velocity().y, 2.f, 1e-4f);
}

// The push points from the hero to the monster, here along +x, so no sideways velocity may appear.
TEST_F(PhysicsViews, KnockBackPushesTheTargetAway) {
    auto& hero = Make<Game::RigidbodyView>("Hero", Layer::Player, {});
    auto& monster = Make<Game::RigidbodyView>("Monster", Layer::Monster, {3.f, 0.f, 0.f});
    Game::ViewHelp::AttackBack(hero, monster, 1.f);
    h.RunFrames(2);
    EXPECT_GT(monster.Rb()->Velocity().x, 0.f);
    EXPECT_NEAR(monster.Rb()->Velocity().y, 0.f, 1e-4f);
}

}  // namespace
