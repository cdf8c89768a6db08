// The register-set file text, its text-mode reader and the safe replacement of a file.
#include "window/register_set_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rtl/number_text.h"

namespace {

struct TempFolder {
  TempFolder() {
    char templ[] = "/tmp/regset-file-XXXXXX";
    path = mkdtemp(templ);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename());
    return names;
  }
  std::string path;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// ReplaceFileText(path, text) run by a user who is not root (nobody, when the test runs as
// root), in a child process: true when it succeeded.
bool ReplaceAsUser(const std::string& path, const std::string& text) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    _exit(ReplaceFileText(path, text) ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
  EXPECT_NE(WEXITSTATUS(status), 3) << "could not become another user";
  return WEXITSTATUS(status) == 0;
}

// A folder that others may enter and read but nobody but root may change, holding `files`
// (name, mode) with the text "old".
std::string ReadOnlyFolder(const TempFolder& dir, const std::vector<std::pair<std::string, mode_t>>& files) {
  const std::string folder = dir.File("ro");
  EXPECT_EQ(chmod(dir.path.c_str(), 0755), 0);
  EXPECT_EQ(mkdir(folder.c_str(), 0755), 0);
  for (const auto& [name, mode] : files) {
    WriteAll(folder + "/" + name, "old");
    EXPECT_EQ(chmod((folder + "/" + name).c_str(), mode), 0);
  }
  EXPECT_EQ(chmod(folder.c_str(), 0555), 0);
  return folder;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RegisterSetText, SixtyThreeRowsAreFourHundredFortyOneBytes) {
  std::vector<RegisterSetLine> rows;
  for (int j = 0; j < 63; ++j) rows.push_back({0x10 + j, 0});
  const std::string text = RegisterSetText(rows);
  EXPECT_EQ(text.size(), 441u);
  EXPECT_EQ(text.substr(0, 14), "10 00\r\n11 00\r\n");
  EXPECT_EQ(text.substr(434), "4E 00\r\n");
}

TEST(RegisterSetText, UpperCaseDigitsOfTheLowEightBits) {
  EXPECT_EQ(RegisterSetText({{0x2a, 0x1f}, {0x3D, 0x1FF}, {0, -1}}), "2A 1F\r\n3D FF\r\n00 FF\r\n");
}

TEST(ScanRegisterSetLine, TakesTheSecondOfTwoHexNumbers) {
  struct Case {
    const char* line;
    bool read;
    int value;
  } cases[] = {
      {"2A 1F", true, 0x1F},
      {"2a 1f", true, 0x1F},
      {"  0x2A\t0X1F", true, 0x1F},
      {"2A 1FH", true, 0x1F},
      {"2A 1FF", true, 0x1FF},
      {"00 -1", true, -1},
      {"+1 +2", true, 2},
      {"36 05 extra", true, 0x05},
      {"\t36\t\t05", true, 0x05},
      {"2A", false, 0},
      {"", false, 0},
      {"zz 1F", false, 0},
      {"2A zz", false, 0},
      {"2A1F", false, 0},
      {"   ", false, 0},
      {"2A 0xg", true, 0},  // "0x" is a prefix only before a digit: the number is the 0
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(ScanRegisterSetLine(c.line, value), c.read) << "line \"" << c.line << "\"";
    EXPECT_EQ(value, c.value) << "line \"" << c.line << "\"";
  }
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<int> values;
};

TEST(ReadRegisterSetFile, TextModeLinesAndTheirLimit) {
  // Fourth line: 40 characters, its second number straddling the 31st character.
  const std::string long_line = "03" + std::string(27, ' ') + "7F" + std::string(9, '1');
  const std::string full_line = "00" + std::string(26, ' ') + "ABC";
  ASSERT_EQ(long_line.size(), 40u);
  ASSERT_EQ(full_line.size(), 31u);
  const ReadCase cases[] = {
      {"CR LF", "00 11\r\n01 22\r\n02 33\r\n03 44\r\n", {0x11, 0x22, 0x33, 0x44}},
      {"LF alone", "00 11\n01 22\n", {0x11, 0x22, 0, 0}},
      {"no line end at the end", "00 11\r\n01 22", {0x11, 0x22, 0, 0}},
      {"empty and bad lines give 0", "00 11\r\n\r\nzz 1F\r\n03 44\r\n", {0x11, 0, 0, 0x44}},
      {"Ctrl-Z ends the text", "00 11\r\n01 22\x1A\r\n02 33\r\n", {0x11, 0x22, 0, 0}},
      {"lone CR is a character", "00\r11\r\n01 22\r\n", {0x11, 0x22, 0, 0}},
      {"empty file", "", {0, 0, 0, 0}},
      {"40 characters cut to 31, then the reading ends",
       "00 01\r\n01 02\r\n02 03\r\n" + long_line + "\r\n04 05\r\n",
       {1, 2, 3, 0x7F}},
      {"a long line ends the reading", "00 01\r\n" + long_line + "\r\n02 03\r\n03 04\r\n", {1, 0x7F, 0, 0}},
      {"31 characters are a whole line", full_line + "\r\n01 44\r\n", {0xABC, 0x44, 0, 0}},
  };
  TempFolder dir;
  for (const ReadCase& c : cases) {
    WriteAll(dir.File("set.krv"), c.bytes);
    EXPECT_EQ(ReadRegisterSetFile(dir.File("set.krv"), 4), c.values) << c.name;
  }
}

TEST(ReadRegisterSetFile, ShortFileLeavesTheRestZero) {
  std::string text;
  for (int j = 0; j < 10; ++j) text += "00 " + IntToHex(0x11 * (j + 1), 2) + "\r\n";
  TempFolder dir;
  WriteAll(dir.File("ten.krv"), text);
  const std::vector<int> v = ReadRegisterSetFile(dir.File("ten.krv"), 63).value();
  ASSERT_EQ(v.size(), 63u);
  for (int j = 0; j < 63; ++j) EXPECT_EQ(v[j], j < 10 ? 0x11 * (j + 1) : 0) << "row " << j;
}

TEST(ReadRegisterSetFile, RefusesWhatCannotBeOpened) {
  TempFolder dir;
  WriteAll(dir.File("a.krv"), "00 11\r\n");
  EXPECT_EQ(ReadRegisterSetFile(dir.File("a.krv"), 0), std::vector<int>{});
  EXPECT_EQ(ReadRegisterSetFile(dir.File("missing.krv"), 3), std::nullopt);
  EXPECT_EQ(ReadRegisterSetFile(dir.path, 3), std::nullopt);
}

TEST(ReplaceFileText, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempFolder dir;
  const std::string path = dir.File("set.krv");
  ASSERT_TRUE(ReplaceFileText(path, "00 01\r\n"));
  EXPECT_EQ(ReadAll(path), "00 01\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFileText(path, "00 02\r\n01 03\r\n"));
  EXPECT_EQ(ReadAll(path), "00 02\r\n01 03\r\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the old file's permissions stay";
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"set.krv"});
}

TEST(ReplaceFileText, ReplacesTheFileALinkNames) {
  TempFolder dir;
  WriteAll(dir.File("real.krv"), "old");
  ASSERT_EQ(symlink("real.krv", dir.File("link.krv").c_str()), 0);
  ASSERT_TRUE(ReplaceFileText(dir.File("link.krv"), "new"));
  EXPECT_EQ(ReadAll(dir.File("real.krv")), "new");
  struct stat info {};
  ASSERT_EQ(lstat(dir.File("link.krv").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// Links, followed to the file they lead to: that file gets the text, every link stays.
TEST(ReplaceFileText, LinksLeadToTheFileThatIsReplaced) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links;  // name, what it points at
    const char* target;                                      // relative to the folder
  } cases[] = {
      {"link beside its file", {{"link.krv", "real.krv"}}, "real.krv"},
      {"link to a file not there yet", {{"link.krv", "new.krv"}}, "new.krv"},
      {"link to a link", {{"link.krv", "mid.krv"}, {"mid.krv", "real.krv"}}, "real.krv"},
      {"link into another folder", {{"link.krv", "sub/../sub/real.krv"}}, "sub/real.krv"},
      {"absolute link", {{"link.krv", ""}}, "sub/real.krv"},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    WriteAll(dir.File("real.krv"), "old");
    WriteAll(dir.File("sub/real.krv"), "old");
    for (const auto& [name, to] : c.links) {
      const std::string points_at = *to == '\0' ? dir.File("sub/real.krv") : std::string(to);
      ASSERT_EQ(symlink(points_at.c_str(), dir.File(name).c_str()), 0) << c.what;
    }
    ASSERT_TRUE(ReplaceFileText(dir.File("link.krv"), "new")) << c.what;
    EXPECT_EQ(ReadAll(dir.File(c.target)), "new") << c.what;
    for (const auto& link : c.links) {
      struct stat info {};
      ASSERT_EQ(lstat(dir.File(link.first).c_str(), &info), 0) << c.what;
      EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what << ": " << link.first;
    }
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path))
      EXPECT_EQ(e.path().filename().string().rfind(".krv-", 0), std::string::npos)
          << c.what << ": " << e.path();
  }
}

