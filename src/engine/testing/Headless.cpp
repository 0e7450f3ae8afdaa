#include "engine/testing/Headless.h"

#include <stdlib.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/app/EngineComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberwake-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary data directory");
    return pattern;
}

}  // namespace

Headless::Headless() : Headless(HeadlessOptions{}) {}

Headless::Headless(HeadlessOptions options)
    : previousClock_(&Clock::Current()), clock_(options.utcStart, 0.0), dataDir_(MakeTempDir()) {
    Clock::Install(&clock_);
    EngineConfig config;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.headless = true;
    config.contentDir = options.contentDir;
    config.dataDir = dataDir_;
    try {
        engine_ = std::make_unique<Engine>(std::move(config), std::move(options.renderer));
    } catch (...) {
        Clock::Install(previousClock_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        throw;
    }
    if (options.registerEngineComponents)
        RegisterEngineComponents(engine_->Registry());
}

Headless::~Headless() {
    engine_.reset();
    Clock::Install(previousClock_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void Headless::RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
        clock_.Advance(Engine::kLogicStep);
        engine_->Step();
    }
}

void Headless::RunSeconds(double seconds) {
    RunFrames(static_cast<int>(std::lround(seconds / Engine::kLogicStep)));
}

void Headless::PointerDown(float x, float y, PointerId pointer) {
    GetInput().PushPointer(pointer, x, y, PointerPhase::Down);
}

void Headless::PointerMove(float x, float y, PointerId pointer) {
    GetInput().PushPointer(pointer, x, y, PointerPhase::Move);
}

void Headless::PointerUp(float x, float y, PointerId pointer) {
    GetInput().PushPointer(pointer, x, y, PointerPhase::Up);
}

void Headless::Click(float x, float y, PointerId pointer) {
    PointerDown(x, y, pointer);
    RunFrames(1);
    PointerUp(x, y, pointer);
    RunFrames(1);
}

bool Headless::ClickObject(SceneObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("ClickObject: " + object.Path() + " has no RectTransform");
        return false;
    }
    Vec2 c = rect->ScreenCenter();
    Click(c.x, c.y);
    return true;
}

}  // namespace engine::testing
