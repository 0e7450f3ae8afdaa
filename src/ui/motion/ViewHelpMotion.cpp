/*
 * Runs the battle views' motions by hooking handlers onto a view's own events. StartMotion makes a
 * shared record and ties it to the view's disposal; the motion then hooks its frame or physics
 * handler, which lets a step struct or a ViewHelp formula work out the move and releases the
 * record when the motion ends. State that several handlers of one motion change sits behind shared
 * pointers, because each handler keeps its own captures.
 */
#include <memory>
#include <utility>

#include "battle/views/RigidbodyView.h"
#include "battle/views/TriggerView.h"
#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/motion/MotionSteps.h"
#include "ui/motion/ViewHelp.h"
#include "world/ViewRef.h"

namespace Game {

namespace {

// The subscriptions of one running motion. The view's lists own the handlers and the handlers share
// this record; releasing removes them by token, so nothing here locks a list while it is cleared.
class Motion {
  public:
    template <class... A, class F>
    void Hook(Core::BasicMulticast<A...>& list, F&& handler) {
        const uint64_t token =
            list.Add(typename Core::BasicMulticast<A...>::DelegateType(std::forward<F>(handler)));
        // The remover holds a reference to the list and the token but not the record, so handlers
        // that own the record form no ownership cycle. The list must outlive the motion.
        removers_.push_back([&list, token] { list.RemoveToken(token); });
    }
    void Release() {
        // Removing a handler can drop the last owner of this record, and a remover could lead back
        // here. Working from a local list keeps the loop off the member, and a second Release
        // finds nothing to remove.
        auto removers = std::move(removers_);
        removers_.clear();
        for (auto& remove : removers)
            remove();
    }

  private:
    std::vector<std::function<void()>> removers_;
};

float FrameTime() {
    return engine::Engine::Get().DeltaTime();
}
float StepTime() {
    return engine::Engine::Get().FixedDeltaTime();
}

void Face(ViewBase& view, engine::Vec3 point) {
    view.GetTransform().localEulerAngles = {0.f, 0.f, ViewHelp::Heading(view.Position(), point)};
}

// Every motion ends when its view is disposed.
template <class View>
std::shared_ptr<Motion> StartMotion(View& view) {
    auto m = std::make_shared<Motion>();
    m->Hook(view.OnTriggerrDisposeEvent, [m] { m->Release(); });
    return m;
}

}  // namespace

void ViewHelp::Move(TriggerView& view, engine::Vec3 point, bool lookAtTarget, Finish finish,
                    float arrivedDistance) {
    // Aims once; afterwards the flight follows the view's up axis and doesn't track the point.
    if (lookAtTarget)
        Face(view, point);
    auto m = StartMotion(view);
    // Whether there is a finish must be read here, before the handler below moves it away.
    const MoveStep step{point, arrivedDistance, static_cast<bool>(finish)};
    TriggerView* v = &view;
    m->Hook(view.OnTriggerrUpdateEvent, [m, v, step, finish = std::move(finish)] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        if (step.Advance(v->GetTransform(), v->Speed(), FrameTime())) {
            // Released first, so that a finish which starts another motion on this view doesn't
            // leave this one running beside it.
            m->Release();
            Tools::Notify(finish);
        }
    });
}

void ViewHelp::MoveDistance(TriggerView& view, engine::Vec3 point, float distance, bool lookAtTarget,
                            Finish finish) {
    if (lookAtTarget)
        Face(view, point);
    auto m = StartMotion(view);
    // The distance counts from the position at the call; the point serves only for aiming.
    const MoveDistanceStep step{view.Position(), distance};
    TriggerView* v = &view;
    m->Hook(view.OnTriggerrUpdateEvent, [m, v, step, finish = std::move(finish)] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        if (step.Advance(v->GetTransform(), v->Speed(), FrameTime())) {
            m->Release();
            Tools::Notify(finish);
        }
    });
}

void ViewHelp::MoveToTarget(RigidbodyView& view, ViewBase& target, Finish finish) {
    auto m = StartMotion(view);
    auto touching = std::make_shared<bool>(false);
    RigidbodyView* v = &view;
    const ViewRef<ViewBase> ref(&target);
    auto done = std::make_shared<Finish>(std::move(finish));
    // Reaching the target doesn't release this motion: it goes on following until the view is
    // disposed, so the finish may be called many times.
    m->Hook(view.OnTriggerrFixedUpdateEvent, [m, v, ref, touching, done] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        engine::Rigidbody2D* rb = v->Rb();
        ViewBase* t = ref.Get();
        if (!rb)
            return;
        if (!t) {
            // The hook stays, so the velocity is set to zero again on each later step.
            rb->SetVelocity({});
            return;
        }
        const engine::Vec3 bodyPos{rb->Position().x, rb->Position().y, 0.f};
        if ((t->Position().XY() - bodyPos.XY()).Length() < HomingStep::kArrivedDistance)
            Tools::Notify(*done);
        v->SetMirrorX(NeedMarrior(*v, *t));
        rb->SetVelocity(HomingVelocity(bodyPos, t->Position(), v->Speed(), *touching));
    });
    m->Hook(view.OnCollisionEnterEvent, [ref, touching, done](ViewBase* other) {
        // The null test matters: a gone target makes ref.Get() null too, and a null other would
        // otherwise match it.
        if (other && other == ref.Get()) {
            *touching = true;
            Tools::Notify(*done);
        }
    });
    m->Hook(view.OnCollisionExitEvent, [ref, touching](ViewBase* other) {
        if (other && other == ref.Get())
            *touching = false;
    });
}

