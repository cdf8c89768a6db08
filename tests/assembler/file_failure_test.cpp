// Command line, file naming, file failures and exit statuses of the built corvac.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "corvac_run.h"

namespace corvac_test {
namespace {

const std::string kBanner = "QV7140 Corvel compiler v.0.8\n";
const std::string kProgram = "\tset_pwm 255\n\tend\n";
// The two statements of kProgram take one word each of a memory of 96 words, so 96 - 2 = 94 are
// reported free; a changed kProgram needs a new count here.
const std::string kTotals = "Free memory: 94\nErrors: 0\n";

// The console text that precedes the totals or a failure message. Tests compare the whole console
// with it, so an extra or missing line fails too. A source refused for its extension never gets
// the output line.
std::string Head(const std::string& source, const std::string& image) {
  return kBanner + "source file " + source + "\noutput code file " + image + "\n";
}

// The bit string of a program without a single word: three fixed lines of 8 digits, then 16 zeros
// for each of the 96 memory words. With bare line feeds that makes 3 * 9 + 96 * 17 = 1659 bytes.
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

// Only what follows the last dot of the file name is replaced: a.b.c gives a.b.hex, while
// work.old/prog has no extension and keeps its folder's dot. An empty extension counts as one, so
// prog. gives prog.hex.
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

// The extension is compared without regard to case, and only the last one counts: x.src.BIN is
// refused despite its .src. Without the refusal, the image of prog.hex would overwrite its own
// source.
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
      // Skips the source itself. For prog.HEX none of the three names equals the source, so
      // prog.hex must be absent too; this relies on names that differ by case being different
      // files.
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
  // On Linux a folder can be opened read-only and fails only when it is read, so a successful open
  // alone does not show that the source is usable.
  mkdir((dir / "prog.src").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + "Can't open src file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(Exists(dir / "prog.hex"));
}

TEST(CorvacFiles, SourceThatIsAFifoIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "prog.src").c_str(), 0600), 0);
  // RunCorvac blocks until corvac ends, so it runs in another thread while this one measures the
  // wait. The future's destructor waits as well, so a stuck corvac must be released before the
  // test can end.
  auto run = std::async(std::launch::async, [&] { return RunCorvac(dir.path(), {"prog.src"}); });
  if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // corvac waits in the FIFO's open: give it a writer so that it ends.
    const int writer = ::open((dir / "prog.src").c_str(), O_WRONLY | O_NONBLOCK);
    // Closing the writer gives a waiting reader its end of file. With O_NONBLOCK the open fails at
    // once when no reader is left, so it cannot block the test.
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
  // The figure is the highest peak of all children waited for so far, those of earlier tests in
  // this process included, so it is only an upper bound for one run.
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

TEST(CorvacFiles, LargeSourceIsReadAsItsLinesAreNeeded) {
  // 1 GB: a program, the Ctrl-Z that ends a text, and a hole up to the end.
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram + "\x1A");
  // truncate extends the file with a hole, which reads as zeros and takes hardly any disk space.
  // The totals expected below are those of kProgram alone, so nothing after the Ctrl-Z counts as
  // source.
  ASSERT_EQ(truncate((dir / "prog.src").c_str(), 1L << 30), 0);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(dir / "prog.hex").substr(0, 12), "40 FF C0 00 ");
  // 256 * 1024 kilobytes are 256 MB, a quarter of the file: a corvac that held the entire source
  // in memory would exceed it.
  EXPECT_LT(ChildrenPeakKilobytes(), 256 * 1024) << "corvac's memory grew with the file";
}

// Opening such an output for writing would empty the source. All three names are checked before
// the first output is created: in the prog.bin cases prog.hex must not exist afterwards, though
// the image is otherwise created first.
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

