// Writing output files: links are followed and kept, streams are written
// straight, a file keeps its permission bits, and a user who may not write a
// file or folder is refused with the real reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/file_output.h"
#include "files/output_set.h"
#include "files/tests/scratch_folder.h"

namespace morvena {
namespace {

namespace fs = std::filesystem;
using testing::TScratchFolder;

std::string Contents(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

unsigned ModeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777u;
}

// What WriteFileAtomically throws for `path`, or "" when it succeeds.
std::string WriteError(const fs::path& path, std::string_view bytes) {
  try {
    WriteFileAtomically(path, bytes, "PNG");
  } catch (const TFileWriteError& error) {
    return error.what();
  }
  return "";
}

// Everything that arrives at the read end of a pipe until it is closed.
std::string Drain(int fd) {
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return received;
}

TEST(FileOutputTest, ALinkIsFollowedAndTheFileBesideItsTargetReplaced) {
  const TScratchFolder folder("links");
  fs::create_directory(folder.Path() / "pictures");
  const fs::path target = folder.Path() / "pictures" / "real.png";
  std::ofstream(target) << "an older file";
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fs::create_symlink("pictures/real.png", folder.Path() / "plot.png");
  fs::create_symlink("plot.png", folder.Path() / "second.png");  // a link to a link
  fs::create_symlink("pictures/new.png", folder.Path() / "dangling.png");

  EXPECT_EQ(WriteError(folder.Path() / "second.png", "new bytes"), "");
  EXPECT_EQ(Contents(target), "new bytes");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "plot.png"));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "second.png"));

  EXPECT_EQ(WriteError(folder.Path() / "dangling.png", "created"), "");
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "dangling.png"));
  EXPECT_EQ(Contents(folder.Path() / "pictures" / "new.png"), "created");

  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"dangling.png", "pictures", "plot.png", "second.png"}));
  std::vector<std::string> inPictures;
  for (const auto& entry : fs::directory_iterator(folder.Path() / "pictures")) {
    inPictures.push_back(entry.path().filename().string());
  }
  std::sort(inPictures.begin(), inPictures.end());
  EXPECT_EQ(inPictures, (std::vector<std::string>{"new.png", "real.png"}));
}

// ... but for set-user-ID and set-group-ID, which new contents must not
// inherit.
TEST(FileOutputTest, AnExistingFileKeepsItsPermissionBits) {
  const TScratchFolder folder("modes");
  const fs::path file = folder.Path() / "plot.png";
  const struct {
    unsigned before;
    unsigned after;
  } cases[] = {{0600u, 0600u}, {0644u, 0644u}, {0755u, 0755u}, {0400u, 0400u},
               {04755u, 0755u}, {02755u, 0755u}, {06750u, 0750u}, {01644u, 01644u}};
  for (const auto& c : cases) {
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    ASSERT_EQ(ModeOf(file), c.before);
    if (::geteuid() != 0 && (c.before & 0200u) == 0) continue;  // refused, as a test below shows
    EXPECT_EQ(WriteError(file, "new"), "") << std::oct << c.before;
    EXPECT_EQ(ModeOf(file), c.after) << std::oct << c.before;
    EXPECT_EQ(Contents(file), "new");
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plot.png"});
}

// An access list with named entries stays the file's: the owning group keeps
// its own bits (r-x) under a mask that grants more (rwx), and the named
// user and group keep theirs. Copying the mode alone would give the owning
// group the mask's rwx and drop the named entries.
TEST(FileOutputTest, AnExistingFileKeepsItsAccessList) {
  const TScratchFolder folder("access-list");
  const fs::path file = folder.Path() / "plot.png";
  std::ofstream(file) << "old";
  const char* const kList = "user::rwx\nuser:4321:rw-\ngroup::r-x\ngroup:5432:r--\nmask::rwx\nother::---\n";
  acl_t list = acl_from_text(kList);
  ASSERT_NE(list, nullptr);
  const bool set = acl_set_file(file.c_str(), ACL_TYPE_ACCESS, list) == 0;
  const int setError = errno;
  acl_free(list);
  if (!set) {
    // A file system without access lists: then the mode is all there is.
    ASSERT_EQ(setError, ENOTSUP) << "the test's folder refused an access list";
    ASSERT_EQ(::chmod(file.c_str(), 0750), 0);
  }
  const unsigned mode = ModeOf(file);
  EXPECT_EQ(WriteError(file, "new"), "");
  EXPECT_EQ(Contents(file), "new");
  EXPECT_EQ(ModeOf(file), mode);
  acl_t kept = acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
  ASSERT_NE(kept, nullptr);
  char* text = acl_to_any_text(kept, nullptr, '\n', TEXT_NUMERIC_IDS);
  EXPECT_EQ(std::string(text) + "\n", set ? kList : "user::rwx\ngroup::r-x\nother::---\n");
  acl_free(text);
  acl_free(kept);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"plot.png"});
}