TEST(ReplaceFileText, LoopOfLinksFails) {
  TempFolder dir;
  ASSERT_EQ(symlink("b.krv", dir.File("a.krv").c_str()), 0);
  ASSERT_EQ(symlink("a.krv", dir.File("b.krv").c_str()), 0);
  EXPECT_FALSE(ReplaceFileText(dir.File("a.krv"), "new"));
  EXPECT_EQ(dir.Entries().size(), 2u);
}

// What the folder takes no new file in, a user who may write the file still saves into it:
// the file is written in place.
TEST(ReplaceFileText, ReadOnlyFolderWithAWritableFileIsWrittenInPlace) {
  TempFolder dir;
  const std::string folder = ReadOnlyFolder(dir, {{"set.krv", 0666}, {"kept.krv", 0444}});
  EXPECT_TRUE(ReplaceAsUser(folder + "/set.krv", "00 01\r\n"));
  EXPECT_EQ(ReadAll(folder + "/set.krv"), "00 01\r\n");
  EXPECT_FALSE(ReplaceAsUser(folder + "/kept.krv", "00 01\r\n")) << "a file the user may not write";
  EXPECT_EQ(ReadAll(folder + "/kept.krv"), "old");
  EXPECT_FALSE(ReplaceAsUser(folder + "/new.krv", "00 01\r\n")) << "no file to write in place";
  EXPECT_EQ(EntriesOf(folder), (std::vector<std::string>{"kept.krv", "set.krv"}));
  // Through a link from a folder the user may write, too.
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  ASSERT_EQ(symlink("ro/set.krv", dir.File("link.krv").c_str()), 0);
  EXPECT_TRUE(ReplaceAsUser(dir.File("link.krv"), "00 02\r\n"));
  EXPECT_EQ(ReadAll(folder + "/set.krv"), "00 02\r\n");
  struct stat info {};
  ASSERT_EQ(lstat(dir.File("link.krv").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);  // so that the folder can be removed
}

// A sticky folder (as /tmp) lets a user put no file in place of another user's file, but a
// file the user may write is still written, in place; one the user may not write stays.
TEST(ReplaceFileText, StickyFolderOverAnotherUsersFileWritesItInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the files to other users";
  const struct {
    const char* name;
    uid_t owner;
    mode_t mode;
    bool saved;
  } cases[] = {
      {"root.krv", 0, 0666, true},
      {"other.krv", 65533, 0666, true},
      {"kept.krv", 65533, 0644, false},
  };
  TempFolder dir;
  const std::string folder = dir.File("shared");
  ASSERT_EQ(chmod(dir.path.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
  std::vector<std::string> names;
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    WriteAll(path, "old text\r\n");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    names.push_back(c.name);
  }
  std::sort(names.begin(), names.end());
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    EXPECT_EQ(ReplaceAsUser(path, "00 01\r\n"), c.saved) << c.name;
    EXPECT_EQ(ReadAll(path), c.saved ? "00 01\r\n" : "old text\r\n") << c.name;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner) << c.name << ": the file is still its owner's";
    EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(EntriesOf(folder), names) << c.name << ": no temporary file left";
  }
}

