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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "canvas/png/png_reader.h"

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

  // Data and picture on one redirected standard output: both are there,
  // whatever name leads to the file the shell opened.
  ASSERT_EQ(Shell("$CLI > $DIR/plain.csv"), 0) << err_;
  const std::string expected = Contents(folder_ / "plain.csv") + Contents(folder_ / "plain.png");
  for (const std::string command : {"$CLI --format csv --png /dev/stdout > $DIR/both",
                                    "cd /dev && $CLI --format csv --png fd/1 > $DIR/both",
                                    "$CLI --format csv --png /proc/self/root/$DIR/both > $DIR/both",
                                    "$CLI --format csv --png $DIR/both > $DIR/both",
                                    "ln -sf both $DIR/link && $CLI --format csv --png $DIR/link > $DIR/both"}) {
    ASSERT_EQ(Shell(command), 0) << command << ": " << err_;
    EXPECT_TRUE(Contents(folder_ / "both") == expected) << command;
  }
}

// A named pipe that no program reads, as the picture, is refused at once
// rather than waited on for ever.
TEST_F(ProcessTest, ANamedPipeWithoutAReaderIsRefusedAtOnce) {
  const std::string fifo = (folder_ / "fifo").string();
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {"timeout 10 $CLI --png $DIR/fifo", "cannot write PNG file \"" + fifo + "\": a pipe that no program reads"},
      {"timeout 10 $CLI --svg $DIR/fifo", "cannot write SVG file \"" + fifo + "\": a pipe that no program reads"},
  };
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& c : cases) {
    EXPECT_EQ(Shell(c.command), 2) << c.command;
    EXPECT_EQ(err_, "morvena-cli: " + c.message + "\n") << c.command;
    EXPECT_EQ(Entries(), std::vector<std::string>{"fifo"}) << c.command;
  }
}

