/*
 * Fills particle, line and trail components from the JSON properties of a document. The readers
 * take a component that already holds its starting values and overwrite the fields whose keys are
 * given; malformed ranges and lists are reported through props::BadValue. Lists are built aside
 * and moved in only when whole, so one bad entry leaves the old list in place. Sorting and
 * WidthAndColour hold keys that several readers share.
 */
#include "engine/render/EffectReaders.h"

#include <string>

#include "engine/app/JsonProps.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/templates/TemplateContext.h"

namespace engine {
namespace {

// Returns true only when out was set. 2 gives a range of just that number, [1, 3] one from 1 to 3;
// a missing key returns false silently, and another shape, such as [1, 2, 3], is reported. In both
// false cases out keeps its value.
bool Range(const nlohmann::json& p, const char* key, FloatRange& out, TemplateContext& ctx) {
    auto it = p.find(key);
    if (it == p.end())
        return false;
    if (it->is_number()) {
        out = FloatRange(it->get<float>());
        return true;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    props::BadValue(key, "a number or [min, max]", ctx);
    return false;
}

void Sorting(const nlohmann::json& p, int& layer, int& order, TemplateContext& ctx) {
    props::Int(p, "sortingLayer", layer, ctx);
    props::Int(p, "sortingOrder", order, ctx);
}

// "width" sets both ends, "color" both colours; the start/end keys refine them.
void WidthAndColour(const nlohmann::json& p, float& w0, float& w1, Color& c0, Color& c1,
                    TemplateContext& ctx) {
    // The shared key must be read first, or it would overwrite the ends: "width": 2 with
    // "endWidth": 0 gives a taper from 2 to 0.
    float w = 0.f;
    if (props::Float(p, "width", w, ctx))
        w0 = w1 = w;
    props::Float(p, "startWidth", w0, ctx);
    props::Float(p, "endWidth", w1, ctx);
    Color c;
    if (props::ColorValue(p, "color", c, ctx))
        c0 = c1 = c;
    props::ColorValue(p, "startColor", c0, ctx);
    props::ColorValue(p, "endColor", c1, ctx);
}

}  // namespace

void ReadParticleSystem(ParticleSystem& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Float(p, "duration", c.duration, ctx);
    props::Bool(p, "loop", c.loop, ctx);
    props::Bool(p, "playOnAwake", c.playOnAwake, ctx);
    Range(p, "startLifetime", c.startLifetime, ctx);
    Range(p, "startSpeed", c.startSpeed, ctx);
    Range(p, "startSize", c.startSize, ctx);
    props::ColorValue(p, "startColor", c.startColor, ctx);
    props::Int(p, "maxParticles", c.maxParticles, ctx);
    props::Enum(p, "simulationSpace", c.simulationSpace,
                {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}}, ctx);
    props::Bool(p, "unscaledTime", c.unscaledTime, ctx);
    props::Float(p, "rateOverTime", c.rateOverTime, ctx);
    if (auto it = p.find("bursts"); it != p.end()) {
        bool ok = it->is_array();
        std::vector<ParticleBurst> bursts;
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const auto& b = (*it)[i];
            // A missing count yields a null value here, which is not a number, so b["count"] below
            // is read only when present; on a const object a missing key is not allowed there.
            ok = b.is_object() && b.value("count", nlohmann::json()).is_number();
            // The time may be left out: {"count": 5} is a burst of 5 at time 0.
            if (ok)
                bursts.push_back({b.value("time", 0.f), b["count"].get<int>()});
        }
        // An empty array counts as valid and clears the bursts.
        if (ok)
            c.bursts = std::move(bursts);
        else
            props::BadValue("bursts", "[{\"time\": t, \"count\": n}, ...]", ctx);
    }
    props::Float(p, "shapeRadius", c.shapeRadius, ctx);
    props::Float(p, "direction", c.direction, ctx);
    props::Float(p, "spread", c.spread, ctx);
    // Both ends are read whether or not the first is given.
    const bool colorFrom = props::ColorValue(p, "colorFrom", c.colorFrom, ctx);
    const bool colorTo = props::ColorValue(p, "colorTo", c.colorTo, ctx);
    // One end is enough to switch the effect on; the other keeps the value c already has.
    if (colorFrom || colorTo)
        c.colorOverLifetime = true;
    const bool sizeFrom = props::Float(p, "sizeFrom", c.sizeFrom, ctx);
    const bool sizeTo = props::Float(p, "sizeTo", c.sizeTo, ctx);
    if (sizeFrom || sizeTo)
        c.sizeOverLifetime = true;
    props::String(p, "sprite", c.sprite, ctx);
    // Read as int and then wrapped to unsigned: -1 becomes 4294967295. Without the key c.seed is
    // left alone.
    int seed = 0;
    if (props::Int(p, "seed", seed, ctx))
        c.seed = static_cast<uint32_t>(seed);
    Sorting(p, c.sortingLayer, c.sortingOrder, ctx);
}

void ReadLineRenderer(LineRenderer& c, const nlohmann::json& p, TemplateContext& ctx) {
    if (auto it = p.find("points"); it != p.end()) {
        bool ok = it->is_array();
        std::vector<Vec3> pts;
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const auto& q = (*it)[i];
            ok = q.is_array() && (q.size() == 2 || q.size() == 3);
            // Each coordinate is checked before get<float>, which throws on a non-number such as a
            // string.
            for (size_t k = 0; ok && k < q.size(); ++k)
                ok = q[k].is_number();
            // z falls back to 0, so [1, 2] becomes (1, 2, 0).
            if (ok)
                pts.push_back(
                    {q[0].get<float>(), q[1].get<float>(), q.size() == 3 ? q[2].get<float>() : 0.f});
        }
        if (ok)
            c.points = std::move(pts);
        else
            props::BadValue("points", "[[x, y], ...]", ctx);
    }
    props::Bool(p, "useWorldSpace", c.useWorldSpace, ctx);
    props::Bool(p, "loop", c.loop, ctx);
    WidthAndColour(p, c.startWidth, c.endWidth, c.startColor, c.endColor, ctx);
    props::String(p, "sprite", c.sprite, ctx);
    Sorting(p, c.sortingLayer, c.sortingOrder, ctx);
}

void ReadTrailRenderer(TrailRenderer& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Float(p, "time", c.time, ctx);
    props::Float(p, "minVertexDistance", c.minVertexDistance, ctx);
    props::Bool(p, "emitting", c.emitting, ctx);
    WidthAndColour(p, c.startWidth, c.endWidth, c.startColor, c.endColor, ctx);
    props::String(p, "sprite", c.sprite, ctx);
    Sorting(p, c.sortingLayer, c.sortingOrder, ctx);
}

}  // namespace engine