TEST(ReplaceFileText, FailsOverWhatIsNoRegularFile) {
  TempFolder dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0666), 0);
  EXPECT_FALSE(ReplaceFileText(dir.File("pipe"), "00 01\r\n"));
  struct stat info {};
  ASSERT_EQ(lstat(dir.File("pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pipe"});
}

TEST(ReplaceFileText, FailsWhenTheFolderCannotHoldAFile) {
  TempFolder dir;
  WriteAll(dir.File("plain"), "x");
  EXPECT_FALSE(ReplaceFileText(dir.File("plain/set.krv"), "00 01\r\n"));
  EXPECT_FALSE(ReplaceFileText("", "00 01\r\n"));
  EXPECT_EQ(ReadAll(dir.File("plain")), "x");
}

// A write that fails half way (here the file size limit) must not reach the old file.
TEST(ReplaceFileText, FailedWriteKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir.File("set.krv");
  WriteAll(path, "00 11\r\n");
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = ReplaceFileText(path, "00 22\r\n01 33\r\n");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(ReadAll(path), "00 11\r\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"set.krv"});
}

TEST(ReplaceFileText, FailsOverAFolderAndKeepsIt) {
  TempFolder dir;
  ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
  EXPECT_FALSE(ReplaceFileText(dir.File("sub"), "00 01\r\n"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("sub")));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sub"});
}

}  // namespace
