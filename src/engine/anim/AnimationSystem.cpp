/*
 * Advances the skeleton components of the scene and the UI each frame, and loads their rigs on
 * demand. Rig answers from a cache by name and falls back to LoadRig, which reads a JSON file and
 * stores the result.
 */
#include "engine/anim/AnimationSystem.h"

#include <fstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/InstanceList.h"
#include "engine/ui/SkeletonGraphic.h"

namespace engine {

namespace {

// Callbacks may add or destroy skeletons: walk a snapshot of handles.
template <class T>
void AdvanceAll(float dt, float unscaledDt) {
    std::vector<Ref<T>> all;
    for (T* s : InstanceList<T>::All())
        all.emplace_back(s);
    for (auto& ref : all) {
        T* s = ref.GetLive();
        if (s && s->autoUpdate && s->IsActiveAndEnabled())
            s->Advance(s->unscaledTime ? unscaledDt : dt);
    }
}

}  // namespace

void AnimationSystem::FrameUpdate(float dt, float unscaledDt) {
    // The graphics are listed only after the animations have run their callbacks.
    AdvanceAll<SkeletonAnimation>(dt, unscaledDt);
    AdvanceAll<SkeletonGraphic>(dt, unscaledDt);
}

std::shared_ptr<const SkeletonData> AnimationSystem::Rig(const std::string& name) {
    if (auto it = rigs_.find(name); it != rigs_.end())
        return it->second;
    // Without an engine the path is relative to the working directory.
    Engine* engine = Engine::TryGet();
    std::filesystem::path dir = engine ? engine->Config().contentDir : std::filesystem::path{};
    return LoadRig(name, dir / "rigs" / (name + ".json"));
}

std::shared_ptr<const SkeletonData> AnimationSystem::LoadRig(const std::string& name,
                                                             const std::filesystem::path& file) {
    std::shared_ptr<const SkeletonData> rig;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("rig " + name + ": cannot read " + file.string());
    } else {
        // Exceptions are off, so bad JSON comes back as a discarded value.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        std::string error;
        if (doc.is_discarded())
            error = "not valid JSON";
        else
            rig = SkeletonData::Parse(doc, error);
        if (!rig)
            Log::Error("rig " + name + ": " + file.string() + ": " + error);
    }
    // A failure is stored as null, so Rig neither reads the file nor logs again. A direct LoadRig
    // does read again, and holders of the old rig keep it.
    rigs_[name] = rig;
    return rig;
}

// True only the first time a key is given, since emplace refuses duplicates.
bool AnimationSystem::FirstReport(std::string_view key) {
    return reported_.emplace(key).second;
}

}  // namespace engine