// How a folder's entries stand: kind, link target, content and modification time of each.
std::string Snapshot(const std::string& folder) {
  std::vector<std::string> lines;
  // Lists this one folder without descending, so callers add the snapshot of a subfolder
  // themselves. The iterator throws if the folder does not exist.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    std::string line = entry.path().filename().string() + " mode " + std::to_string(st.st_mode) + " inode " +
                       std::to_string(st.st_ino) + " mtime " + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) line += " -> " + std::filesystem::read_symlink(entry.path()).string();
    // Only regular files are read: opening a FIFO here would wait for a writer that never comes.
    // Reading affects at most the access time, which the snapshot leaves out.
    if (S_ISREG(st.st_mode)) line += " content " + ReadFile(path);
    lines.push_back(line);
  }
  // The directory order is unspecified, so two snapshots are comparable only when sorted.
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One entry made before a run: a file with content, a symbolic link, a hard link or a FIFO.
struct Entry {
  enum Kind { kFile, kSymlink, kHardLink, kFifo } kind;
  const char* name;
  const char* target;  // the content of a file; what a link names
};

// What a hard link names must exist before this call; a symbolic link's target need not. The
// ASSERT macros require the void return, and their failure ends this call but not the calling
// test.
void Make(const std::string& folder, const Entry& e) {
  const std::string path = folder + "/" + e.name;
  switch (e.kind) {
    case Entry::kFile: {
      WriteFile(path, e.target);
      const timespec old[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01: a write would show
      ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0) << path;
      break;
    }
    case Entry::kSymlink:
      ASSERT_EQ(symlink(e.target, path.c_str()), 0) << path;
      break;
    case Entry::kHardLink:
      // link() resolves a relative path from the working directory, so the folder is put in front.
      // A symbolic link stores its text unchanged and is resolved from the folder it lies in.
      ASSERT_EQ(::link((folder + "/" + e.target).c_str(), path.c_str()), 0) << path;
      break;
    case Entry::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
      break;
  }
}

