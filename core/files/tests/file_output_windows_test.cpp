// The file writer on Windows, run under Wine: names in any script, a file
// replaced whole, the temporary removed when the user interrupts, and the
// messages Linux gives for the same faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <windows.h>

#include "files/file_output.h"
#include "files/interrupt_cleanup.h"
#include "files/path_name.h"

namespace morvena {
namespace {

namespace fs = std::filesystem;

class FileOutputWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              (L"morvena-files-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               fs::path(testing::UnitTest::GetInstance()->current_test_info()->name()).native());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::all, ignored);
    fs::remove_all(folder_, ignored);
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Everything in the folder but the files named, so a temporary left
  // behind shows.
  std::vector<std::wstring> Entries() const {
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().native());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(FileOutputWindowsTest, WritesAndReplacesNamesOutsideTheCodePage) {
  // Greek and Chinese, given as the command line gives them: UTF-8.
  for (const std::string name : {"\xce\xb5\xce\xba\xcf\x81\xce\xb5\xce\xbc\xce\xad\xcf\x82.png",  // εκρεμές
                                  "\xe6\x91\x86\xe9\x94\xa4.svg"}) {                              // 摆锤
    const fs::path path = folder_ / PathOfName(name);
    WriteFileAtomically(path, "first\n", "PNG");
    WriteFileAtomically(path, "second, longer\r\n\n", "PNG");
    EXPECT_EQ(Contents(path), "second, longer\r\n\n") << name;
    EXPECT_EQ(NameOfPath(path.filename()), name);
  }
  // The names as Windows holds them, and no temporary left beside them.
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"\u03b5\u03ba\u03c1\u03b5\u03bc\u03ad\u03c2.png", L"\u6446\u9524.svg"}));
}

TEST_F(FileOutputWindowsTest, FailuresSayWhatLinuxSays) {
  WriteFileAtomically(folder_ / "file", "a file, not a folder", "CSV");
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {folder_ / "missing" / "plot.png", "No such file or directory"},
      {folder_, "Is a directory"},
      {folder_ / "..", "Is a directory"},
      {folder_ / "file" / "plot.png", "Not a directory"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      WriteFileAtomically(path, "bytes", "PNG");
      ADD_FAILURE() << "wrote " << path;
    } catch (const TFileWriteError& error) {
      const std::string message = error.what();
      EXPECT_TRUE(message.starts_with("cannot write PNG file \"")) << message;
      EXPECT_TRUE(message.ends_with("\": " + reason)) << message;
    }
  }
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"file"});
}

TEST_F(FileOutputWindowsTest, ReadOnlyFileIsRefusedAndKept) {
  const fs::path path = folder_ / "kept.csv";
  WriteFileAtomically(path, "old", "CSV");
  ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_THROW(
      {
        try {
          WriteFileAtomically(path, "new", "CSV");
        } catch (const TFileWriteError& error) {
          EXPECT_TRUE(std::string(error.what()).ends_with("kept.csv\": Permission denied")) << error.what();
          throw;
        }
      },
      TFileWriteError);
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"kept.csv"});
}

TEST_F(FileOutputWindowsTest, InterruptRemovesTheGuardedFileWhileItIsOpen) {
  const fs::path temporary = folder_ / L"\u6446.tmp";
  // Opened as the writer opens its temporary: sharing deletion only.
  const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  {
    const TRemoveOnInterrupt guard(temporary);
    EXPECT_FALSE(guard.Interrupted());
    RemoveGuardedFilesNow();  // what the console control handler does first
    EXPECT_TRUE(guard.Interrupted());
  }
  ::CloseHandle(handle);
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace morvena
