// Command line, file naming, file failures and exit statuses of the built corvac.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "corvac_run.h"

namespace corvac_test {
namespace {

const std::string kBanner = "QV7140 Corvel compiler v.0.8\n";
const std::string kProgram = "\tset_pwm 255\n\tend\n";
const std::string kTotals = "Free memory: 94\nErrors: 0\n";

std::string Head(const std::string& source, const std::string& image) {
  return kBanner + "source file " + source + "\noutput code file " + image + "\n";
}

std::string EmptyBitString() {
  std::string text;
  for (int i = 0; i < 3; ++i) text += "01011111\n";
  for (int i = 0; i < 96; ++i) text += "0000000000000000\n";
  return text;
}

TEST(CorvacCommandLine, NoArgumentPrintsOnlyFilenameNotFound) {
  TempDir dir;
  const RunResult run = RunCorvac(dir.path(), {});
  EXPECT_EQ(run.console, "filename not found\n");
  EXPECT_EQ(run.status, 2);
}

TEST(CorvacCommandLine, FurtherArgumentsAreIgnored) {
  TempDir dir;
  WriteFile(dir / "p.src", kProgram);
  const RunResult run = RunCorvac(dir.path(), {"p.src", "q.src", "-x"});
  EXPECT_EQ(run.console, Head("p.src", "p.hex") + kTotals);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(Exists(dir / "q.hex"));
}

TEST(CorvacCommandLine, OutputNamesReplaceTheExtensionOfTheFileNameOnly) {
  struct Case {
    const char* folder;  // made before the run, "" for none
    const char* source;
    const char* stem;  // outputs are stem + .hex, .lst, .bin
  };
  const Case cases[] = {
      {"", "prog", "prog"},
      {"", "a.b.c", "a.b"},
      {"work.old", "work.old/prog", "work.old/prog"},
      {"", "prog.", "prog"},
      {"lib.hex", "lib.hex/prog", "lib.hex/prog"},  // only the file name's own extension counts
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (*c.folder != '\0') mkdir((dir / c.folder).c_str(), 0755);
    WriteFile(dir / c.source, kProgram);
    const RunResult run = RunCorvac(dir.path(), {c.source});
    EXPECT_EQ(run.console, Head(c.source, std::string(c.stem) + ".hex") + kTotals) << c.source;
    for (const char* ext : {".hex", ".lst", ".bin"}) {
      EXPECT_TRUE(Exists(dir / (std::string(c.stem) + ext))) << c.source << ext;
    }
  }
}

TEST(CorvacCommandLine, SourceWithAnOutputExtensionIsRefusedAndLeftAlone) {
  for (const char* name : {"prog.hex", "prog.lst", "prog.bin", "prog.HEX", "prog.Lst", "x.src.BIN"}) {
    TempDir dir;
    WriteFile(dir / name, kProgram);
    const RunResult run = RunCorvac(dir.path(), {name});
    EXPECT_EQ(run.console, kBanner + "source file " + name +
                               "\nCan't compile src file with output extension (.hex, .lst, .bin)!\n")
        << name;
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(ReadFile(dir / name), kProgram) << name;
    const std::string stem = std::string(name).substr(0, std::string(name).rfind('.'));
    for (const char* ext : {".hex", ".lst", ".bin"}) {
      if (stem + ext != name) {
        EXPECT_FALSE(Exists(dir / (stem + ext))) << name << ext;
      }
    }
  }
}

TEST(CorvacFiles, MissingSourceTouchesNoFile) {
  TempDir dir;
  const RunResult run = RunCorvac(dir.path(), {"none.src"});
  EXPECT_EQ(run.console, Head("none.src", "none.hex") + "Can't open src file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(Exists(dir / "none.hex"));
  EXPECT_FALSE(Exists(dir / "none.lst"));
  EXPECT_FALSE(Exists(dir / "none.bin"));
}

TEST(CorvacFiles, SourceUnderARegularFileCannotBeOpened) {
  TempDir dir;
  WriteFile(dir / "plain", "not a folder");
  const RunResult run = RunCorvac(dir.path(), {"plain/prog.src"});
  EXPECT_EQ(run.console, Head("plain/prog.src", "plain/prog.hex") + "Can't open src file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(dir / "plain"), "not a folder");
}

TEST(CorvacFiles, SourceThatIsAFolderCannotBeOpened) {
  TempDir dir;
  mkdir((dir / "prog.src").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + "Can't open src file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(Exists(dir / "prog.hex"));
}

TEST(CorvacFiles, SourceThatIsAFifoIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "prog.src").c_str(), 0600), 0);
  auto run = std::async(std::launch::async, [&] { return RunCorvac(dir.path(), {"prog.src"}); });
  if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // corvac waits in the FIFO's open: give it a writer so that it ends.
    const int writer = ::open((dir / "prog.src").c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "corvac waited for a writer of the FIFO";
  }
  const RunResult result = run.get();
  EXPECT_EQ(result.console, Head("prog.src", "prog.hex") + "Can't open src file!\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_FALSE(Exists(dir / "prog.hex"));
}

// Peak resident memory of the largest child waited for, in kilobytes.
long ChildrenPeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

TEST(CorvacFiles, LargeSourceIsReadAsItsLinesAreNeeded) {
  // 1 GB: a program, the Ctrl-Z that ends a text, and a hole up to the end.
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram + "\x1A");
  ASSERT_EQ(truncate((dir / "prog.src").c_str(), 1L << 30), 0);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(dir / "prog.hex").substr(0, 12), "40 FF C0 00 ");
  EXPECT_LT(ChildrenPeakKilobytes(), 256 * 1024) << "corvac's memory grew with the file";
}

TEST(CorvacFiles, OutputThatIsTheSourceThroughALinkIsRefusedAndNothingIsTouched) {
  struct Case {
    const char* output;
    bool hard;  // a hard link of the source, else a symbolic link to it
  };
  const Case cases[] = {{"prog.hex", false}, {"prog.lst", false}, {"prog.bin", false},
                        {"prog.hex", true},  {"prog.lst", true},  {"prog.bin", true}};
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "prog.src", kProgram);
    WriteFile(dir / "other.hex", "old content");
    const std::string link = dir / c.output;
    ASSERT_EQ(c.hard ? ::link((dir / "prog.src").c_str(), link.c_str()) : symlink("prog.src", link.c_str()),
              0);
    const RunResult run = RunCorvac(dir.path(), {"prog.src"});
    EXPECT_EQ(run.console,
              Head("prog.src", "prog.hex") + "Can't write " + c.output + ": it is the src file!\n")
        << c.output << (c.hard ? " hard" : " symbolic");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(dir / "prog.src"), kProgram);
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), !c.hard);
    for (const char* name : {"prog.hex", "prog.lst", "prog.bin"}) {
      if (std::string(name) != c.output) {
        EXPECT_FALSE(Exists(dir / name)) << name;
      }
    }
  }
}