TEST_F(ProcessTest, AStreamThatTakesNotEveryByteIsAFailure) {
  EXPECT_EQ(Shell("$CLI --png /dev/full"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PNG file \"/dev/full\": No space left on device\n");
  EXPECT_EQ(Shell("$CLI --png - > /dev/full"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PNG file to standard output: No space left on device\n");
}

// Standard output is written before any file of the set is replaced, and a
// file only after it: when it fails, whether it carries a picture (by "-"
// or by a name of it) or the data, the picture's file keeps its old
// contents and no temporary stays.
TEST_F(ProcessTest, AFailedStandardOutputLeavesEveryPictureFileAsItWas) {
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {"$CLI --png $DIR/plot.png --ppm /dev/stdout > /dev/full",
       "cannot write PPM file \"/dev/stdout\": No space left on device"},
      {"$CLI --png $DIR/plot.png --ppm - > /dev/full", "cannot write PPM file to standard output: No space left on device"},
      {"$CLI --format csv --png $DIR/plot.png > /dev/full", "cannot write to standard output: No space left on device"},
      {"$CLI --report --svg $DIR/plot.png > /dev/full", "cannot write to standard output: No space left on device"},
  };
  for (const auto& c : cases) {
    std::ofstream(folder_ / "plot.png") << "an older file";
    EXPECT_EQ(Shell(c.command), 2) << c.command;
    EXPECT_EQ(err_, "morvena-cli: " + c.message + "\n") << c.command;
    EXPECT_TRUE(Contents(folder_ / "plot.png") == "an older file") << c.command;
    EXPECT_EQ(Entries(), std::vector<std::string>{"plot.png"}) << c.command;
  }
}

// Starts morvena-cli with `arguments` under strace, which sends the program
// `signal` as its first write returns: the picture's bytes are then in a
// temporary file beside the picture, not yet in its place, whatever the
// machine's load. Every signal has its default action in the program, and a
// core dump is not written. strace's record of the write goes to `trace`.
// Returns strace's process id, 0 when it did not start.
pid_t StartWriterSignalledAtItsFirstWrite(const std::vector<std::string>& arguments, int signal,
                                          const fs::path& trace) {
  const std::string cli = MORVENA_CLI_PATH;
  const std::string inject = "inject=write:signal=" + std::to_string(signal) + ":when=1";
  const std::string traceFile = trace.string();
  std::vector<const char*> argv = {"strace", "-y", "-o", traceFile.c_str(), "-e", "trace=write",
                                   "-e", inject.c_str(), cli.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigfillset(&defaults);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const rlimit noCore{0, 0};
  rlimit savedCore{};
  ::getrlimit(RLIMIT_CORE, &savedCore);
  ::setrlimit(RLIMIT_CORE, &noCore);
  pid_t tracer = 0;
  const int spawned = posix_spawnp(&tracer, "strace", nullptr, &attributes, const_cast<char**>(argv.data()), environ);
  ::setrlimit(RLIMIT_CORE, &savedCore);
  posix_spawnattr_destroy(&attributes);
  return spawned == 0 ? tracer : 0;
}

// Whether the first write strace recorded went to one of the program's
// temporary files (strace -y names a descriptor's file).
bool FirstWriteWasToATemporaryFile(const fs::path& trace) {
  std::istringstream lines(Contents(trace));
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("write(")) return line.find("/.morvena-") != std::string::npos;
  }
  return false;
}

// The process id of the writer that a temporary file in `folder` names, once
// that writer has stopped (SIGSTOP); 0 when none has within 10 s. A stopped
// process cannot end, so the id stays its own until it is continued.
pid_t StoppedWriterIn(const fs::path& folder) {
  for (int wait = 0; wait < 1000; ++wait) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(".morvena-")) continue;
      const pid_t writer = std::stoi(name.substr(9));
      std::ifstream stat("/proc/" + std::to_string(writer) + "/stat");
      std::string pid, command, state;
      if (stat >> pid >> command >> state && (state == "t" || state == "T")) return writer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Every signal that ends a program at work removes the temporary file first
// and keeps the old file. A file-size limit's signal is ignored: the limit
// is a write that fails (below), so the same signal sent by hand changes
// nothing.
TEST_F(ProcessTest, AnEndingSignalDuringTheWriteRemovesTheTemporaryFileAndKeepsTheOldOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime probes memory with writes to a pipe, which strace would count as "
                  "the program's first write, and LeakSanitizer does not run under ptrace";
#endif
  const fs::path file = folder_ / "plot.png";
  const fs::path trace = folder_.string() + ".trace";
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXFSZ}) {
    std::ofstream(file) << "an older file";
    const pid_t tracer = StartWriterSignalledAtItsFirstWrite({"--png", file.string()}, signal, trace);
    ASSERT_NE(tracer, 0) << "strace did not start";
    int status = 0;
    ::waitpid(tracer, &status, 0);
    EXPECT_TRUE(FirstWriteWasToATemporaryFile(trace)) << "signal " << signal << ":\n" << Contents(trace);
    EXPECT_EQ(Entries(), std::vector<std::string>{"plot.png"}) << "signal " << signal;
    if (signal == SIGXFSZ) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      EXPECT_TRUE(Contents(file).starts_with("\x89PNG")) << "signal " << signal;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ", status " << status;
      EXPECT_TRUE(Contents(file) == "an older file") << "signal " << signal;
    }
  }
  fs::remove(trace);
}

