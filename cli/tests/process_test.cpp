// morvena-cli as a whole process, as a user's shell runs it: its files, its
// streams and its exit statuses when things around it go wrong.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "png/png_reader.h"

extern char** environ;

namespace morvena::cli {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("morvena-process-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs `shellCommand` with bash, in which $CLI is morvena-cli and $DIR the
  // test's folder; keeps what it wrote to stderr and returns its exit status
  // (128 + N when signal N ended it).
  int Shell(const std::string& shellCommand) {
    const fs::path errFile = folder_ / "stderr.txt";
    const std::string command = "CLI='" + std::string(MORVENA_CLI_PATH) + "' DIR='" + folder_.string() +
                                "' bash -c '" + shellCommand + "' 2>'" + errFile.string() + "'";
    const int raw = std::system(command.c_str());
    err_ = Contents(errFile);
    fs::remove(errFile);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  std::string err_;
};

// The same picture through a file, through /dev/stdout into a file, and
// through "-" into a pipe; /dev/stdout stays the link it was.
TEST_F(ProcessTest, APictureGoesToStandardOutputWithoutReplacingIt) {
  ASSERT_EQ(Shell("$CLI --png $DIR/plain.png"), 0) << err_;
  ASSERT_EQ(Shell("$CLI --png /dev/stdout > $DIR/redirected.png"), 0) << err_;
  ASSERT_EQ(Shell("$CLI --png - | cat > $DIR/piped.png"), 0) << err_;
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  const TPngImage plain = ReadPng(folder_ / "plain.png");
  EXPECT_EQ(ReadPng(folder_ / "redirected.png"), plain);
  EXPECT_EQ(ReadPng(folder_ / "piped.png"), plain);

  // Data and picture on one redirected standard output: both are there.
  ASSERT_EQ(Shell("$CLI --format csv --png /dev/stdout > $DIR/both"), 0) << err_;
  const std::string both = Contents(folder_ / "both");
  const std::string csv = both.substr(0, both.find("\x89PNG"));
  EXPECT_TRUE(csv.starts_with("n,t_s,x1_m,x2_m\n")) << csv.substr(0, 100);
  EXPECT_EQ(both.substr(csv.size()), Contents(folder_ / "plain.png"));
}

TEST_F(ProcessTest, AStreamThatTakesNotEveryByteIsAFailure) {
  EXPECT_EQ(Shell("$CLI --png /dev/full"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PNG file \"/dev/full\": No space left on device\n");
  EXPECT_EQ(Shell("$CLI --png - > /dev/full"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PNG file to standard output: No space left on device\n");
}

// strace holds each write of the picture for a second, time enough to
// interrupt the program while its temporary file exists; the file's name
// carries the program's process id.
TEST_F(ProcessTest, AnInterruptDuringTheWriteRemovesTheTemporaryFileAndKeepsTheOldOne) {
  const fs::path file = folder_ / "plot.png";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    std::ofstream(file) << "an older file";
    const std::string cli = MORVENA_CLI_PATH;
    const std::string pathText = file.string();
    std::vector<const char*> argv = {"strace", "-o", "/dev/null", "-e", "trace=write",
                                     "-e", "inject=write:delay_enter=1000000", cli.c_str(), "--png",
                                     pathText.c_str(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t tracer = 0;
    ASSERT_EQ(posix_spawnp(&tracer, "strace", nullptr, &attributes, const_cast<char**>(argv.data()), environ), 0);
    posix_spawnattr_destroy(&attributes);

    pid_t writer = 0;
    for (int wait = 0; writer == 0 && wait < 1000; ++wait) {
      for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".morvena-")) writer = std::stoi(name.substr(9));
      }
      if (writer == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(writer, 0) << "no temporary file appeared";
    ::kill(writer, signal);
    int status = 0;
    ::waitpid(tracer, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ", status " << status;
    EXPECT_EQ(Entries(), std::vector<std::string>{"plot.png"}) << "signal " << signal;
    EXPECT_TRUE(Contents(file) == "an older file") << "signal " << signal;
  }
}

// Errors that are no arithmetic fault: one line naming the problem, status 2,
// no picture. The font is hidden by naming a missing file in the variable the
// program takes its font path from.
TEST_F(ProcessTest, ErrorsThatAreNoFaultAreOneLineAndStatusTwo) {
  struct TCase {
    std::string command;
    std::string message;
  };
  std::vector<TCase> cases = {
      {"MORVENA_FONT=$DIR/missing.ttf $CLI --png $DIR/plot.png",
       "cannot load the font \"Liberation Sans\" (FreeType cannot read " + (folder_ / "missing.ttf").string() +
           ", named by MORVENA_FONT); install the package fonts-liberation"},
  };
#if !defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reserves far more address space than any limit
  // that would leave the picture too little.
  cases.push_back({"ulimit -v 200000; $CLI --size 10000x10000 --png $DIR/plot.png", "out of memory"});
#endif
  for (const TCase& c : cases) {
    EXPECT_EQ(Shell(c.command), 2) << c.command;
    EXPECT_EQ(err_, "morvena-cli: " + c.message + "\n") << c.command;
    EXPECT_EQ(Entries(), std::vector<std::string>{}) << c.command;
  }
  // The variable is honoured, not merely fatal: naming the real font works.
  EXPECT_EQ(Shell("MORVENA_FONT=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf "
                  "$CLI --png $DIR/plot.png"),
            0)
      << err_;
}

// A standard stream that cannot be written or read is one line on stderr and
// exit status 2, never a silent success or an empty batch.
TEST_F(ProcessTest, AFailedStandardStreamIsOneLineAndStatusTwo) {
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {"$CLI > /dev/full", "cannot write to standard output: No space left on device"},
      {"$CLI --format json >&-", "cannot write to standard output: Bad file descriptor"},
      {"$CLI --batch < $DIR", "cannot read standard input: Is a directory"},
      {"$CLI --batch <&-", "cannot read standard input: Bad file descriptor"},
      // Endless input: only stopping at the first failed write ends it.
      {"yes \"10 1000 1000 100 5 0 0 0 100\" | timeout 30 $CLI --batch > /dev/full",
       "cannot write to standard output: No space left on device"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shell(c.command), 2) << c.command;
    EXPECT_EQ(err_, "morvena-cli: " + c.message + "\n") << c.command;
  }
}

// With SIGPIPE ignored a reader that goes away is seen as a failed write:
// the batch ends at once, quietly, with a status that is not success.
TEST_F(ProcessTest, ABatchWhoseReaderHasGoneEndsQuietly) {
  const int status = Shell(
      "trap \"\" PIPE; yes \"10 1000 1000 100 5 0 0 0 100\" 2>/dev/null | timeout 30 $CLI --batch | head -1 "
      ">/dev/null; exit ${PIPESTATUS[1]}");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err_, "");
}

// The largest resident size the command reached, in kB, and what it wrote.
long PeakKilobytes(const std::string& command) {
  pid_t child = 0;
  std::vector<const char*> argv = {"bash", "-c", command.c_str(), nullptr};
  if (posix_spawnp(&child, "bash", nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

// A 50 MB line is read past, not into memory: the program needs no more
// for it than for a short line (the margin is for the allocator's moods).
TEST_F(ProcessTest, ABatchLineOfFiftyMegabytesIsRejectedWithoutBeingHeldInMemory) {
  const fs::path longInput = folder_ / "long.txt";
  const fs::path shortInput = folder_ / "short.txt";
  {
    std::ofstream stream(longInput, std::ios::binary);
    const std::string chunk(1 << 20, '1');
    for (int i = 0; i < 50; ++i) stream << chunk;
    stream << "\n";
    std::ofstream(shortInput) << "1\n";
  }
  const std::string cli = MORVENA_CLI_PATH;
  const fs::path out = folder_ / "out.txt";
  const long shortPeak = PeakKilobytes("exec '" + cli + "' --batch < '" + shortInput.string() + "' > '" +
                                       out.string() + "'");
  const long longPeak = PeakKilobytes("exec '" + cli + "' --batch < '" + longInput.string() + "' > '" +
                                      out.string() + "'");
  EXPECT_EQ(Contents(out), "{\"error\":\"line 1: longer than 4096 bytes.\"}\n");
  EXPECT_GT(shortPeak, 0);
  EXPECT_LT(longPeak - shortPeak, 8 * 1024) << "peak " << longPeak << " kB against " << shortPeak << " kB";
}

}  // namespace
}  // namespace morvena::cli
