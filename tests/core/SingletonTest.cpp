#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace {

struct Service : Game::Singleton<Service> {};

TEST(Singleton, TakesTheOneInTheSceneOrMakesAnObjectNamedAfterTheClass) {
    {
        engine::testing::Headless h;
        auto& placed = engine::SceneObject::Create("Placed").AddComponent<Service>();
        EXPECT_EQ(&Service::Instance(), &placed);
        EXPECT_EQ(&Service::Instance(), &placed);
        engine::SceneObject::Destroy(placed.GetObject());
        h.RunFrames(1);
        // Gone: the next call makes a fresh one rather than handing out the freed one.
        EXPECT_EQ(Service::Existing(), nullptr);
        Service& made = Service::Instance();
        EXPECT_EQ(made.GetObject().Name(), "Service");
        EXPECT_EQ(engine::SceneObject::Find("Service"), &made.GetObject());
    }
    // A new engine (a new process run in tests) starts with none.
    engine::testing::Headless h;
    EXPECT_EQ(Service::Existing(), nullptr);
}

}  // namespace
