#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MiniWorld.h"

namespace toolstest {
namespace {

// Every rule test breaks this world in one place; it must be clean to begin with.
TEST(DataCheckWorld, TheSmallWorldPassesEveryRule) {
    MiniWorld world;
    EXPECT_THAT(world.Check(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace toolstest
