/*
 * Builds each kind of tween as a core object, fills in its accessors, target and duration, and
 * hands it to the running engine's TweenSystem. Property tweens go through Value, which pairs a
 * getter and a setter in a ValueCore; paths and typed text have cores of their own, which prepare
 * their data in Capture and write to the scene in Render. Every maker ends in Launch, so without
 * an engine they give back an empty handle. The cores reach their objects by raw pointer, which is
 * why the makers for scene objects also name the object whose life is watched.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::tween {
namespace {

// Last step of every maker: the core must be filled in by now, because Add takes ownership of it
// and only an id comes back.
Tween Launch(std::unique_ptr<TweenCore> core, float duration) {
    TweenSystem* sys = TweenSystem::Acquire();
    if (!sys)
        return {};
    // NaN, infinity, zero and negatives all become 0: a duration of -2 is stored as 0, while 0.5
    // is kept.
    core->duration = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
    return sys->Add(std::move(core));
}

// `key` is the address KillTweens compares with, and `life` is the object whose destruction ends
// the tween. They differ for transforms, where the owning object is the one watched.
template <class T>
Tween Value(std::function<T()> get, std::function<void(const T&)> set, T end, float duration, const void* key,
            Object* life) {
    auto core = std::make_unique<ValueCore<T>>();
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->to = end;
    core->SetTarget(key, life);
    return Launch(std::move(core), duration);
}

// Has neither key nor life object, so KillTweens by target never matches it. Whatever the
// callbacks capture must outlive the tween, or the caller must kill it through its handle.
template <class T>
Tween Free(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    // An empty `set` has to stay empty here. Wrapped in the lambda it would look callable and then
    // throw std::bad_function_call when invoked.
    std::function<void(const T&)> setter;
    if (set)
        setter = [set = std::move(set)](const T& v) { set(v); };
    return Value<T>(std::move(get), std::move(setter), end, duration, nullptr, nullptr);
}

// Tweens of a transform: the object owns the transform, so its life is the one watched.
template <class T>
Tween OfTransform(Transform& t, std::function<T(Transform&)> get,
                  std::function<void(Transform&, const T&)> set, T end, float duration) {
    Transform* tr = &t;
    return Value<T>([tr, get] { return get(*tr); }, [tr, set](const T& v) { set(*tr, v); }, end, duration, tr,
                    &t.GetObject());
}

// Moves a transform along a curve and can turn it to face its heading. The fields are inputs set
// before launch; the curve exists only after Capture.
class PathCore : public TweenCore {
  public:
    Transform* transform = nullptr;
    std::vector<Vec3> points;
    PathType type = PathType::Linear;
    PathOrient orient = PathOrient::None;
    bool local = false;

  protected:
    // The object's current position becomes the first point, so two given points make a curve
    // through three. It is read in the same space as `points`, local or world, since mixing the
    // two would bend the first stretch.
    void Capture() override {
        std::vector<Vec3> all;
        all.reserve(points.size() + 1);
        all.push_back(local ? transform->localPosition : transform->Position());
        all.insert(all.end(), points.begin(), points.end());
        curve_ = PathCurve(all, type);
    }
    void Render(float, float eased, bool backward, int64_t) override {
        Vec3 p = curve_.PointAt(eased);
        if (local)
            transform->localPosition = p;
        else
            transform->SetPosition(p);
        if (orient == PathOrient::None)
            return;
        // For a heading of (1, 0), Up gives atan2(-1, 0) = -90 degrees and Right gives atan2(0, 1)
        // = 0.
        Vec3 dir = curve_.DirectionAt(eased);
        if (backward)
            dir = -dir;
        // A zero direction would come out of atan2 as 0 degrees and snap the object round.
        if (dir.Length() <= 0.f)
            return;  // standing still: keep the last heading
        // Up (0, 1) turned by a degrees is (-sin a, cos a); right (1, 0) is (cos a, sin a).
        float deg = orient == PathOrient::Up ? std::atan2(-dir.x, dir.y) * kRad2Deg
                                             : std::atan2(dir.y, dir.x) * kRad2Deg;
        // Only z is written, so the local x and y angles survive.
        if (local)
            transform->localEulerAngles.z = deg;
        else
            transform->SetRotation(deg);
    }

  private:
    PathCurve curve_;
};

// Shows a growing part of a text in a label. Each render works out the whole prefix from the eased
// position alone, so it also shrinks correctly when that position goes back.
class TypewriterCore : public TweenCore {
  public:
    Text* label = nullptr;
    std::string text;
    bool richText = true;

  protected:
    void Capture() override { reveal_ = TextReveal(text, richText); }
    void Render(float, float eased, bool, int64_t) override {
        // An ease may overshoot its range, and a negative value must not reach the conversion to
        // size_t below.
        float f = std::clamp(eased, 0.f, 1.f);
        // The small addition makes up for float rounding: a product of 2.99995 that stands for 3
        // characters gives 3, not 2.
        auto n = static_cast<size_t>(std::floor(f * static_cast<float>(reveal_.Count()) + 1e-4f));
        label->text = f >= 1.f ? reveal_.Full() : reveal_.Prefix(n);
    }

  private:
    TextReveal reveal_;
};

// Shared by Path and LocalPath, which differ only in `local`: it decides both where the start is
// read and where each position is written.
Tween MakePath(Transform& t, std::vector<Vec3> points, float duration, PathType type, PathOrient orient,
               bool local) {
    auto core = std::make_unique<PathCore>();
    core->transform = &t;
    core->points = std::move(points);
    core->type = type;
    core->orient = orient;
    core->local = local;
    core->SetTarget(&t, &t.GetObject());
    return Launch(std::move(core), duration);
}

}  // namespace

Tween Float(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Free<float>(std::move(get), std::move(set), end, duration);
}

// Runs as a float tween, so the fraction lives on between frames and only the value handed out is
// rounded: with the default rounding mode 2.5 gives 2 and 3.5 gives 4.
Tween Int(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    // As in Free, an empty callback is left empty rather than wrapped.
    std::function<float()> g;
    if (get)
        g = [get = std::move(get)] { return static_cast<float>(get()); };
    std::function<void(float)> s;
    if (set)
        s = [set = std::move(set)](float v) { set(static_cast<int>(std::nearbyint(v))); };
    return Free<float>(std::move(g), std::move(s), static_cast<float>(end), duration);
}

Tween Vector2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Free<Vec2>(std::move(get), std::move(set), end, duration);
}

Tween Vector3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Free<Vec3>(std::move(get), std::move(set), end, duration);
}

Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Free<Color>(std::move(get), std::move(set), end, duration);
}

// Reads and writes the world position, so a parent that moves meanwhile does not shift the end
// point. LocalMove is the one that travels along with the parent.
Tween Move(Transform& t, Vec3 to, float duration) {
    return OfTransform<Vec3>(
        t, [](Transform& x) { return x.Position(); }, [](Transform& x, const Vec3& v) { x.SetPosition(v); },
        to, duration);
}

Tween LocalMove(Transform& t, Vec3 to, float duration) {
    return OfTransform<Vec3>(
        t, [](Transform& x) { return x.localPosition; },
        [](Transform& x, const Vec3& v) { x.localPosition = v; }, to, duration);
}

Tween Scale(Transform& t, Vec3 to, float duration) {
    return OfTransform<Vec3>(
        t, [](Transform& x) { return x.localScale; }, [](Transform& x, const Vec3& v) { x.localScale = v; },
        to, duration);
}

Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, Vec3{to, to, to}, duration);
}

// The angle is handed on as a plain float, so nothing here picks the shorter way round.
Tween Rotate(Transform& t, float degrees, float duration) {
    return OfTransform<float>(
        t, [](Transform& x) { return x.Rotation(); }, [](Transform& x, const float& v) { x.SetRotation(v); },
        degrees, duration);
}

Tween LocalRotate(Transform& t, Vec3 euler, float duration) {
    return OfTransform<Vec3>(
        t, [](Transform& x) { return x.localEulerAngles; },
        [](Transform& x, const Vec3& v) { x.localEulerAngles = v; }, euler, duration);
}

// The clamp is on the write because an ease may overshoot: 1.05 is stored as 1. Red, green and
// blue are untouched.
Tween Fade(Graphic& g, float alpha, float duration) {
    Graphic* p = &g;
    return Value<float>([p] { return p->color.a; },
                        [p](const float& a) { p->color.a = std::clamp(a, 0.f, 1.f); }, alpha, duration, p, p);
}

// Changes one number on the group, and CanvasGroup::AlphaOf multiplies it into everything below.
Tween Fade(CanvasGroup& g, float alpha, float duration) {
    CanvasGroup* p = &g;
    return Value<float>([p] { return p->alpha; }, [p](const float& a) { p->alpha = std::clamp(a, 0.f, 1.f); },
                        alpha, duration, p, p);
}

Tween Fade(SpriteRenderer& s, float alpha, float duration) {
    SpriteRenderer* p = &s;
    return Value<float>([p] { return p->color.a; },
                        [p](const float& a) { p->color.a = std::clamp(a, 0.f, 1.f); }, alpha, duration, p, p);
}

// Writes all four channels, alpha included. With a Fade running on the same graphic, whichever
// updates later in the frame decides the alpha.
Tween ColorTo(Graphic& g, Color to, float duration) {
    Graphic* p = &g;
    return Value<Color>([p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration, p, p);
}

Tween ColorTo(SpriteRenderer& s, Color to, float duration) {
    SpriteRenderer* p = &s;
    return Value<Color>([p] { return p->color; }, [p](const Color& c) { p->color = c; }, to, duration, p, p);
}

Tween Path(Transform& t, std::vector<Vec3> points, float duration, PathType type, PathOrient orient) {
    return MakePath(t, std::move(points), duration, type, orient, false);
}

// `points` are in the parent's space, like localPosition.
Tween LocalPath(Transform& t, std::vector<Vec3> points, float duration, PathType type, PathOrient orient) {
    return MakePath(t, std::move(points), duration, type, orient, true);
}

// Builds the same list as PathCore::Capture, so the result fits the tween only if `from` is its
// real start, in the same space as `points`. A length of 7 at 2 units per second asks for a
// duration of 3.5.
float PathLength(Vec3 from, const std::vector<Vec3>& points, PathType type) {
    std::vector<Vec3> all{from};
    all.insert(all.end(), points.begin(), points.end());
    return PathCurve(all, type).Length();
}

// The text is held in the core and the label keeps what it shows until the first render.
Tween Typewriter(Text& label, std::string text, float duration, bool richText) {
    auto core = std::make_unique<TypewriterCore>();
    core->label = &label;
    core->text = std::move(text);
    core->richText = richText;
    // Replaces the default OutQuad, which would rush the first characters and drag the last.
    core->ease = Ease::Linear;
    core->SetTarget(&label, &label);
    return Launch(std::move(core), duration);
}

// Has no target of its own here. KillTweens looks only at top-level tweens, so it does not find
// one by target once a sequence has adopted it.
Sequence NewSequence() {
    Tween t = Launch(std::make_unique<SequenceCore>(), 0.f);
    return Sequence(t.Id());
}

// Uses Current rather than Acquire, so a kill with nothing to kill neither creates the system nor
// logs an error.
int KillTweens(const void* target, bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->KillTweens(target, complete) : 0;
}

}  // namespace engine::tween
