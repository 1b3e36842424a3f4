#pragma once
// The shaving tests' fixture: the shaving level's main scene (ShaveWorld) per test.
#include "tests/game/play/shave/ShaveWorld.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace atelier::shavetest {
class ShaveFixture : public ::testing::Test, public ShaveWorld {
protected:
    explicit ShaveFixture(std::string steps = "10+1_1") : ShaveWorld(std::move(steps)) {}
};
} // namespace atelier::shavetest