TEST(CorvacFiles, SourceReachedThroughALinkStillAssembles) {
  TempDir dir;
  WriteFile(dir / "real.txt", kProgram);
  ASSERT_EQ(symlink("real.txt", (dir / "prog.src").c_str()), 0);
  WriteFile(dir / "prog.hex", "old content");
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(dir / "real.txt"), kProgram);
  EXPECT_EQ(ReadFile(dir / "prog.hex").substr(0, 12), "40 FF C0 00 ");
}

// An output name taken by a folder cannot be created, even by root.
TEST(CorvacFiles, ImageFileThatCannotBeCreatedLeavesTheOtherOutputsUntouched) {
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram);
  mkdir((dir / "prog.hex").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + "Can't create object file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(Exists(dir / "prog.lst"));
  EXPECT_FALSE(Exists(dir / "prog.bin"));
}

TEST(CorvacFiles, ListingThatCannotBeCreatedLeavesAnEmptyImageAndAnEmptyProgramsBitString) {
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram);
  WriteFile(dir / "prog.hex", "old content");
  mkdir((dir / "prog.lst").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + "Can't create list file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(dir / "prog.hex"), "");
  EXPECT_EQ(ReadFile(dir / "prog.bin"), EmptyBitString());
}

TEST(CorvacFiles, BitStringThatCannotBeCreatedFollowsCompleteImageAndListing) {
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram);
  mkdir((dir / "prog.bin").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals + "Can't create binary file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(dir / "prog.hex").substr(0, 12), "40 FF C0 00 ");
  EXPECT_EQ(ReadFile(dir / "prog.hex").size(), 600u);
  const std::string listing = ReadFile(dir / "prog.lst");
  EXPECT_EQ(listing.substr(listing.size() - 28), "Free memory: 94\r\nErrors: 0\r\n");
}

