// The register-set file text, its text-mode reader and the safe replacement of a file.
#include "window/register_set_file.h"

#include <fcntl.h>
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
#include <map>
#include <string>
#include <vector>

#include "rtl/number_text.h"
#include "sticky_open_shim.h"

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

constexpr uid_t kSaver = 65534;  // nobody: the user who saves, when the test runs as root
constexpr uid_t kOther = 65533;  // another user
constexpr uid_t kThird = 65532;  // a third one

// ReplaceFileText(path, text) run in a child process by `user` when the test runs as root
// (by the test's own user otherwise), after `prepare` ran there: true when it succeeded.
bool ReplaceAs(uid_t user, const std::string& path, const std::string& text, void (*prepare)() = nullptr) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && user != 0 && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
      _exit(3);
    if (prepare != nullptr) prepare();
    _exit(ReplaceFileText(path, text) ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
  EXPECT_NE(WEXITSTATUS(status), 3) << "could not become another user";
  return WEXITSTATUS(status) == 0;
}

// ReplaceFileText(path, text) run by a user who is not root (nobody, when the test runs as
// root), in a child process: true when it succeeded.
bool ReplaceAsUser(const std::string& path, const std::string& text) { return ReplaceAs(kSaver, path, text); }

// A folder `name` in `dir` (which others may then enter) with that owner and mode.
std::string MakeFolder(const TempFolder& dir, const std::string& name, uid_t owner, mode_t mode) {
  const std::string folder = dir.File(name);
  EXPECT_EQ(chmod(dir.path.c_str(), 0755), 0);
  EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
  if (owner != geteuid()) {
    EXPECT_EQ(chown(folder.c_str(), owner, owner), 0);
  }
  EXPECT_EQ(chmod(folder.c_str(), mode), 0);
  return folder;
}

// Every name under `folder`, each with its text (links as "-> where").
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().lexically_relative(folder);
    if (e.is_symlink()) {
      tree[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      tree[name] = ReadAll(e.path());
    } else {
      tree[name] = "folder";
    }
  }
  return tree;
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

// A sticky folder (as /tmp) lets a user put no file in place of another user's file, and the
// kernel lets nobody open such a file with O_CREAT there unless it is the folder owner's
// (fs.protected_regular, kept in this program by the shim whatever the machine's setting).
// A file the user may write is still written, in place; one the user may not write stays.
TEST(ReplaceFileText, StickyFolderOverAnotherUsersFileWritesItInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the files to other users";
  const struct {
    const char* folder;
    const char* name;
    uid_t owner;
    mode_t mode;
    bool saved;
  } cases[] = {
      {"shared", "root.krv", 0, 0666, true},  // the folder owner's file
      {"shared", "other.krv", kOther, 0666, true},
      {"shared", "kept.krv", kOther, 0644, false},
      {"theirs", "owner.krv", kThird, 0666, true},
      {"theirs", "other.krv", kOther, 0666, true},
      {"group", "other.krv", kOther, 0666, true},  // the user may add no file here
  };
  TempFolder dir;
  MakeFolder(dir, "shared", 0, 01777);   // root's, as /tmp
  MakeFolder(dir, "theirs", kThird, 01777);
  MakeFolder(dir, "group", 0, 01775);    // sticky, only its group may add files
  for (const auto& c : cases) {
    const std::string path = dir.File(c.folder) + "/" + c.name;
    WriteAll(path, "old text\r\n");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
  }
  const std::map<std::string, std::string> before = Tree(dir.path);
  for (const auto& c : cases) {
    const std::string name = std::string(c.folder) + "/" + c.name;
    const std::string path = dir.File(name);
    EXPECT_EQ(ReplaceAsUser(path, "00 01\r\n"), c.saved) << name;
    EXPECT_EQ(ReadAll(path), c.saved ? "00 01\r\n" : "old text\r\n") << name;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner) << name << ": the file is still its owner's";
    EXPECT_EQ(info.st_mode & 07777, c.mode) << name;
  }
  std::map<std::string, std::string> after = Tree(dir.path);
  for (const auto& c : cases)
    if (c.saved) after[std::string(c.folder) + "/" + c.name] = "old text\r\n";
  EXPECT_EQ(after, before) << "no other file written, no temporary file left";
}