void ViewHelp::MoveToTarget(TriggerView& view, ViewBase& target, Finish finish) {
    auto m = StartMotion(view);
    auto step = std::make_shared<HomingStep>(HomingStep::Aim(view.Position(), target.Position()));
    TriggerView* v = &view;
    const ViewRef<ViewBase> ref(&target);
    auto done = std::make_shared<Finish>(std::move(finish));
    m->Hook(view.OnTriggerrUpdateEvent, [m, v, ref, step, done] {
        ViewBase* t = ref.Get();
        if (v->Disposed() || !t) {
            m->Release();
            return;
        }
        const bool arrived = step->Advance(v->GetTransform(), t->Position(), v->Speed(), FrameTime());
        // Mirrored after the step, so the side is judged from the new position.
        v->SetMirrorX(NeedMarrior(*v, *t));
        if (arrived) {
            m->Release();
            Tools::Notify(*done);
        }
    });
    m->Hook(view.OnTriggerrEnterEvent, [m, ref, step, done](TriggerView*, ViewBase* other) {
        if (!other || other != ref.Get())
            return;
        step->touching = true;
        // Drops the frame handler too, so contact and closeness don't both report the arrival.
        m->Release();
        Tools::Notify(*done);
    });
    m->Hook(view.OnTriggerrExitEvent, [ref, step](TriggerView*, ViewBase* other) {
        if (other && other == ref.Get())
            step->touching = false;
    });
}

void ViewHelp::MoveToDir(RigidbodyView& view, engine::Vec3 direction) {
    auto m = StartMotion(view);
    // Normalising leaves only the heading, while the speed is read anew each step: (3, 4) becomes
    // (0.6, 0.8), and speed 5 gives velocity (3, 4).
    const engine::Vec2 dir = direction.XY().Normalized();
    RigidbodyView* v = &view;
    m->Hook(view.OnTriggerrFixedUpdateEvent, [m, v, dir] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        if (engine::Rigidbody2D* rb = v->Rb())
            rb->SetVelocity(dir * v->Speed());
    });
}

void ViewHelp::Parabola(TriggerView& view, engine::Vec3 start, engine::Vec3 end, float duration) {
    auto m = StartMotion(view);
    auto step =
        std::make_shared<ParabolaStep>(ParabolaStep::Launch(view.GetTransform(), start, end, duration));
    TriggerView* v = &view;
    // There is no landing test, so the arc runs until the view is disposed.
    m->Hook(view.OnTriggerrFixedUpdateEvent, [m, v, step] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        step->Advance(v->GetTransform(), StepTime());
    });
}

void ViewHelp::Rotate(TriggerView& view, engine::Vec3 axis, float speed) {
    auto m = StartMotion(view);
    TriggerView* v = &view;
    m->Hook(view.OnTriggerrUpdateEvent, [m, v, axis, speed] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        // No frame time enters, and the axis length scales the turn: axis (0, 0, 2) with speed 3
        // adds 6 degrees each frame.
        v->GetTransform().localEulerAngles += axis * speed;
    });
}

void ViewHelp::RotateAroundTarget(TriggerView& view, ViewBase& target, float speed, float radius) {
    auto m = StartMotion(view);
    TriggerView* v = &view;
    const ViewRef<ViewBase> ref(&target);
    m->Hook(view.OnTriggerrUpdateEvent, [m, v, ref, speed, radius] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        // With the target gone this motion leaves the view where it is, though the handler remains
        // hooked.
        if (ViewBase* t = ref.Get()) {
            engine::Transform& self = v->GetTransform();
            // Both positions are local, so the circle is centred on the target only when the two
            // share a parent space.
            self.localPosition =
                OrbitStep(t->GetTransform().localPosition, self.localPosition, speed, radius);
        }
    });
}

void ViewHelp::RotateAroundTarget(TriggerView& view, engine::Transform& root, float speed, float radius) {
    auto m = StartMotion(view);
    TriggerView* v = &view;
    // The reference is to the scene object, so a root that goes away during the orbit is noticed
    // through GetLive before its transform is read.
    const engine::Ref<engine::SceneObject> ref(&root.GetObject());
    m->Hook(view.OnTriggerrUpdateEvent, [m, v, ref, speed, radius] {
        if (v->Disposed()) {
            m->Release();
            return;
        }
        if (engine::SceneObject* r = ref.GetLive()) {
            engine::Transform& self = v->GetTransform();
            self.SetPosition(OrbitStep(r->GetTransform().Position(), self.Position(), speed, radius));
        }
    });
}

void ViewHelp::AttackBack(ViewBase& view, ViewBase& target, float intensity) {
    // A target without a rigid body is left alone.
    if (auto* rb = target.GetObject().GetComponent<engine::Rigidbody2D>())
        rb->AddForce(AttackBackForce(view.Position(), target.Position(), intensity),
                     engine::ForceMode2D::Force);
}

bool ViewHelp::NeedMarrior(const ViewBase& view, const ViewBase& target) {
    return NeedMarrior(view.GetTransform(), target.GetTransform());
}

std::vector<engine::Vec3> ViewHelp::AverageCircle(const ViewBase&, const ViewBase& target, float radius,
                                                  int num) {
    return AverageCircle(target.GetTransform(), radius, num);
}

}  // namespace Game