// An output that takes no byte (a link to /dev/full fails every write with ENOSPC, as a full
// disk does): the run goes on, each such output is named after the totals, listing before
// image as they are closed, and the status is 2. The other outputs are complete.
TEST(CorvacFiles, OutputThatCannotBeWrittenInFullIsNamed) {
  struct Case {
    const char* source;
    std::vector<std::string> full;  // the outputs linked to /dev/full
    const char* reported;           // console after the totals
  };
  const Case cases[] = {
      {"prog.src", {"prog.hex"}, "Can't write prog.hex!\n"},
      {"prog.src", {"prog.lst"}, "Can't write prog.lst!\n"},
      {"prog.src", {"prog.bin"}, "Can't write prog.bin!\n"},
      {"prog.src",
       {"prog.hex", "prog.lst", "prog.bin"},
       "Can't write prog.lst!\nCan't write prog.hex!\nCan't write prog.bin!\n"},
      {"work.old/prog", {"work.old/prog.lst"}, "Can't write work.old/prog.lst!\n"},
  };
  // The outputs of a run where every write succeeds.
  TempDir clean;
  WriteFile(clean / "prog.src", kProgram);
  ASSERT_EQ(RunCorvac(clean.path(), {"prog.src"}).status, 0);
  for (const Case& c : cases) {
    TempDir dir;
    mkdir((dir / "work.old").c_str(), 0755);
    WriteFile(dir / c.source, kProgram);
    for (const std::string& name : c.full) ASSERT_EQ(symlink("/dev/full", (dir / name).c_str()), 0) << name;
    const RunResult run = RunCorvac(dir.path(), {c.source});
    const std::string stem = std::string(c.source).substr(0, std::string(c.source).find(".src"));
    EXPECT_EQ(run.console, Head(c.source, stem + ".hex") + kTotals + c.reported) << c.reported;
    EXPECT_EQ(run.status, 2) << c.reported;
    for (const std::string ext : {".hex", ".lst", ".bin"}) {
      if (std::find(c.full.begin(), c.full.end(), stem + ext) == c.full.end()) {
        EXPECT_EQ(ReadFile(dir / (stem + ext)), ReadFile(clean / ("prog" + ext))) << c.reported << ext;
      }
    }
  }
}

TEST(CorvacStatus, ZeroOneOrTwo) {
  struct Case {
    const char* source;
    int status;
  };
  const Case cases[] = {
      {"", 0},                          // empty program
      {"\tds 96\n", 0},                 // exactly fills the memory
      {"\tds 96\n\tend\n", 1},          // one word too many
      {"\tend\n\tWAIT 1\n", 1},         // a line in error
      {"\tds 100\n\tend x\n", 1},       // both
      {"x:\n; only a comment\n\n", 0},  // no statement at all
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "p.src", c.source);
    EXPECT_EQ(RunCorvac(dir.path(), {"p.src"}).status, c.status) << c.source;
  }
}

}  // namespace
}  // namespace corvac_test
