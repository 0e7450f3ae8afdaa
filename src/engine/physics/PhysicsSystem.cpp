/*
 * Runs the Box2D world in step with the scene and answers overlap and ray queries against it. A
 * fixed step copies changed transforms, layers and shapes into Box2D, steps the world, writes
 * moved bodies back to their transforms and only then dispatches contacts. During the step the
 * filter asks the layer matrix which fixtures may touch, and the listener records begins and ends
 * in the ContactTracker. The synced pose kept on each body links the two copies: a transform that
 * differs from it was moved from outside since the last sync. Fixtures lead back to their
 * colliders through the user data pointer.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr size_t kNoIndex = static_cast<size_t>(-1);
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

}  // namespace

template <class T>
void PhysicsSystem::AddIndexed(std::vector<T*>& list, T& item) {
    // Registering twice is harmless: an item that already has an index is left where it is.
    if (item.systemIndex_ != kNoIndex)
        return;
    item.systemIndex_ = list.size();
    list.push_back(&item);
}

template <class T>
void PhysicsSystem::RemoveIndexed(std::vector<T*>& list, T& item) {
    // An unregistered item holds kNoIndex, which is beyond any list size, so removing it again
    // does nothing.
    size_t i = item.systemIndex_;
    if (i >= list.size() || list[i] != &item)
        return;
    // The last item fills the gap, so removal takes constant time but changes the order: taking A
    // from [A, B, C] leaves [C, B] with C at index 0. The item's own index is cleared last
    // because, when it is itself the last item, the line that renumbers list[i] writes to it.
    list[i] = list.back();
    list[i]->systemIndex_ = i;
    list.pop_back();
    item.systemIndex_ = kNoIndex;
}

// Box2D calls this while contacts are being updated, when the world is locked. It therefore only
// passes the pair to the tracker, and Dispatch tells the components later.
class PhysicsSystem::Listener : public b2ContactListener {
  public:
    explicit Listener(ContactTracker& tracker) : tracker_(tracker) {}
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b)
            tracker_.Begin(*a, *b);
    }
    void EndContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (a && b)
            tracker_.End(*a, *b);
    }

  private:
    ContactTracker& tracker_;
};

// Takes the place of Box2D's default category and mask test. A fixture without a collider collides
// with nothing.
class PhysicsSystem::Filter : public b2ContactFilter {
  public:
    explicit Filter(const PhysicsSystem& system) : system_(system) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        return a && b && system_.LayersTouch(a->Layer(), b->Layer());
    }

  private:
    const PhysicsSystem& system_;
};

// listener_ and filter_ are declared before contacts_ and matrix_, so they are built first. Their
// constructors may only store the reference they get, not use what it refers to.
PhysicsSystem::PhysicsSystem()
    : listener_(std::make_unique<Listener>(contacts_)),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.f, 0.f))),
      matrix_(PhysicsLayers::DefaultMatrix()) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    // A sleeping body misses the static triggers that move onto it (rings, flying drops).
    world_->SetAllowSleeping(false);
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the world forget it rather than touch freed bodies.
    for (Rigidbody2D* rb : bodies_) {
        // With the index cleared, a later Unregister of this component finds nothing to remove.
        rb->systemIndex_ = kNoIndex;
        rb->Detached();
    }
    for (Collider2D* c : colliders_) {
        c->systemIndex_ = kNoIndex;
        c->Detached();
    }
    // Members are destroyed in reverse order, so contacts_ goes before world_. Taking the listener
    // off first keeps the world from reporting into a destroyed tracker.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsSystem* PhysicsSystem::Current() {
    Engine* e = Engine::TryGet();
    return e ? &e->GetOrAddSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Register(Rigidbody2D& rb) {
    AddIndexed(bodies_, rb);
}

void PhysicsSystem::Unregister(Rigidbody2D& rb) {
    RemoveIndexed(bodies_, rb);
}

void PhysicsSystem::Register(Collider2D& c) {
    AddIndexed(colliders_, c);
}

void PhysicsSystem::Unregister(Collider2D& c) {
    RemoveIndexed(colliders_, c);
}

bool PhysicsSystem::LayersTouch(int a, int b) const {
    // The range check also protects the array index and the shift below.
    if (!PhysicsLayers::Valid(a) || !PhysicsLayers::Valid(b))
        return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsSystem::SetLayersTouch(int a, int b, bool touch) {
    if (!PhysicsLayers::Valid(a) || !PhysicsLayers::Valid(b)) {
        Log::Error("physics: no layer pair " + std::to_string(a) + ", " + std::to_string(b));
        return;
    }
    // Both rows change together, because LayersTouch reads only the row of its first argument and
    // must give the same answer for either order.
    if (touch) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    RefilterLayers(a, b);
}

uint32_t PhysicsSystem::LayerMask(int layer) const {
    return PhysicsLayers::Valid(layer) ? matrix_[layer] : 0u;
}

void PhysicsSystem::SetLayerMask(int layer, uint32_t mask) {
    if (!PhysicsLayers::Valid(layer)) {
        Log::Error("physics: no layer " + std::to_string(layer));
        return;
    }
    // Replaces the whole row and mirrors it into the others. SetLayerMask(5, 0x8) leaves row 5
    // with bit 3 alone, sets bit 5 in row 3 and clears bit 5 in the remaining rows, its own
    // included.
    for (int b = 0; b < PhysicsLayers::kCount; ++b) {
        bool touch = (mask >> b) & 1u;
        if (touch) {
            matrix_[layer] |= 1u << b;
            matrix_[b] |= 1u << layer;
        } else {
            matrix_[layer] &= ~(1u << b);
            matrix_[b] &= ~(1u << layer);
        }
    }
    RefilterLayers(layer, layer);
}

void PhysicsSystem::RefilterLayers(int a, int b) {
    // Every pair of the two layers has a fixture on layer a; flagging those is enough.
    (void)b;
    for (Collider2D* c : colliders_)
        if (c->fixture_ && c->cachedLayer_ == a)
            Refilter(*c->fixture_);
}

void PhysicsSystem::Refilter(b2Fixture& f) {
    f.Refilter();
    // Moving the body onto itself makes the next step look for the pairs the filter now allows.
    b2Body* body = f.GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

// stepping_ is true only while Box2D holds the world locked. AfterStep comes before Dispatch so
// that contact callbacks see the transforms of this step, and callbacks run after the lock is
// gone, when bodies and fixtures can be changed again.
void PhysicsSystem::FixedStep(float dt) {
    BeforeStep(dt);
    stepping_ = true;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    AfterStep();
    contacts_.Dispatch();
}

void PhysicsSystem::BeforeStep(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* body = rb->body_;
        if (!body)
            continue;
        Transform& t = rb->GetTransform();
        Vec2 p = t.Position().XY();
        float angle = t.Rotation();
        // AfterStep stores the pose it wrote, so a difference here means the transform was changed
        // by something else since. A dynamic body then goes through Teleport, while other types
        // are simply placed.
        if (!(p == rb->syncedPos_)) {
            if (rb->type_ == RigidbodyType2D::Dynamic)
                rb->Teleport(p, angle);
            else
                body->SetTransform({p.x, p.y}, angle * kDeg2Rad);
        } else if (angle != rb->syncedAngle_) {
            // Only the angle changed, so the body keeps its own position and turns in place.
            body->SetTransform(body->GetPosition(), angle * kDeg2Rad);
        }
        rb->syncedPos_ = p;
        rb->syncedAngle_ = angle;
        b2Vec2 bp = body->GetPosition();
        // The position before the step is the start of a move to a target, the value a frozen axis
        // returns to, and AfterStep's test for whether the body moved.
        rb->preStepPos_ = {bp.x, bp.y};
        if (rb->hasMoveTarget_ && dt > 0.f &&
            (rb->moveTarget_ - rb->preStepPos_).Length() > 0.95f * b2_maxTranslation) {
            // Box2D moves a body at most b2_maxTranslation per step: a longer move would fall short,
            // so it becomes a jump with fresh contacts.
            rb->hasMoveTarget_ = false;
            // On the SetTransform path preStepPos_ keeps the old position, so AfterStep notices
            // the jump and writes it to the transform.
            if (rb->type_ == RigidbodyType2D::Dynamic)
                rb->Teleport(rb->moveTarget_, angle);
            else
                body->SetTransform({rb->moveTarget_.x, rb->moveTarget_.y}, angle * kDeg2Rad);
        }
        // A move target is reached by lending the body the velocity that covers the distance in
        // one step: 0.1 m with a dt of 0.02 s gives 5 m/s. The real velocity is saved first and
        // put back in AfterStep.
        if (rb->hasMoveTarget_ && dt > 0.f) {
            b2Vec2 v = body->GetLinearVelocity();
            rb->savedVelocity_ = {v.x, v.y};
            Vec2 step = (rb->moveTarget_ - rb->preStepPos_) / dt;
            body->SetLinearVelocity({step.x, step.y});
        }
    }
    // Rebuilding a shape tells partners of lost contacts, which may run game code: after the loop.
    std::vector<Ref<Component>> rebuild;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c->fixture_)
            continue;
        int raw = c->GetObject().layer;
        // The raw layer is compared first, so EffectiveLayer runs only after a change, and
        // contacts are refiltered only if the effective layer differs as well.
        if (raw != c->rawLayer_) {
            c->rawLayer_ = raw;
            int layer = c->EffectiveLayer(raw);
            if (layer != c->cachedLayer_) {
                c->cachedLayer_ = layer;
                Refilter(*c->fixture_);
            }
        }
        // A collider with its own body has no Rigidbody2D entry in the loop above to move it, so
        // it follows its transform here.
        if (c->ownBody_) {
            Transform& t = c->GetTransform();
            Vec2 p = t.Position().XY();
            float angle = t.Rotation();
            if (!(p == c->syncedPos_) || angle != c->syncedAngle_) {
                c->ownBody_->SetTransform({p.x, p.y}, angle * kDeg2Rad);
                c->syncedPos_ = p;
                c->syncedAngle_ = angle;
            }
        }
        if (c->dirty_ || !(c->CurrentPlacement() == c->placement_)) {
            if (c->InPlaceReshape())
                c->RefreshGeometry();
            else
                rebuild.emplace_back(c);
        }
    }
    // An earlier Reattach may have run game code that destroyed a later collider. The Ref then
    // yields null and that entry is skipped.
    for (auto& ref : rebuild)
        if (auto* c = static_cast<Collider2D*>(ref.GetLive()))
            c->Reattach();
}

void PhysicsSystem::AfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !rb->simulated_ || body->GetType() == b2_staticBody)
            continue;
        b2Vec2 bp = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        bool frozenX = rb->constraints_ & RigidbodyConstraints2D::FreezePositionX;
        bool frozenY = rb->constraints_ & RigidbodyConstraints2D::FreezePositionY;
        // Box2D has no lock for a single position axis, so the frozen coordinate is put back after
        // the step and its velocity zeroed, while the other axis keeps its result.
        if (frozenX || frozenY) {
            if (frozenX) {
                bp.x = rb->preStepPos_.x;
                v.x = 0.f;
            }
            if (frozenY) {
                bp.y = rb->preStepPos_.y;
                v.y = 0.f;
            }
            body->SetTransform(bp, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        // The target lasts for one step. The lent velocity is replaced by the saved one so the
        // body does not keep gliding past the target.
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            body->SetLinearVelocity({rb->savedVelocity_.x, rb->savedVelocity_.y});
        }
        float angle = body->GetAngle() * kRad2Deg;
        // Degrees turned into radians and back rarely match exactly, so a difference of up to 1e-4
        // degrees does not count as a turn.
        bool turned = !rb->FreezeRotation() && std::fabs(angle - rb->syncedAngle_) > 1e-4f;
        // A body that stayed put leaves its transform untouched.
        if (bp.x == rb->preStepPos_.x && bp.y == rb->preStepPos_.y && !turned)
            continue;
        Transform& t = rb->GetTransform();
        t.SetPosition({bp.x, bp.y, t.Position().z});
        if (turned)
            t.SetRotation(angle);
        // Read back from the transform rather than taken from the body: BeforeStep compares
        // exactly, and any rounding in the setters would otherwise look like an outside move.
        rb->syncedPos_ = t.Position().XY();
        rb->syncedAngle_ = t.Rotation();
    }
}

// Shared by both kinds of query. It tests the cached layer, so a layer changed since the last
// BeforeStep is not seen yet; a mask of 0x28 accepts layers 3 and 5.
bool PhysicsSystem::Accepts(const Collider2D& c, uint32_t layerMask) const {
    if (!c.fixture_ || !((layerMask >> c.cachedLayer_) & 1u))
        return false;
    return queriesHitTriggers || !c.fixture_->IsSensor();
}

// Works in two stages: the world reports fixtures whose bounding boxes meet the circle's box, then
// ReportFixture tests the real shapes. Returning true there means "go on", also for rejected
// fixtures.
std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) const {
    struct Query : b2QueryCallback {
        const PhysicsSystem* system;
        b2CircleShape circle;
        b2Transform xf;
        uint32_t mask;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !system->Accepts(*c, mask))
                return true;
            // A chain shape has one broad-phase entry per segment and can be reported several
            // times, but its collider is listed once.
            if (std::find(found.begin(), found.end(), c) != found.end())
                return true;
            const b2Shape* shape = f->GetShape();
            for (int i = 0; i < shape->GetChildCount(); ++i)
                if (b2TestOverlap(&circle, 0, shape, i, xf, f->GetBody()->GetTransform())) {
                    found.push_back(c);
                    break;
                }
            return true;
        }
    } query;
    // Written as a negation so that a NaN radius is rejected too.
    if (!(radius >= 0.f) || !std::isfinite(point.x) || !std::isfinite(point.y))
        return {};
    query.system = this;
    // A radius of 0 becomes a tiny circle, which makes it a point query.
    query.circle.m_radius = std::max(radius, 1e-4f);
    query.xf.Set({point.x, point.y}, 0.f);
    query.mask = layerMask;
    b2AABB box;
    query.circle.ComputeAABB(&box, query.xf, 0);
    world_->QueryAABB(&query, box);
    return std::move(query.found);
}

Collider2D* PhysicsSystem::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) const {
    auto all = OverlapCircleAll(point, radius, layerMask);
    // The first in broad-phase order, which need not be the nearest.
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
    struct Cast : b2RayCastCallback {
        const PhysicsSystem* system;
        uint32_t mask;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // In Box2D -1 means "ignore this fixture and continue with the ray unchanged".
            if (!c || !system->Accepts(*c, mask))
                return -1.f;
            hit.collider = c;
            hit.point = {p.x, p.y};
            hit.normal = {n.x, n.y};
            hit.fraction = fraction;
            // Returning the fraction shortens the ray to this hit. Later reports can only be
            // closer, so the last one stored is the nearest.
            return fraction;
        }
    } cast;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance > 0.f) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return {};
    // The default distance is infinite; the cap keeps the end point finite.
    float length = std::min(distance, 1e5f);
    cast.system = this;
    cast.mask = layerMask;
    Vec2 end = origin + dir * length;
    world_->RayCast(&cast, {origin.x, origin.y}, {end.x, end.y});
    // The fraction refers to the capped length: 0.25 of a 20 m ray is a distance of 5 m.
    if (cast.hit)
        cast.hit.distance = cast.hit.fraction * length;
    return cast.hit;
}

}  // namespace engine
