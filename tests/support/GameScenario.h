#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/HeadlessEngine.h"

namespace testing_support {

// The real game, headless and seeded, driven by scripts as a player would drive it.
class GameScenario : public ::testing::Test {
protected:
    GameScenario(std::string dataPrefix, uint64_t seed) : m_dataPrefix(std::move(dataPrefix)), m_seed(seed) {
    }

    void SetUp() override {
        eng::Log::SetEcho(false);
        engine = eng::Engine::Create(HeadlessOptions(m_dataPrefix, 270, 480));
        ASSERT_TRUE(engine);
        eng::Random::Seed(m_seed);
        runner = std::make_unique<tob::ScriptRunner>(*engine, dump, errors);
        tob::RegisterGame(*engine, runner.get());
    }

    void TearDown() override {
        runner.reset();
        engine.reset();
        eng::Log::SetEcho(true);
    }

    // Runs script lines; every step must be carried out and every expect hold.
    void Run(const std::string& script) {
        tob::ScriptResult result = runner->RunText(script);
        EXPECT_EQ(result.exitStatus, 0) << errors.str();
    }

    std::unique_ptr<eng::Engine> engine;
    std::ostringstream dump;
    std::ostringstream errors;
    std::unique_ptr<tob::ScriptRunner> runner;

private:
    std::string m_dataPrefix;
    uint64_t m_seed;
};

}  // namespace testing_support
