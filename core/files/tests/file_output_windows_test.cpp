// The file writer on Windows, run under Wine: names in any script, a file
// replaced whole, the temporary removed when the user interrupts, and the
// messages Linux gives for the same faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include "files/file_output.h"
#include "files/interrupt_cleanup.h"
#include "files/output_set.h"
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
    // Wine gives out process ids again: a run that ended early may have
    // left this very folder, read-only files and all.
    RemoveFolder();
    fs::create_directories(folder_);
  }
  void TearDown() override { RemoveFolder(); }

  // Windows removes no read-only file: the tests' own are made writable
  // first.
  void RemoveFolder() const {
    std::error_code ignored;
    if (!fs::exists(folder_, ignored)) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_, ignored)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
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

// What committing a set of outputs throws, or "" when it succeeds.
std::string SetError(const std::vector<std::pair<fs::path, std::string_view>>& outputs) {
  try {
    TOutputSet set;
    for (const auto& [path, bytes] : outputs) set.Add(path, bytes, "PNG");
    set.Commit();
  } catch (const TFileWriteError& error) {
    return error.what();
  }
  return "";
}

// A set is written whole or not at all, on Windows too: when any of its
// outputs cannot be written, in the first place or the last, the files of
// the set are left as they were and no temporary file stays.
TEST_F(FileOutputWindowsTest, AnOutputThatFailsLeavesEveryFileOfTheSetAsItWas) {
  const fs::path first = folder_ / L"\u03b5\u03bd\u03b1.png";  // ένα
  const fs::path second = folder_ / "second.png";
  const fs::path readOnly = folder_ / "read-only.png";
  const fs::path notAFolder = folder_ / "file";
  WriteFileAtomically(readOnly, "keep me", "PNG");
  ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  WriteFileAtomically(notAFolder, "a file, not a folder", "CSV");
  const struct {
    const char* name;
    fs::path failing;
    std::string reason;
  } cases[] = {
      {"a missing folder", folder_ / "missing" / "plot.png", "No such file or directory"},
      {"a folder", folder_, "Is a directory"},
      {"a read-only file", readOnly, "Permission denied"},
      {"a file as a folder", notAFolder / "plot.png", "Not a directory"},
  };
  for (const auto& c : cases) {
    for (const bool failingFirst : {false, true}) {
      WriteFileAtomically(first, "old first", "PNG");
      WriteFileAtomically(second, "old second", "PNG");
      std::vector<std::pair<fs::path, std::string_view>> outputs = {{first, "new first"}, {second, "new second"}};
      outputs.insert(failingFirst ? outputs.begin() : outputs.end(), {c.failing, "bytes"});
      EXPECT_EQ(SetError(outputs), "cannot write PNG file \"" + NameOfPath(c.failing) + "\": " + c.reason) << c.name;
      EXPECT_EQ(Contents(first), "old first") << c.name;
      EXPECT_EQ(Contents(second), "old second") << c.name;
      EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"file", L"read-only.png", L"second.png", L"\u03b5\u03bd\u03b1.png"}))
          << c.name;
    }
  }
  ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Contents(readOnly), "keep me");
  EXPECT_EQ(SetError({{first, "new first"}, {second, "new second"}}), "");
  EXPECT_EQ(Contents(first), "new first");
  EXPECT_EQ(Contents(second), "new second");
}

// A rename that fails after others of its set took their place takes them
// back: a file that another program holds open without sharing cannot be
// replaced, and the files placed before it are their old selves again, a
// new one gone, and no temporary or second name stays.
TEST_F(FileOutputWindowsTest, ARenameThatFailsPutsBackTheFilesPlacedBeforeIt) {
  const fs::path first = folder_ / L"\u03b5\u03bd\u03b1.png";  // ένα
  const fs::path fresh = folder_ / "fresh.svg";
  const fs::path held = folder_ / "held.ppm";
  WriteFileAtomically(first, "old first", "PNG");
  WriteFileAtomically(held, "old held", "PPM");
  std::string error;
  {
    TOutputSet set;
    set.Add(first, "new first", "PNG");
    set.Add(fresh, "new fresh", "SVG");
    set.Add(held, "new held", "PPM");
    const HANDLE holder =
        ::CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    try {
      set.Commit();
    } catch (const TFileWriteError& e) {
      error = e.what();
    }
    ::CloseHandle(holder);
  }
  EXPECT_EQ(error, "cannot write PPM file \"" + NameOfPath(held) + "\": Permission denied");
  EXPECT_EQ(Contents(first), "old first");
  EXPECT_EQ(Contents(held), "old held");
  EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"held.ppm", L"\u03b5\u03bd\u03b1.png"}));
}

// Ctrl-C between the staging and the renames: the console control handler
// removes every temporary of the set, not only the last one made, and every
// old file stays as it was. A set never committed takes its temporaries
// with it too.
TEST_F(FileOutputWindowsTest, AnInterruptedSetLeavesNoTemporaryAndEveryOldFile) {
  const fs::path first = folder_ / "first.png";
  WriteFileAtomically(first, "old first", "PNG");
  {
    TOutputSet set;
    set.Add(first, "new first", "PNG");
    set.Add(folder_ / L"\u6446\u9524.svg", "new second", "SVG");
    set.Add(folder_ / "third.ppm", "new third", "PPM");
    ASSERT_EQ(Entries().size(), 4u);  // the old file and three temporaries
    RemoveGuardedFilesNow();          // what the console control handler does before the process ends
    EXPECT_EQ(Entries(), std::vector<std::wstring>{L"first.png"});
    try {
      set.Commit();
      ADD_FAILURE() << "an interrupted set was committed";
    } catch (const TFileWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write PNG file \"" + NameOfPath(first) + "\": interrupted");
    }
  }
  {
    TOutputSet set;
    set.Add(first, "not this", "PNG");
    set.Add(folder_ / "new.png", "nor this", "PNG");
  }
  EXPECT_EQ(Contents(first), "old first");
  EXPECT_EQ(Entries(), std::vector<std::wstring>{L"first.png"});
}

}  // namespace
}  // namespace morvena
