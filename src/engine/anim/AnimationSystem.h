#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/EngineSystem.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// Advances every active skeleton once per logic frame on scaled time, and keeps the loaded rigs.
class AnimationSystem final : public EngineSystem {
  public:
    void FrameUpdate(float dt, float unscaledDt) override;

    // The rig data/rigs/<name>.json of the engine's content directory, loaded once. A missing or
    // broken rig logs one error and stays null (later asks return null quietly).
    std::shared_ptr<const SkeletonData> Rig(const std::string& name);
    // Loads from `file` under `name` (tests and tools).
    std::shared_ptr<const SkeletonData> LoadRig(const std::string& name, const std::filesystem::path& file);
    // True the first time `key` is seen: one log line per missing animation name, not one per call.
    bool FirstReport(std::string_view key);

  private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> rigs_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