// The folder is held open from the start: renamed while the picture is
// written, it still receives the file and keeps no temporary one.
TEST_F(ProcessTest, AFolderRenamedDuringTheWriteStillGetsItsFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime probes memory with writes to a pipe, which strace would count as "
                  "the program's first write, and LeakSanitizer does not run under ptrace";
#endif
  ASSERT_EQ(Shell("$CLI --ppm $DIR/reference.ppm"), 0) << err_;
  fs::create_directory(folder_ / "before");
  const fs::path trace = folder_.string() + ".trace";
  const pid_t tracer = StartWriterSignalledAtItsFirstWrite({"--ppm", (folder_ / "before" / "plot.ppm").string()},
                                                           SIGSTOP, trace);
  ASSERT_NE(tracer, 0) << "strace did not start";
  const pid_t writer = StoppedWriterIn(folder_ / "before");
  ASSERT_NE(writer, 0) << "no writer stopped at its first write with a temporary file";
  fs::rename(folder_ / "before", folder_ / "after");
  ::kill(writer, SIGCONT);
  fs::remove(trace);
  int status = 0;
  ::waitpid(tracer, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(Entries(), (std::vector<std::string>{"after", "reference.ppm"}));
  std::vector<std::string> inside;
  for (const auto& entry : fs::directory_iterator(folder_ / "after")) inside.push_back(entry.path().filename().string());
  EXPECT_EQ(inside, std::vector<std::string>{"plot.ppm"});
  EXPECT_TRUE(Contents(folder_ / "after" / "plot.ppm") == Contents(folder_ / "reference.ppm"));
}

// A file-size limit is a write that fails, said in one line, as a full disk
// is: no signal ends the program, and no temporary file stays. The pictures
// are one set: when the PPM is over the limit the PNG, small enough, is not
// written either, and the data on standard output is whole.
TEST_F(ProcessTest, AFileSizeLimitFailsTheWholeSetOfPicturesInOneLine) {
  ASSERT_EQ(Shell("$CLI > $DIR/reference.csv"), 0) << err_;
  const std::string ppm = (folder_ / "plot.ppm").string();
  EXPECT_EQ(Shell("ulimit -f 100; $CLI --ppm $DIR/plot.ppm"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PPM file \"" + ppm + "\": File too large\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"reference.csv"});

  std::ofstream(folder_ / "plot.png") << "an older file";
  EXPECT_EQ(Shell("ulimit -f 100; $CLI --format csv --png $DIR/plot.png --ppm $DIR/plot.ppm > $DIR/out.csv"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PPM file \"" + ppm + "\": File too large\n");
  EXPECT_TRUE(Contents(folder_ / "plot.png") == "an older file");
  EXPECT_TRUE(Contents(folder_ / "out.csv") == Contents(folder_ / "reference.csv"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"out.csv", "plot.png", "reference.csv"}));

  // A stream that fails fails the set too: it is written before any rename.
  EXPECT_EQ(Shell("$CLI --png $DIR/plot.png --ppm /dev/full"), 2);
  EXPECT_EQ(err_, "morvena-cli: cannot write PPM file \"/dev/full\": No space left on device\n");
  EXPECT_TRUE(Contents(folder_ / "plot.png") == "an older file");
}

// Two names are one file when they lead to it, even through a link that
// leads nowhere yet: the second picture would replace the first. A picture
// never goes where the program reads its standard input from: it would
// replace the file being read, or fill a pipe only the program itself reads.
TEST_F(ProcessTest, NamesAreComparedByWhereTheyLead) {
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {"ln -s X $DIR/Y && $CLI --png $DIR/X --svg $DIR/Y",
       "--png and --svg cannot both write '" + (folder_ / "X").string() + "'"},
      {"mkdir $DIR/sub && ln -s ../X $DIR/sub/Y && ln -s sub/Y $DIR/Z && $CLI --svg $DIR/Z --ppm $DIR/X",
       "--svg and --ppm cannot both write '" + (folder_ / "Z").string() + "'"},
      {"echo keep > $DIR/in && $CLI --png /dev/stdin < $DIR/in",
       "--png cannot write '/dev/stdin': it is the program's standard input"},
      {"echo keep > $DIR/in && $CLI --svg $DIR/in < $DIR/in",
       "--svg cannot write '" + (folder_ / "in").string() + "': it is the program's standard input"},
      {": | timeout 10 $CLI --ppm /dev/stdin", "--ppm cannot write '/dev/stdin': it is the program's standard input"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shell("rm -rf $DIR/X $DIR/Y $DIR/Z $DIR/sub $DIR/in; " + c.command), 2) << c.command;
    EXPECT_EQ(err_, "morvena-cli: " + c.message + " (see morvena-cli --help)\n") << c.command;
    for (const std::string& name : Entries()) {
      EXPECT_TRUE(name == "Y" || name == "Z" || name == "sub" || (name == "in" && Contents(folder_ / "in") == "keep\n"))
          << c.command << ": " << name;
    }
  }
}

// Errors that are no arithmetic fault: one line naming the problem, status 2,
// no picture.
TEST_F(ProcessTest, ErrorsThatAreNoFaultAreOneLineAndStatusTwo) {
  struct TCase {
    std::string command;
    std::string message;
  };
  // Names with a line break and a terminal's escape show them escaped.
  std::vector<TCase> cases = {
      {"$CLI --png \"$DIR/no$(printf \"\\n\\033[31m\")such/plot.png\"",
       "cannot write PNG file \"" + folder_.string() + "/no\\n\\x1b[31msuch/plot.png\": No such file or directory"},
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
}

// Under any limit of address space, from the lowest at which the program
// starts at all to one at which it completes, running out of memory is one
// line and status 2 and leaves no picture and no temporary file; a run that
// completes writes what it writes without a limit. Below the lowest limit
// the shell cannot start the program or the system's loader gives up before
// the program's first line (status 126 or 127 with their own message, or a
// segmentation fault with none), which is no concern of the program's.
TEST_F(ProcessTest, RunningOutOfMemoryAnywhereIsOneLineAndStatusTwo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves far more address space than these limits";
#endif
  const std::string run = "$CLI --format csv --png p.png --svg p.svg > p.csv";
  ASSERT_EQ(Shell("cd $DIR && " + run + " && cat p.csv p.png p.svg > reference && rm p.csv p.png p.svg"), 0) << err_;
  // 126 and 127 are the shell's and the loader's statuses, never the
  // program's; of a segmentation fault the shell may say so itself.
  const auto neverStarted = [this](int status) {
    return status == 126 || status == 127 || (status == 139 && err_.find("morvena-cli") == std::string::npos);
  };
  int lowest = 1024;
  while (lowest < 65536 && neverStarted(Shell("cd $DIR && ulimit -v " + std::to_string(lowest) + " && exec " + run))) {
    lowest += 256;
  }
  ASSERT_LT(lowest, 65536) << err_;
  lowest -= 256;

  // One line a limit: the limit in kB, the status, then for a completed run
  // whether its output equals the reference, for another the number of
  // files it left and what it said.
  // The span reaches past the canvas's pixels, which are mapped in a whole
  // huge page of 2 MB.
  ASSERT_EQ(Shell("cd $DIR && rm -f p.csv p.png p.svg && for limit in $(seq " + std::to_string(lowest) + " 16 " +
                  std::to_string(lowest + 4096) +
                  "); do "
                  "(ulimit -v $limit; exec " + run + " 2> p.err); status=$?; "
                  "if [ $status = 0 ]; then "
                  "  if cat p.csv p.png p.svg | cmp -s - reference; then outcome=same; else outcome=different; fi; "
                  "else "
                  "  outcome=\"$(ls -A | grep -c -v -x -e reference -e p.csv -e p.err -e results -e stderr.txt)\"; "
                  "fi; "
                  "echo \"$limit $status $outcome $(tr \"\\n\" \"|\" < p.err)\" >> results; "
                  "rm -f p.png p.svg; "
                  "done"),
            0)
      << err_;
  std::istringstream results(Contents(folder_ / "results"));
  bool started = false;
  int outOfMemory = 0;
  int completed = 0;
  for (std::string line; std::getline(results, line);) {
    std::istringstream fields(line);
    int limit = 0;
    int status = 0;
    std::string outcome;
    fields >> limit >> status >> outcome;
    std::string said;
    std::getline(fields >> std::ws, said);
    err_ = said;
    if (!started && neverStarted(status)) continue;
    started = true;
    if (status == 0) {
      ++completed;
      EXPECT_EQ(outcome, "same") << line;
      EXPECT_EQ(said, "") << line;
    } else {
      ++outOfMemory;
      EXPECT_EQ(status, 2) << line;
      EXPECT_EQ(outcome, "0") << line;
      EXPECT_EQ(said, "morvena-cli: out of memory|") << line;
    }
  }
  EXPECT_GT(outOfMemory, 10);
  EXPECT_GT(completed, 10);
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
                                       out.string() + "' 2>/dev/null");
  const long longPeak = PeakKilobytes("exec '" + cli + "' --batch < '" + longInput.string() + "' > '" +
                                      out.string() + "' 2>/dev/null");
  EXPECT_EQ(Contents(out), "{\"error\":\"line 1: longer than 4096 bytes.\"}\n");
  EXPECT_GT(shortPeak, 0);
  EXPECT_LT(longPeak - shortPeak, 8 * 1024) << "peak " << longPeak << " kB against " << shortPeak << " kB";
}

}  // namespace
}  // namespace morvena::cli