// A pipe, a device or a terminal is written to, never replaced: through a
// link to it (such as /dev/stdout, which leads to /proc/self/fd/1), by its own
// name, and as "-" for standard output.
TEST(FileOutputTest, StreamsAreWrittenStraightAndStayWhatTheyAre) {
  const TScratchFolder folder("streams");
  const std::string bytes(200000, 'p');  // more than a pipe holds at once

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), folder.Path() / "out.png");
  std::string received;
  std::thread reader([&] { received = Drain(ends[0]); });
  const std::string error = WriteError(folder.Path() / "out.png", bytes);
  ::close(ends[1]);
  reader.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "out.png"));

#ifndef MORVENA_TESTS_UNDER_EMULATOR
  // A named pipe is written once a program reads it. (A user-mode emulator
  // answers the writer's non-blocking open of a pipe that this same process
  // reads with "no reader"; the kernel does not, so this is checked where the
  // program runs natively.)
  const fs::path fifo = folder.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int fifoEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifoEnd, 0);
  ASSERT_EQ(::fcntl(fifoEnd, F_SETFL, 0), 0);
  // Before the writer opens it, a pipe that no program writes reads as
  // ended: the reader waits for the first bytes before it takes an end as
  // the end.
  std::thread fifoReader([&] {
    char buffer[4096];
    received.clear();
    for (int idle = 0; idle < 10000;) {
      const ssize_t n = ::read(fifoEnd, buffer, sizeof buffer);
      if (n > 0) {
        received.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 && received.empty()) {
        ++idle;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else {
        break;
      }
    }
    ::close(fifoEnd);
  });
  EXPECT_EQ(WriteError(fifo, bytes), "");
  fifoReader.join();
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(fs::is_fifo(fifo));
#endif

  ASSERT_EQ(::pipe(ends), 0);
  const int savedStdout = ::dup(STDOUT_FILENO);
  ::dup2(ends[1], STDOUT_FILENO);
  ::close(ends[1]);
  std::thread stdoutReader([&] { received = Drain(ends[0]); });
  std::string stdoutError;
  try {
    WriteOutput("-", bytes, "PNG");
  } catch (const TFileWriteError& e) {
    stdoutError = e.what();
  }
  ::dup2(savedStdout, STDOUT_FILENO);
  ::close(savedStdout);
  stdoutReader.join();
  EXPECT_EQ(stdoutError, "");
  EXPECT_EQ(received.size(), bytes.size());

#ifndef MORVENA_TESTS_UNDER_EMULATOR
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fifo", "out.png"}));
#else
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"out.png"}));
#endif
}

// A name of an open descriptor writes through it, at its offset: a file
// opened by the shell gets the bytes after what was written to it before.
TEST(FileOutputTest, ADescriptorNameWritesThroughTheDescriptor) {
  const TScratchFolder folder("descriptor");
  const fs::path file = folder.Path() / "out.txt";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "data,", 5), 5);
  fs::create_symlink("/dev/fd/" + std::to_string(fd), folder.Path() / "link");
  EXPECT_EQ(WriteError("/proc/self/fd/" + std::to_string(fd), "picture,"), "");
  EXPECT_EQ(WriteError(folder.Path() / "link", "more"), "");
  ::close(fd);
  EXPECT_EQ(Contents(file), "data,picture,more");
  EXPECT_EQ(WriteError("/dev/fd/" + std::to_string(fd), "x"),
            "cannot write PNG file \"/dev/fd/" + std::to_string(fd) + "\": Bad file descriptor");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link", "out.txt"}));
}

