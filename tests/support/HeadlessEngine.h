#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "support/TempDir.h"

namespace testing_support {

// Options of a headless engine on the shipped assets with a fresh data folder of its own for the
// running test (made by mkdtemp, so no other test process or test run shares it).
inline eng::EngineOptions HeadlessOptions(const std::string& prefix, int width = 270, int height = 480) {
    eng::EngineOptions options;
    options.headless = true;
    options.headlessWidth = width;
    options.headlessHeight = height;
    options.assetsDir = TOBBERLY_TEST_ASSETS;
    options.dataDir = TestTempDir(prefix);
    return options;
}

}  // namespace testing_support
