#pragma once
// A test with a folder of its own for the files morvena-cli writes, removed
// afterwards, and morvena-cli run in this process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tests/in_process_cli.h"

namespace morvena::testing {

inline std::string ContentsOf(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class TScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("morvena-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // morvena-cli with `args` and an empty standard input; keeps what it wrote.
  int Cli(std::vector<std::string_view> args) {
    const TOutcome outcome = RunCli(std::move(args));
    out_ = outcome.out;
    err_ = outcome.err;
    return outcome.status;
  }

  bool FolderIsEmpty() const { return std::filesystem::is_empty(folder_); }

  std::filesystem::path folder_;
  std::string out_;
  std::string err_;
};

}  // namespace morvena::testing
