#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

namespace detail {

// The folders made by UniqueTempDir, removed when the test program ends: by the process that
// made each one (a forked child that exits normally leaves its parent's alone).
struct TempDirs {
    std::mutex mutex;
    std::vector<std::pair<pid_t, std::string>> made;
    ~TempDirs() {
        for (const auto& [maker, path] : made) {
            if (maker == ::getpid()) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        }
    }
};

inline TempDirs& MadeTempDirs() {
    static TempDirs dirs;
    return dirs;
}

}  // namespace detail

// A fresh, empty folder "<temp>/tobberly-<label>-XXXXXX" made by mkdtemp: no other call, test
// process or test run on the machine (another worktree's suite, say) gets the same one. The label
// is only for people reading /tmp (characters other than letters, digits, "-", "_" and "." become
// "_"). The folder and everything in it is removed when the test program ends.
inline std::string UniqueTempDir(std::string label) {
    if (label.rfind("tobberly-", 0) == 0) {
        label.erase(0, 9);
    }
    for (char& c : label) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') {
            c = '_';
        }
    }
    if (label.size() > 80) {
        label.resize(80);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / ("tobberly-" + label + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a folder like " + pattern);
    }
    detail::TempDirs& dirs = detail::MadeTempDirs();
    std::lock_guard lock(dirs.mutex);
    dirs.made.emplace_back(::getpid(), pattern);
    return pattern;
}

// UniqueTempDir labelled with the running test's suite and name.
inline std::string TestTempDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return UniqueTempDir(prefix + "-" +
                         (info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("no-test")));
}

}  // namespace testing_support