// Whatever name leads to a file this process holds open for writing is that
// descriptor: relative, through /proc/self/root, the file's own name. A
// descriptor open only for reading is no stream to write to.
TEST(FileOutputTest, ADescriptorIsKnownByWhatItIsOpenOnNotByItsName) {
  const TScratchFolder folder("descriptor-identity");
  const fs::path file = folder.Path() / "out.txt";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "data,", 5), 5);
  const fs::path before = fs::current_path();
  fs::current_path("/dev");
  const std::string relative = WriteError("fd/" + std::to_string(fd), "relative,");
  fs::current_path(before);
  EXPECT_EQ(relative, "");
  EXPECT_EQ(WriteError("/proc/self/root" + file.string(), "root,"), "");
  EXPECT_EQ(WriteError(file, "own name"), "");
  ::close(fd);
  EXPECT_EQ(Contents(file), "data,relative,root,own name");

  const fs::path readOnly = folder.Path() / "read.txt";
  std::ofstream(readOnly) << "old contents";
  const int reading = ::open(readOnly.c_str(), O_RDONLY);
  ASSERT_GE(reading, 0);
  EXPECT_EQ(WriteError(readOnly, "new"), "");
  ::close(reading);
  EXPECT_EQ(Contents(readOnly), "new");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"out.txt", "read.txt"}));
}

// What `write` throws in a child process, after `prepare` (which may end the
// child with a status of its own), with the child's exit status.
struct TChildOutcome {
  std::string message;
  int status = 0;
};

template <typename TPrepare, typename TWrite>
TChildOutcome ErrorInAChild(TPrepare prepare, TWrite write) {
  int ends[2];
  if (::pipe(ends) != 0) return {"no pipe", 0};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    prepare();
    std::string message;
    try {
      write();
    } catch (const TFileWriteError& error) {
      message = error.what();
    }
    const ssize_t ignored = ::write(ends[1], message.data(), message.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(ends[1]);
  TChildOutcome outcome{Drain(ends[0]), 0};
  ::waitpid(child, &outcome.status, 0);
  return outcome;
}

// What `write` throws in a child process that is given 10 seconds, or
// "killed" when it takes longer.
template <typename TWrite>
std::string ErrorWithinTenSeconds(TWrite write) {
  const TChildOutcome outcome = ErrorInAChild([] { ::alarm(10); }, write);
  return WIFSIGNALED(outcome.status) ? "killed" : outcome.message;
}

// A named pipe with no reader is refused at once, and a name with control
// characters shows them escaped, so the message stays one line.
TEST(FileOutputTest, APipeWithoutAReaderAndAnOddNameAreRefusedInOneLine) {
  const TScratchFolder folder("refused");
  const fs::path fifo = folder.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ErrorWithinTenSeconds([&] { WriteFileAtomically(fifo, "bytes", "PNG"); }),
            "cannot write PNG file \"" + fifo.string() + "\": a pipe that no program reads");
  EXPECT_TRUE(fs::is_fifo(fifo));

  const fs::path odd = folder.Path() / "no\nsuch\x1b[31m" / "plot.png";
  EXPECT_EQ(WriteError(odd, "bytes"), "cannot write PNG file \"" + folder.Path().string() +
                                          "/no\\nsuch\\x1b[31m/plot.png\": No such file or directory");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"fifo"});
}

// A stream that takes only part of the bytes is an error, never a success.
TEST(FileOutputTest, AStreamThatFailsIsAnError) {
  const TScratchFolder folder("failing-streams");
  fs::create_symlink("/dev/full", folder.Path() / "full.png");
  EXPECT_EQ(WriteError(folder.Path() / "full.png", "bytes"),
            "cannot write PNG file \"" + (folder.Path() / "full.png").string() + "\": No space left on device");

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const auto savedSignal = std::signal(SIGPIPE, SIG_IGN);
  const fs::path link = folder.Path() / "closed.png";
  fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), link);
  const std::string error = WriteError(link, "bytes");
  std::signal(SIGPIPE, savedSignal);
  ::close(ends[1]);
  EXPECT_EQ(error, "cannot write PNG file \"" + link.string() + "\": Broken pipe");
  EXPECT_TRUE(fs::is_symlink(link));
}

// Runs `write` in a child process as the user nobody when this test runs as
// root, so that permissions apply; returns what it threw, or "".
template <typename TWrite>
std::string ErrorAsAnOrdinaryUser(TWrite write) {
  const TChildOutcome outcome = ErrorInAChild(
      [] {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
          ::_exit(3);
        }
      },
      write);
  EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << "the child could not become nobody";
  return outcome.message;
}