// A link in a sticky folder that others may write (as /tmp) is followed only as the kernel
// follows it there (fs.protected_symlinks): when it is the saver's own or the folder
// owner's. Any other link there ends the save with nothing written anywhere; this does not
// rest on the machine's setting. Elsewhere links are followed as always, and stay.
TEST(ReplaceFileText, LinksInStickyFoldersAreFollowedOnlyForTheUserAndTheFolderOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the links and folders to other users";
  struct Link {
    const char* name;
    uid_t owner;
    const char* to;  // "" for the absolute name of home/notes.txt
  };
  const struct {
    const char* what;
    uid_t saver;
    std::vector<Link> links;  // the first is the name saved to
    const char* target;
    bool saved;
  } cases[] = {
      {"another user's link in a sticky folder", kSaver, {{"shared/set.krv", kOther, ""}}, "home/notes.txt", false},
      {"another user's relative link", kSaver, {{"shared/set.krv", kOther, "../home/notes.txt"}}, "home/notes.txt",
       false},
      {"another user's link to a file not there yet", kSaver, {{"shared/set.krv", kOther, "../home/new.krv"}},
       "home/new.krv", false},
      {"another user's link, root saving", 0, {{"shared/set.krv", kOther, ""}}, "home/notes.txt", false},
      {"the user's link leads on to another user's link in a sticky folder", kSaver,
       {{"home/set.krv", kSaver, "../shared/set.krv"}, {"shared/set.krv", kOther, "../home/notes.txt"}},
       "home/notes.txt", false},
      {"the user's own link in a sticky folder", kSaver, {{"shared/set.krv", kSaver, ""}}, "home/notes.txt", true},
      {"the folder owner's link in a sticky folder", kSaver, {{"shared/set.krv", 0, ""}}, "home/notes.txt", true},
      {"the folder owner's link in another user's sticky folder", kSaver, {{"theirs/set.krv", kOther, ""}},
       "home/notes.txt", true},
      {"the user's own link leads on to the folder owner's", kSaver,
       {{"shared/a.krv", kSaver, "b.krv"}, {"shared/b.krv", 0, ""}}, "home/notes.txt", true},
      {"another user's link in a sticky folder only its group may write", kSaver, {{"group/set.krv", kOther, ""}},
       "home/notes.txt", true},
      {"another user's link in a folder everyone may write, not sticky", kSaver, {{"open/set.krv", kOther, ""}},
       "home/notes.txt", true},
      {"the user's own link in the user's own folder", kSaver, {{"home/set.krv", kSaver, "notes.txt"}},
       "home/notes.txt", true},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    MakeFolder(dir, "home", kSaver, 0755);
    MakeFolder(dir, "shared", 0, 01777);
    MakeFolder(dir, "theirs", kOther, 01777);
    MakeFolder(dir, "group", 0, 01775);
    MakeFolder(dir, "open", 0, 0777);
    const std::string notes = dir.File("home/notes.txt");
    WriteAll(notes, "my notes\n");
    ASSERT_EQ(chown(notes.c_str(), kSaver, kSaver), 0);
    for (const Link& link : c.links) {
      const std::string path = dir.File(link.name);
      ASSERT_EQ(symlink(*link.to == '\0' ? notes.c_str() : link.to, path.c_str()), 0) << c.what;
      ASSERT_EQ(lchown(path.c_str(), link.owner, link.owner), 0) << c.what;
    }
    std::map<std::string, std::string> expected = Tree(dir.path);
    if (c.saved) expected[c.target] = "new";
    EXPECT_EQ(ReplaceAs(c.saver, dir.File(c.links.front().name), "new"), c.saved) << c.what;
    EXPECT_EQ(Tree(dir.path), expected) << c.what << ": the links stay, no other file is written or left";
  }
}

// Where the file is written in place, it may come or go between the look and the open: one
// that goes is made anew, one that comes is opened as it is, and one that keeps coming and
// going ends the save rather than holding it up.
std::string racing_file;
std::string racing_folder;

void Goes(const char* path, int flags) {
  if (path != racing_file || (flags & O_CREAT) != 0) return;
  chmod(racing_folder.c_str(), 0755);
  unlink(path);
}

void Comes(const char* path, int flags) {
  if (path != racing_file || (flags & O_CREAT) == 0) return;
  chmod(racing_folder.c_str(), 0755);
  WriteAll(path, "theirs");
}

void ComesAndGoes(const char* path, int flags) {
  Goes(path, flags);
  Comes(path, flags);
}

TEST(ReplaceFileText, WrittenInPlaceOverAFileThatComesOrGoes) {
  const struct {
    const char* what;
    void (*prepare)();
    bool there;
    bool saved;
  } cases[] = {
      {"goes", [] { SetBeforeOpenHook(Goes); }, true, true},
      {"comes", [] { SetBeforeOpenHook(Comes); }, false, true},
      {"keeps coming and going", [] { SetBeforeOpenHook(ComesAndGoes); }, true, false},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    // The saver's own folder, closed to new files: the file is written in place.
    const uid_t saver = geteuid() == 0 ? kSaver : geteuid();
    racing_folder = MakeFolder(dir, "mine", saver, 0755);
    racing_file = racing_folder + "/set.krv";
    if (c.there) {
      WriteAll(racing_file, "old");
      if (saver != geteuid()) {
        ASSERT_EQ(chown(racing_file.c_str(), saver, saver), 0);
      }
    }
    ASSERT_EQ(chmod(racing_folder.c_str(), 0555), 0);
    EXPECT_EQ(ReplaceAs(kSaver, racing_file, "new", c.prepare), c.saved) << c.what;
    if (c.saved) {
      EXPECT_EQ(ReadAll(racing_file), "new") << c.what;
    } else {
      EXPECT_NE(ReadAll(racing_file), "new") << c.what;
    }
    EXPECT_EQ(EntriesOf(racing_folder), std::vector<std::string>{"set.krv"}) << c.what;
    ASSERT_EQ(chmod(racing_folder.c_str(), 0755), 0);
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
