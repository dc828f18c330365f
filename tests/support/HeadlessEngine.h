#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace testing_support {

// Options of a headless engine on the shipped assets with a fresh data folder of its own for the
// running test (CTest runs tests in parallel processes, so the folder is named after the test).
inline eng::EngineOptions HeadlessOptions(const std::string& prefix, int width = 270, int height = 480) {
    eng::EngineOptions options;
    options.headless = true;
    options.headlessWidth = width;
    options.headlessHeight = height;
    options.assetsDir = TOBBERLY_TEST_ASSETS;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    options.dataDir = (std::filesystem::temp_directory_path() / (prefix + "-" + test)).string();
    std::filesystem::remove_all(options.dataDir);
    return options;
}

}  // namespace testing_support
