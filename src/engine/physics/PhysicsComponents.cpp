/*
 * Fills rigid body and collider components from JSON properties and registers those readers under
 * the component names used in documents. A reader asks a props helper for one key at a time and
 * calls the matching setter only when the helper returns true, so a property that was not read
 * leaves the component as it was. The collider variants share ReadCollider2D, and a malformed
 * point list is reported through the TemplateContext.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/app/JsonProps.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

void ReadRigidbody2D(Rigidbody2D& c, const nlohmann::json& p, TemplateContext& ctx) {
    RigidbodyType2D type = c.BodyType();
    if (props::Enum(p, "bodyType", type,
                    {{"Dynamic", RigidbodyType2D::Dynamic},
                     {"Kinematic", RigidbodyType2D::Kinematic},
                     {"Static", RigidbodyType2D::Static}},
                    ctx))
        c.SetBodyType(type);
    // One variable serves all the float keys. That works because a setter runs only after its own
    // read succeeded, so a value left from an earlier key is not passed on.
    float f = 0.f;
    if (props::Float(p, "mass", f, ctx))
        c.SetMass(f);
    if (props::Float(p, "gravityScale", f, ctx))
        c.SetGravityScale(f);
    if (props::Float(p, "drag", f, ctx))
        c.SetDrag(f);
    if (props::Float(p, "angularDrag", f, ctx))
        c.SetAngularDrag(f);
    bool b = false;
    if (props::Bool(p, "freezeRotation", b, ctx))
        c.SetFreezeRotation(b);
    if (props::Bool(p, "simulated", b, ctx))
        c.SetSimulated(b);
    Vec2 v;
    if (props::Vec(p, "velocity", v, ctx))
        c.SetVelocity(v);
}

void ReadCollider2D(Collider2D& c, const nlohmann::json& p, TemplateContext& ctx) {
    ColliderShape2D shape = c.Shape();
    if (props::Enum(p, "shape", shape,
                    {{"Circle", ColliderShape2D::Circle},
                     {"Box", ColliderShape2D::Box},
                     {"Edge", ColliderShape2D::Edge}},
                    ctx))
        c.SetShape(shape);
    bool b = false;
    if (props::Bool(p, "isTrigger", b, ctx))
        c.SetTrigger(b);
    Vec2 v;
    if (props::Vec(p, "offset", v, ctx))
        c.SetOffset(v);
    if (props::Vec(p, "size", v, ctx))
        c.SetSize(v);
    float f = 0.f;
    if (props::Float(p, "radius", f, ctx))
        c.SetRadius(f);
    if (props::Float(p, "friction", f, ctx))
        c.SetFriction(f);
    if (props::Float(p, "bounciness", f, ctx))
        c.SetBounciness(f);
    // The list is taken whole or not at all: the first bad entry clears ok, which ends the loop
    // and skips SetPoints. With [[0, 0], [1]] the second entry has size 1, so the point already
    // collected is dropped and BadValue is called. An empty array passes and sets an empty list.
    if (auto it = p.find("points"); it != p.end()) {
        std::vector<Vec2> points;
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const auto& pt = (*it)[i];
            ok = pt.is_array() && pt.size() == 2 && pt[0].is_number() && pt[1].is_number();
            if (ok)
                points.emplace_back(pt[0].get<float>(), pt[1].get<float>());
        }
        if (ok)
            c.SetPoints(std::move(points));
        else
            props::BadValue("points", "a list of [x, y]", ctx);
    }
}

void RegisterPhysicsComponents(ComponentRegistry& r) {
    r.Register<Rigidbody2D>("Rigidbody2D", ReadRigidbody2D);
    r.Register<Collider2D>("Collider2D", ReadCollider2D);
    // The lambda hands the derived collider to the shared reader as its base type, so a "shape"
    // key is still passed to SetShape here.
    r.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, const nlohmann::json& p,
                                                        TemplateContext& ctx) { ReadCollider2D(c, p, ctx); });
    r.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const nlohmann::json& p,
                                                  TemplateContext& ctx) { ReadCollider2D(c, p, ctx); });
    r.Register<EdgeCollider2D>("EdgeCollider2D", [](EdgeCollider2D& c, const nlohmann::json& p,
                                                    TemplateContext& ctx) { ReadCollider2D(c, p, ctx); });
}

}  // namespace engine
