// Command line, file naming, file failures and exit statuses of the built corvac.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(CorvacFiles, WriteErrorAfterOpeningGivesStatus2WithTheUsualConsole) {
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram);
  ASSERT_EQ(symlink("/dev/full", (dir / "prog.hex").c_str()), 0);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(dir / "prog.bin").size(), 1659u);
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
