#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class LineRenderer;
class ParticleSystem;
class TemplateContext;
class TrailRenderer;

// Properties of the effect components in scene and prefab documents. Ranges are a number or
// [min, max]; bursts are [{"time": t, "count": n}, ...]; line points are [[x, y], ...].
void ReadParticleSystem(ParticleSystem& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadLineRenderer(LineRenderer& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadTrailRenderer(TrailRenderer& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