// Runs corvac; should it wait in the open of the FIFO `fifo` (it must not), the FIFO is held
// open and drained until the run ends.
RunResult RunCorvacBesideFifo(const std::string& dir, const std::string& source, const std::string& fifo) {
  auto run = std::async(std::launch::async, [&] { return RunCorvac(dir, {source}); });
  if (run.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "corvac waited for a reader of " << fifo;
    // A nonblocking open for reading succeeds without a writer and lets a corvac that waits in its
    // own open go on.
    const int reader = ::open((dir + "/" + fifo).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char buffer[4096];
    while (run.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      // Opening is not enough, since a writer blocks again once the pipe is full. The inner loop
      // stops when nothing is there to read; the outer one checks every 10 ms whether the run has
      // ended.
      while (reader >= 0 && ::read(reader, buffer, sizeof buffer) > 0) {
      }
    }
    if (reader >= 0) ::close(reader);
  }
  return run.get();
}

TEST(CorvacFiles, TwoOutputsThatAreOneFileAreRefusedAndNothingIsTouched) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;  // made in this order, beside the source prog.src
    const char* source;
    const char* refusal;
  };
  // The message follows the order hex, lst, bin: the first output that is the same file as an
  // earlier one is named, together with that earlier one. So where hex links to lst, it is still
  // lst that is refused. An output that is the source takes precedence over such a pair.
  const Case cases[] = {
      {"lst a symbolic link to hex",
       {{Entry::kFile, "prog.hex", "old image"}, {Entry::kSymlink, "prog.lst", "prog.hex"}},
       "prog.src",
       "Can't write prog.lst: it is the same file as prog.hex!\n"},
      {"bin a hard link of hex",
       {{Entry::kFile, "prog.hex", "old image"}, {Entry::kHardLink, "prog.bin", "prog.hex"}},
       "prog.src",
       "Can't write prog.bin: it is the same file as prog.hex!\n"},
      {"bin a link to lst, a link to hex",
       {{Entry::kFile, "prog.hex", "old image"},
        {Entry::kSymlink, "prog.lst", "prog.hex"},
        {Entry::kSymlink, "prog.bin", "prog.lst"}},
       "prog.src",
       "Can't write prog.lst: it is the same file as prog.hex!\n"},
      {"bin a symbolic link to lst",
       {{Entry::kFile, "prog.hex", "old image"},
        {Entry::kFile, "prog.lst", "old listing"},
        {Entry::kSymlink, "prog.bin", "prog.lst"}},
       "prog.src",
       "Can't write prog.bin: it is the same file as prog.lst!\n"},
      {"hex a symbolic link to lst: the later output is named",
       {{Entry::kFile, "prog.lst", "old listing"}, {Entry::kSymlink, "prog.hex", "prog.lst"}},
       "prog.src",
       "Can't write prog.lst: it is the same file as prog.hex!\n"},
      {"hex and bin links to one file elsewhere",
       {{Entry::kFile, "keep.txt", "kept"},
        {Entry::kSymlink, "prog.hex", "keep.txt"},
        {Entry::kSymlink, "prog.bin", "keep.txt"}},
       "prog.src",
       "Can't write prog.bin: it is the same file as prog.hex!\n"},
      {"lst a symbolic link to the FIFO hex",
       {{Entry::kFifo, "prog.hex", ""}, {Entry::kSymlink, "prog.lst", "prog.hex"}},
       "prog.src",
       "Can't write prog.lst: it is the same file as prog.hex!\n"},
      {"hex a link to the source and lst a link to hex: the source is named",
       {{Entry::kSymlink, "prog.hex", "prog.src"}, {Entry::kSymlink, "prog.lst", "prog.hex"}},
       "prog.src",
       "Can't write prog.hex: it is the src file!\n"},
      {"names as the outputs are named",
       {{Entry::kFile, "work.old/prog.hex", "old image"},
        {Entry::kHardLink, "work.old/prog.lst", "work.old/prog.hex"}},
       "work.old/prog",
       "Can't write work.old/prog.lst: it is the same file as work.old/prog.hex!\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // Made for every case, since both snapshots below read this folder.
    mkdir((dir / "work.old").c_str(), 0755);
    Make(dir.path(), {Entry::kFile, c.source, kProgram.c_str()});
    for (const Entry& e : c.entries) Make(dir.path(), e);
    const std::string before = Snapshot(dir.path()) + Snapshot(dir / "work.old");
    // Without .src, find returns npos and substr keeps the entire text: prog.src gives prog,
    // work.old/prog stays as it is.
    const std::string stem = std::string(c.source).substr(0, std::string(c.source).find(".src"));
    // In the FIFO case prog.hex has no reader, so a corvac that opened it for writing would wait;
    // the helper reports that instead of hanging.
    const RunResult run = RunCorvacBesideFifo(dir.path(), c.source, "prog.hex");
    EXPECT_EQ(run.console, Head(c.source, stem + ".hex") + c.refusal) << c.what;
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(Snapshot(dir.path()) + Snapshot(dir / "work.old"), before) << c.what;
  }
}