TEST(FileOutputTest, AFileOrFolderTheUserMayNotWriteIsRefusedWithTheReason) {
  const TScratchFolder folder("permissions");
  const fs::path open = folder.Path() / "open";
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(open);
  fs::create_directory(locked);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  }
  const fs::path readOnly = open / "read-only.png";
  std::ofstream(readOnly) << "keep me";
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);

  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {
      {readOnly, "Permission denied"},
      {locked / "plot.png", "Permission denied"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorAsAnOrdinaryUser([&] { WriteFileAtomically(c.path, "new", "PNG"); }),
              "cannot write PNG file \"" + c.path.string() + "\": " + c.reason);
  }
  EXPECT_EQ(Contents(readOnly), "keep me");
  EXPECT_EQ(ModeOf(readOnly), 0444u);
  EXPECT_TRUE(fs::is_empty(locked));
  EXPECT_EQ(std::distance(fs::directory_iterator(open), {}), 1);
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

// A set is written whole or not at all: when any of its outputs cannot be
// written, whether in the first or the last place, the files written before
// it are left as they were and no temporary file stays.
TEST(OutputSetTest, AnOutputThatFailsLeavesEveryFileOfTheSetAsItWas) {
  const TScratchFolder folder("set");
  const fs::path first = folder.Path() / "first.png";
  const fs::path second = folder.Path() / "second.png";
  const fs::path fifo = folder.Path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    const char* name;
    fs::path failing;
    std::string reason;
  } cases[] = {
      {"a missing folder", folder.Path() / "missing" / "plot.png", "No such file or directory"},
      {"a folder", folder.Path(), "Is a directory"},
      {"a full device", "/dev/full", "No space left on device"},
      {"a pipe without a reader", fifo, "a pipe that no program reads"},
  };
  for (const auto& c : cases) {
    for (const bool failingFirst : {false, true}) {
      std::ofstream(first) << "old first";
      std::ofstream(second) << "old second";
      std::vector<std::pair<fs::path, std::string_view>> outputs = {{first, "new first"}, {second, "new second"}};
      outputs.insert(failingFirst ? outputs.begin() : outputs.end(), {c.failing, "bytes"});
      EXPECT_EQ(SetError(outputs), "cannot write PNG file \"" + c.failing.string() + "\": " + c.reason) << c.name;
      EXPECT_EQ(Contents(first), "old first") << c.name;
      EXPECT_EQ(Contents(second), "old second") << c.name;
      EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fifo", "first.png", "second.png"})) << c.name;
    }
  }
  EXPECT_EQ(SetError({{first, "new first"}, {second, "new second"}}), "");
  EXPECT_EQ(Contents(first), "new first");
  EXPECT_EQ(Contents(second), "new second");
}

// A rename that fails after others of its set took their place takes them
// back: each replaced file is its old self again (the very file, so a
// reader holding it open sees no change), a file that was new is gone, and
// no temporary or second name stays. A folder that appears in the last
// file's place between staging and placing is a failure that needs no
// rights; a mount point in its place (root, in a mount namespace of its own)
// is the other.
TEST(OutputSetTest, ARenameThatFailsPutsBackTheFilesPlacedBeforeIt) {
  const TScratchFolder folder("undone");
  const fs::path first = folder.Path() / "first.png";
  const fs::path second = folder.Path() / "second.svg";
  const fs::path fresh = folder.Path() / "fresh.ppm";
  const fs::path last = folder.Path() / "last.ppm";
  std::ofstream(first) << "old first";
  std::ofstream(second) << "old second";
  ASSERT_EQ(::chmod(second.c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat(first.c_str(), &before), 0);
  std::string error;
  try {
    TOutputSet set;
    set.Add(first, "new first", "PNG");
    set.Add(second, "new second", "SVG");
    set.Add(fresh, "new fresh", "PPM");
    set.Add(last, "new last", "PPM");
    fs::create_directories(last / "inside");
    set.Commit();
  } catch (const TFileWriteError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "cannot write PPM file \"" + last.string() + "\": Is a directory");
  EXPECT_EQ(Contents(first), "old first");
  EXPECT_EQ(Contents(second), "old second");
  EXPECT_EQ(ModeOf(second), 0640u);
  struct stat after {};
  ASSERT_EQ(::stat(first.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 1u);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"first.png", "last.ppm", "second.svg"}));

  // Placed whole, the set keeps no second name either.
  fs::remove_all(last);
  EXPECT_EQ(SetError({{first, "new first"}, {last, "new last"}}), "");
  EXPECT_EQ(Contents(first), "new first");
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"first.png", "last.ppm", "second.svg"}));
}

