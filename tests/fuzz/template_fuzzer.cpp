#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FuzzLog.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/testing/Headless.h"

namespace {

// One headless engine (no window, no audio device) with the engine's components registered, so that
// their property readers see the input too.
engine::testing::Headless& Host() {
    static auto host = [] {
        enginefuzz::QuietCheckedLog();
        return std::make_unique<engine::testing::Headless>();
    }();
    return *host;
}

}  // namespace

// The input is a prefab or scene document: parsed, built, run one frame and destroyed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::testing::Headless& host = Host();
    host.log.Clear();  // it captures every line; over millions of inputs that is the whole memory
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TemplateDocument doc = engine::TemplateBuilder::ParseText(text, "prefab", "fuzz.json");
    if (!doc)
        return 0;
    engine::TemplateBuilder builder(host.GetEngine().Registry());
    std::vector<engine::SceneObject*> roots;
    if (engine::TemplateBuilder::IsPrefabDocument(*doc, "fuzz.json", false)) {
        if (engine::SceneObject* root = builder.BuildPrefab(*doc, "fuzz.json"))
            roots.push_back(root);
    } else if (engine::TemplateBuilder::IsSceneDocument(*doc, "fuzz.json", false)) {
        roots = builder.BuildScene(*doc, "fuzz.json");
    }
    host.RunFrames(1);
    for (engine::SceneObject* root : roots)
        engine::SceneObject::Destroy(*root);
    host.RunFrames(1);
    return 0;
}