// Outputs that only look alike keep their usual outcome: each is written where it leads.
TEST(CorvacFiles, OutputsThatAreNotOneFileAreWritten) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::pair<std::string, std::string>> written;  // output, file that holds it as a clean run
  };
  // In the first case two outputs do lead to one target, but /dev/null keeps no content that they
  // could overwrite. Both are left out of `written` because nothing can be read back from there.
  const Case cases[] = {
      {"lst and bin links to /dev/null",
       {{Entry::kSymlink, "prog.lst", "/dev/null"}, {Entry::kSymlink, "prog.bin", "/dev/null"}},
       {{"prog.hex", "prog.hex"}}},
      {"lst a link that leads nowhere yet",
       {{Entry::kSymlink, "prog.lst", "new.lst"}},
       {{"prog.hex", "prog.hex"}, {"prog.lst", "new.lst"}, {"prog.bin", "prog.bin"}}},
      {"hex and lst links to two files",
       {{Entry::kFile, "a.txt", "old a"},
        {Entry::kFile, "b.txt", "old b"},
        {Entry::kSymlink, "prog.hex", "a.txt"},
        {Entry::kSymlink, "prog.lst", "b.txt"}},
       {{"prog.hex", "a.txt"}, {"prog.lst", "b.txt"}, {"prog.bin", "prog.bin"}}},
      {"bin a hard link of a file that is no output",
       {{Entry::kFile, "keep.txt", "old"}, {Entry::kHardLink, "prog.bin", "keep.txt"}},
       {{"prog.hex", "prog.hex"}, {"prog.lst", "prog.lst"}, {"prog.bin", "keep.txt"}}},
  };
  TempDir clean;
  WriteFile(clean / "prog.src", kProgram);
  ASSERT_EQ(RunCorvac(clean.path(), {"prog.src"}).status, 0);
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "prog.src", kProgram);
    for (const Entry& e : c.entries) Make(dir.path(), e);
    const RunResult run = RunCorvac(dir.path(), {"prog.src"});
    EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals) << c.what;
    EXPECT_EQ(run.status, 0) << c.what;
    for (const auto& [output, file] : c.written) {
      // Reading the file behind the link shows that corvac wrote through it; had it replaced the
      // link, a.txt would still hold its old text.
      EXPECT_EQ(ReadFile(dir / file), ReadFile(clean / output)) << c.what << " " << output;
    }
  }
}

// An output name taken by a folder cannot be created, even by root.
TEST(CorvacFiles, ImageFileThatCannotBeCreatedLeavesTheOtherOutputsUntouched) {
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram);
  mkdir((dir / "prog.hex").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + "Can't create object file!\n");
  EXPECT_EQ(run.status, 2);
  // The image is the first output to be created, so its failure ends the run before the listing or
  // the bit string is begun.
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
  // The old content is gone because the image is opened, and so emptied, before the listing fails.
  // The bit string is written even so, from a memory that holds no words yet.
  EXPECT_EQ(ReadFile(dir / "prog.hex"), "");
  EXPECT_EQ(ReadFile(dir / "prog.bin"), EmptyBitString());
}

TEST(CorvacFiles, BitStringThatCannotBeCreatedFollowsCompleteImageAndListing) {
  TempDir dir;
  WriteFile(dir / "prog.src", kProgram);
  mkdir((dir / "prog.bin").c_str(), 0755);
  const RunResult run = RunCorvac(dir.path(), {"prog.src"});
  // The totals come before the failure: the bit string is created only after the assembly has
  // finished and reported.
  EXPECT_EQ(run.console, Head("prog.src", "prog.hex") + kTotals + "Can't create binary file!\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(dir / "prog.hex").substr(0, 12), "40 FF C0 00 ");
  EXPECT_EQ(ReadFile(dir / "prog.hex").size(), 600u);
  const std::string listing = ReadFile(dir / "prog.lst");
  // The listing ends its lines with CR LF, unlike the console: 17 characters for the first line
  // and 11 for the second make 28.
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
  // When all three fail, each is reported; one failure does not hide the next. The bit string
  // comes last, as it is created after the totals.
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
        // The clean run used prog.src, yet it also serves for work.old/prog: the content of the
        // outputs does not depend on the source's name.
        EXPECT_EQ(ReadFile(dir / (stem + ext)), ReadFile(clean / ("prog" + ext))) << c.reported << ext;
      }
    }
  }
}

// 0 means that the program assembled, 1 that it has errors, 2 that the run itself could not be
// completed. The cases here cover 0 and 1, the tests above cover 2.
TEST(CorvacStatus, ZeroOneOrTwo) {
  struct Case {
    const char* source;
    int status;
  };
  // ds 96 takes all 96 words, so a following end would need a 97th. Overflow and a faulty line
  // each give 1, and so do both together: the status is no count of errors.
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