// What `body` returns, run as root in a child process with a mount
// namespace of its own, so that its mounts go with it; "skip: ..." where
// there is none. The folder `base` is removed afterwards.
template <typename TBody>
std::string InOwnMountNamespace(const fs::path& base, TBody body) {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    const bool own = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                     ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const std::string text = own ? body() : "skip: no mount namespace of its own (needs root)";
    const ssize_t ignored = ::write(ends[1], text.data(), text.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(ends[1]);
  const std::string result = Drain(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return result;
}

TEST(OutputSetTest, AMountPointInTheWayPutsBackTheFilesPlacedBeforeIt) {
  const fs::path base = fs::temp_directory_path() / ("morvena-files-mounted-" + std::to_string(::getpid()));
  const std::string result = InOwnMountNamespace(base, [&]() -> std::string {
    fs::create_directories(base);
    const fs::path first = base / "first.png";
    const fs::path mounted = base / "mounted.svg";
    const fs::path elsewhere = base / "elsewhere.svg";
    std::ofstream(first) << "old first";
    std::ofstream(mounted) << "old mounted";
    std::ofstream(elsewhere) << "bound";
    if (::mount(elsewhere.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) return "skip: no bind mount here";
    std::string outcome = SetError({{first, "new first"}, {mounted, "new mounted"}});
    outcome += "|" + Contents(first) + "|" + Contents(mounted);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(base)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) outcome += "|" + name;
    ::umount(mounted.c_str());
    return outcome;
  });
  if (result.starts_with("skip: ")) GTEST_SKIP() << result.substr(6);
  EXPECT_EQ(result, "cannot write PNG file \"" + (base / "mounted.svg").string() +
                        "\": Device or resource busy|old first|bound|elsewhere.svg|first.png|mounted.svg");
}

// The folder is held from the first step: renamed while the set waits, it
// still receives the files, and keeps no temporary file.
TEST(OutputSetTest, AFolderRenamedDuringTheWriteStillGetsItsFile) {
  const TScratchFolder folder("renamed");
  const fs::path before = folder.Path() / "before";
  const fs::path after = folder.Path() / "after";
  fs::create_directory(before);
  std::ofstream(before / "old.png") << "old";
  std::string error;
  try {
    TOutputSet set;
    set.Add(before / "plot.png", "picture", "PNG");
    set.Add(before / "old.png", "replaced", "PNG");
    fs::rename(before, after);
    set.Commit();
  } catch (const TFileWriteError& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(Contents(after / "plot.png"), "picture");
  EXPECT_EQ(Contents(after / "old.png"), "replaced");
  EXPECT_EQ(std::distance(fs::directory_iterator(after), {}), 2);

  // A set that is never committed takes its temporary files with it, from
  // wherever the folder went.
  {
    TOutputSet set;
    set.Add(after / "plot.png", "not this", "PNG");
    fs::rename(after, before);
  }
  EXPECT_EQ(Contents(before / "plot.png"), "picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(before), {}), 2);
}

// Two file systems may number two files alike: two fresh tmpfs mounts give
// their first file inode 2 each. A descriptor open on one of them is not
// the file of the other, so that file is replaced, not written through the
// descriptor. Mounting needs root and a mount namespace of its own, made in
// a child process so that the mounts go with it.
TEST(FileOutputTest, ADescriptorIsMatchedByDeviceAndInodeNotByInodeAlone) {
  const fs::path base = fs::temp_directory_path() / ("morvena-files-inodes-" + std::to_string(::getpid()));
  const std::string result = InOwnMountNamespace(base, [&]() -> std::string {
    fs::create_directories(base / "a");
    fs::create_directories(base / "b");
    if (::mount("tmpfs", (base / "a").c_str(), "tmpfs", 0, "size=1m") != 0 ||
        ::mount("tmpfs", (base / "b").c_str(), "tmpfs", 0, "size=1m") != 0) {
      return "skip: tmpfs cannot be mounted here";
    }
    const fs::path held = base / "a" / "held.txt";
    const fs::path other = base / "b" / "other.txt";
    const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::ofstream(other) << "old";
    struct stat heldStatus {};
    struct stat otherStatus {};
    if (fd < 0 || ::fstat(fd, &heldStatus) != 0 || ::stat(other.c_str(), &otherStatus) != 0) return "no files";
    if (heldStatus.st_ino != otherStatus.st_ino) return "skip: the two file systems numbered their files apart";
    std::string outcome = WriteError(other, "new");
    ::close(fd);
    return outcome + "|" + Contents(other) + "|" + Contents(held);
  });
  if (result.starts_with("skip: ")) GTEST_SKIP() << result.substr(6);
  EXPECT_EQ(result, "|new|");
}

}  // namespace
}  // namespace morvena
