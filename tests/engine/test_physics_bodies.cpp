/*
 * Checks how Rigidbody2D and the colliders keep scene transforms and Box2D bodies in step. A test
 * builds an object, changes its body or transform, advances the physics and compares both sides,
 * sometimes reading the Box2D body directly. Most tests call FixedStep themselves with 0.02 s, so
 * distances are simply velocity x steps x 0.02. Engine frames are run where a destroyed object or
 * component has to be gone before the test goes on.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

using engine::CircleCollider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vec2;
namespace Constraints = engine::RigidbodyConstraints2D;

class PhysicsBodies : public ::testing::Test {
  protected:
    engine::PhysicsSystem& Physics() { return h.GetEngine().GetOrAddSystem<engine::PhysicsSystem>(); }
    // Advances the physics alone, without an engine frame, so a pending Destroy is not completed
    // by it.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            Physics().FixedStep(0.02f);
    }
    Rigidbody2D& Body(SceneObject& o, RigidbodyType2D type) {
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetBodyType(type);
        return rb;
    }
    static Vec2 Pos(SceneObject& o) { return o.GetTransform().Position().XY(); }

    engine::testing::Headless h;
};

TEST_F(PhysicsBodies, DynamicBodyMovesByVelocityInsideEngineFrames) {
    auto& o = SceneObject::Create("Hero");
    o.AddComponent<CircleCollider2D>();
    auto& rb = Body(o, RigidbodyType2D::Dynamic);
    rb.SetVelocity({1.f, 0.f});
    // One second of frames is fifty fixed steps; no gravity pulls it down.
    h.RunSeconds(1.0);
    EXPECT_NEAR(Pos(o).x, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(Pos(o).y, 0.f);
    EXPECT_NEAR(rb.Velocity().x, 1.f, 1e-5f);
}

TEST_F(PhysicsBodies, KinematicAndStaticBodiesFollowTheirTransform) {
    for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        auto& o = SceneObject::Create("Moved");
        o.AddComponent<CircleCollider2D>();
        auto& rb = Body(o, type);
        // Position and rotation are written to the transform alone; the next step must carry them
        // into the Box2D body, which is read directly below.
        o.GetTransform().SetPosition({3.f, 4.f, 0.f});
        o.GetTransform().SetRotation(90.f);
        Step();
        b2Vec2 p = rb.Body()->GetPosition();
        EXPECT_FLOAT_EQ(p.x, 3.f);
        EXPECT_FLOAT_EQ(p.y, 4.f);
        EXPECT_NEAR(rb.Rotation(), 90.f, 1e-3f);
        SceneObject::Destroy(o);
        h.RunFrames(1);
    }
}

TEST_F(PhysicsBodies, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    // Box2D alone caps a step at 2 units: the longer moves must still arrive.
    for (Vec2 to : {Vec2{1.f, 0.5f}, Vec2{3.f, 1.f}, Vec2{-12.f, 7.f}})
        for (auto type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic}) {
            SCOPED_TRACE(to.x);
            auto& o = SceneObject::Create("Mover");
            o.AddComponent<CircleCollider2D>();
            auto& rb = Body(o, type);
            // Covering 1 unit within one step of 0.02 s means a speed of about 50, yet afterwards
            // the body must report the velocity it had before, here zero.
            rb.MovePosition(to);
            Step();
            EXPECT_NEAR(Pos(o).x, to.x, 1e-4f);
            EXPECT_NEAR(Pos(o).y, to.y, 1e-4f);
            EXPECT_EQ(rb.Velocity(), (Vec2{0.f, 0.f}));
            // A second step shows that no motion is left over from the move.
            Step();
            EXPECT_NEAR(Pos(o).x, to.x, 1e-4f);
            SceneObject::Destroy(o);
            h.RunFrames(1);
        }
}

TEST_F(PhysicsBodies, MassIsTheBodysWhateverItsShapes) {
    auto& o = SceneObject::Create("Heavy");
    auto& rb = Body(o, RigidbodyType2D::Dynamic);
    rb.SetMass(3.f);
    EXPECT_FLOAT_EQ(rb.Body()->GetMass(), 3.f);
    // Box2D derives mass from the shapes and their density, so adding a fixture would normally
    // change it; the mass set by hand has to survive.
    o.AddComponent<CircleCollider2D>().SetRadius(2.f);
    EXPECT_FLOAT_EQ(rb.Body()->GetMass(), 3.f);
    // Zero is not accepted as a mass: it is lifted to 0.0001 with a warning.
    rb.SetMass(0.f);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Warning, "raised to the least mass"));
    EXPECT_FLOAT_EQ(rb.Body()->GetMass(), 0.0001f);
}

TEST_F(PhysicsBodies, ConstraintsHoldPositionAndRotation) {
    auto& o = SceneObject::Create("Paused");
    o.AddComponent<CircleCollider2D>();
    auto& rb = Body(o, RigidbodyType2D::Dynamic);
    rb.SetVelocity({2.f, 1.f});
    // Frozen after one velocity was given and before the other, so both orders are covered.
    rb.SetConstraints(Constraints::FreezeAll);
    rb.SetAngularVelocity(90.f);
    Step(5);
    EXPECT_EQ(Pos(o), (Vec2{0.f, 0.f}));
    EXPECT_FLOAT_EQ(o.GetTransform().Rotation(), 0.f);

    rb.SetConstraints(Constraints::FreezePositionY | Constraints::FreezeRotation);
    // Given again so that the result does not depend on what freezing did to the earlier velocity.
    // X is free and covers 2 x 5 x 0.02 = 0.2, while y stays exactly 0.
    rb.SetVelocity({2.f, 1.f});
    Step(5);
    EXPECT_NEAR(Pos(o).x, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(Pos(o).y, 0.f);
    EXPECT_FLOAT_EQ(o.GetTransform().Rotation(), 0.f);
}

TEST_F(PhysicsBodies, BodyTypeChangesTakeEffectAtOnce) {
    auto& o = SceneObject::Create("Shifter");
    o.AddComponent<CircleCollider2D>();
    auto& rb = Body(o, RigidbodyType2D::Dynamic);
    rb.SetVelocity({1.f, 0.f});
    Step(10);
    float x = Pos(o).x;
    rb.SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(rb.Body()->GetType(), b2_staticBody);
    Step(10);
    EXPECT_FLOAT_EQ(Pos(o).x, x);
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    // Box2D zeroes the velocity of a body that turns static, so the kinematic body needs a new
    // one. Ten steps at speed 1 add 0.2.
    rb.SetVelocity({1.f, 0.f});
    Step(10);
    EXPECT_NEAR(Pos(o).x, x + 0.2f, 1e-4f);
}

TEST_F(PhysicsBodies, ChildCollidersJoinTheParentBodyAndFallBackToTheirOwn) {
    auto& parent = SceneObject::Create("Parent");
    auto& rb = Body(parent, RigidbodyType2D::Dynamic);
    auto& child = SceneObject::Create("Child", &parent);
    child.GetTransform().localPosition = {1.f, 0.f, 0.f};
    child.GetTransform().localScale = {2.f, 2.f, 1.f};
    auto& c = child.AddComponent<CircleCollider2D>();
    c.SetRadius(0.25f);
    ASSERT_EQ(c.AttachedRigidbody(), &rb);
    ASSERT_EQ(c.Fixture()->GetBody(), rb.Body());
    auto* circle = static_cast<b2CircleShape*>(c.Fixture()->GetShape());
    // The shape is stored in the space of the parent's body: the child's offset becomes the
    // centre, and its scale of 2 turns radius 0.25 into 0.5.
    EXPECT_FLOAT_EQ(circle->m_p.x, 1.f);
    EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);

    rb.SetVelocity({1.f, 0.f});
    Step(10);
    EXPECT_NEAR(child.GetTransform().Position().x, 1.2f, 1e-4f);

    // Only the component is destroyed, not the object. The child's collider must not keep a
    // fixture on the vanished body; it gets one on a static body of its own.
    SceneObject::Destroy(rb);
    h.RunFrames(1);
    EXPECT_EQ(c.AttachedRigidbody(), nullptr);
    ASSERT_NE(c.Fixture(), nullptr);
    EXPECT_EQ(c.Fixture()->GetBody()->GetType(), b2_staticBody);
}

TEST_F(PhysicsBodies, ABodyOutOfTheSimulationLetsItsTransformMove) {
    auto& o = SceneObject::Create("Wrapped");
    o.AddComponent<CircleCollider2D>();
    auto& rb = Body(o, RigidbodyType2D::Dynamic);
    rb.SetVelocity({1.f, 0.f});
    rb.SetSimulated(false);
    EXPECT_FALSE(rb.Body()->IsEnabled());
    // While the body is out of the simulation, steps must not write its old position over the
    // transform. Once back, it starts from (5, 5) with its velocity of 1 intact: 5 steps add 0.1.
    o.GetTransform().SetPosition({5.f, 5.f, 0.f});
    Step(5);
    EXPECT_EQ(Pos(o), (Vec2{5.f, 5.f}));
    rb.SetSimulated(true);
    Step(5);
    EXPECT_NEAR(Pos(o).x, 5.1f, 1e-4f);
    EXPECT_FLOAT_EQ(rb.Body()->GetPosition().y, 5.f);
}

TEST_F(PhysicsBodies, BadValuesAreLoggedAndLeaveTheBodyWorking) {
    auto& o = SceneObject::Create("Broken");
    // Set before the collider is added, since the layer is checked when the fixture is made. The
    // collider then falls back to layer 0.
    o.layer = 40;
    auto& c = o.AddComponent<CircleCollider2D>();
    auto& rb = Body(o, RigidbodyType2D::Dynamic);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "is on layer 40"));
    EXPECT_EQ(h.log.Count("is on layer 40"), 1);  // not again when the body takes the collider over
    EXPECT_EQ(c.Layer(), 0);

    // A refused value leaves the old one in place: the velocity stays zero and the radius stays
    // 0.5. Had the NaN got through, the steps at the end would have spread it to the position.
    rb.SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0.f});
    c.SetRadius(-1.f);
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "velocity is not a number"));
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "radius -1"));
    EXPECT_FLOAT_EQ(c.Radius(), 0.5f);

    auto& edgeObject = SceneObject::Create("Edge");
    edgeObject.GetTransform().SetPosition({10.f, 0.f, 0.f});
    auto& edge = edgeObject.AddComponent<engine::EdgeCollider2D>();
    // Two equal points make no edge, but the collider keeps a fixture. Its object stands at x =
    // 10, away from the circle under test.
    edge.SetPoints({{1.f, 1.f}, {1.f, 1.f}});
    EXPECT_TRUE(h.log.Contains(engine::LogLevel::Error, "needs two distinct points"));
    EXPECT_NE(edge.Fixture(), nullptr);

    Step(3);
    EXPECT_TRUE(std::isfinite(Pos(o).x));
    EXPECT_EQ(Pos(o), (Vec2{0.f, 0.f}));
}

}  // namespace
