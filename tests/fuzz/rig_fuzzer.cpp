#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzLog.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

// The input is a rig document, read as AnimationSystem reads data/rigs/<Name>.json; a rig that loads
// is posed by each of its animations at its start, middle and end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enginefuzz::QuietCheckedLog();
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded())
        return 0;
    std::string error;
    std::shared_ptr<const engine::SkeletonData> rig = engine::SkeletonData::Parse(doc, error);
    if (!rig)
        return 0;
    engine::Skeleton skeleton(rig);
    for (const engine::AnimationData& animation : rig->animations) {
        for (float t : {0.f, animation.duration * 0.5f, animation.duration}) {
            skeleton.Apply(animation, t);
            skeleton.UpdateWorldTransform();
        }
    }
    skeleton.SetToSetupPose();
    (void)rig->FindAnimation("idle");
    return 0;
}
