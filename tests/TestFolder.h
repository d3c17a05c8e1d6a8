#pragma once
// A scratch folder of the running test's own, named after a prefix, the process and the test, so tests
// that run at once (several programs, or ctest -j) never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vorlan::testing {

// The folder, emptied and created afresh.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + "-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vorlan::testing
