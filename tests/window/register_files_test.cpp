// "Save registers" and "Load registers" through the menu, with real files and the board.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "register_window_fixture.h"
#include "rtl/file_name.h"
#include "rtl/number_text.h"
#include "ui/main_menu.h"

namespace {

std::vector<ScriptedDialogs::Asked> Boxes(const ScriptedDialogs& d, ScriptedDialogs::Kind kind) {
  std::vector<ScriptedDialogs::Asked> found;
  for (const auto& a : d.AskedList())
    if (a.kind == kind) found.push_back(a);
  return found;
}

std::string AllZeroSet(TForm1& w) {
  std::string text;
  for (int row = 0; row < w.FRegSet.GetCount(); ++row)
    text += IntToHex(w.FRegSet.GetAddress(row), 2) + " 00\r\n";
  return text;
}

TEST_F(RegisterWindowTest, SaveWritesOneLinePerRow) {
  OpenWindow();
  dialogs_.SetNextFile(files_.File("chip"));
  W().Save1->Click();
  const std::string saved = WindowTempFolder::Read(files_.File("chip.krv"));
  EXPECT_EQ(saved.size(), 441u);
  EXPECT_EQ(saved, AllZeroSet(W()));
  const auto asked = Boxes(dialogs_, ScriptedDialogs::kSaveFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].request.filter, "KRV regiter files (*.krv)|*.krv|All files (*.*)|*.*");
  EXPECT_EQ(asked[0].request.default_ext, "krv");
  EXPECT_EQ(asked[0].request.initial_dir, ProgramFolder());
  EXPECT_EQ(asked[0].request.title, "");
  EXPECT_EQ(dialogs_.AskedList().size(), 1u) << "a new file needs no question, a save no message";
}

TEST_F(RegisterWindowTest, SaveTakesTheShadowValues) {
  PlugBoard();
  OpenWindow();
  W().WriteRegAndShow(5, 0x1F);
  W().WriteRegAndShow(62, 0x80);
  board_->Device().ClearLog();
  dialogs_.SetNextFile(files_.File("set.krv"));
  W().Save1->Click();
  const std::string saved = WindowTempFolder::Read(files_.File("set.krv"));
  EXPECT_EQ(saved.substr(5 * 7, 7), "05 1F\r\n");
  EXPECT_EQ(saved.substr(62 * 7, 7), "76 80\r\n");
  EXPECT_TRUE(Commands().empty()) << "nothing is read before saving";
}

TEST_F(RegisterWindowTest, SaveOverAFileAsksFirst) {
  OpenWindow();
  const std::string path = files_.Write("old.krv", "keep me\r\n");
  dialogs_.SetNextFile(path);
  dialogs_.SetNextAnswer(false);
  W().Save1->Click();
  EXPECT_EQ(WindowTempFolder::Read(path), "keep me\r\n");
  auto questions = Boxes(dialogs_, ScriptedDialogs::kConfirm);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "Do you want to rewrite " + path + "?");

  dialogs_.SetNextFile(path);
  dialogs_.SetNextAnswer(true);
  W().Save1->Click();
  EXPECT_EQ(WindowTempFolder::Read(path), AllZeroSet(W()));
  EXPECT_TRUE(Boxes(dialogs_, ScriptedDialogs::kMessage).empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.path), {}), 1) << "no file left over";
}

TEST_F(RegisterWindowTest, SaveWhereNoFileCanBeMade) {
  OpenWindow();
  files_.Write("plain", "x");
  dialogs_.SetNextFile(files_.File("plain/set.krv"));
  W().Save1->Click();
  const auto messages = Boxes(dialogs_, ScriptedDialogs::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't create file!");
}

// The new content cannot be written in full (here: the file size limit): the old file, which
// the user agreed to replace, must still be there as it was.
TEST_F(RegisterWindowTest, SaveThatFailsKeepsTheOldFile) {
  OpenWindow();
  const std::string path = files_.Write("old.krv", "2A 1F\r\n");
  dialogs_.SetNextFile(path);
  dialogs_.SetNextAnswer(true);
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  W().Save1->Click();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);
  EXPECT_EQ(WindowTempFolder::Read(path), "2A 1F\r\n");
  const auto messages = Boxes(dialogs_, ScriptedDialogs::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't create file!");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.path), {}), 1) << "no file left over";
}

// The effective user is nobody while it lives, when the test runs as root (the process's
// threads with it); otherwise the user stays who it is.
class NotRoot {
 public:
  NotRoot() : was_root_(geteuid() == 0) {
    if (was_root_) {
      EXPECT_EQ(setegid(65534), 0);
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~NotRoot() {
    if (was_root_) {
      EXPECT_EQ(seteuid(0), 0);
      EXPECT_EQ(setegid(0), 0);
    }
  }
  NotRoot(const NotRoot&) = delete;
  NotRoot& operator=(const NotRoot&) = delete;

 private:
  bool was_root_;
};

// A folder the user may not add files to, holding a file the user may write: the question,
// then the file written in place, as a plain rewrite does.
TEST_F(RegisterWindowTest, SaveIntoAReadOnlyFolderWritesTheFileInPlace) {
  OpenWindow();
  const std::string folder = files_.File("ro");
  ASSERT_EQ(chmod(files_.path.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string path = files_.Write("ro/set.krv", "2A 1F\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  dialogs_.SetNextFile(path);
  dialogs_.SetNextAnswer(true);
  {
    const NotRoot user;
    W().Save1->Click();
  }
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(Boxes(dialogs_, ScriptedDialogs::kConfirm).size(), 1u);
  EXPECT_TRUE(Boxes(dialogs_, ScriptedDialogs::kMessage).empty());
  EXPECT_EQ(WindowTempFolder::Read(path), AllZeroSet(W()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no file left over";
}

// A sticky folder (as /tmp) holding a file of the folder's owner or of another user that
// everyone may write: the question, then the file written in place, as a plain rewrite does.
// The kernel opens such a file of another user only without O_CREAT (fs.protected_regular,
// which the shim keeps in this program whatever the machine's setting).
TEST_F(RegisterWindowTest, SaveOverAnotherUsersFileInAStickyFolderWritesItInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hold a file of another user";
  OpenWindow();
  const std::string folder = files_.File("shared");
  ASSERT_EQ(chmod(files_.path.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
  const struct {
    const char* name;
    uid_t owner;
  } cases[] = {{"root.krv", 0}, {"other.krv", 65533}};
  for (const auto& c : cases) {
    const std::string path = files_.Write(std::string("shared/") + c.name, "2A 1F\r\n");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    dialogs_.ClearAsked();
    dialogs_.SetNextFile(path);
    dialogs_.SetNextAnswer(true);
    {
      const NotRoot user;
      W().Save1->Click();
    }
    EXPECT_EQ(Boxes(dialogs_, ScriptedDialogs::kConfirm).size(), 1u) << c.name;
    EXPECT_TRUE(Boxes(dialogs_, ScriptedDialogs::kMessage).empty()) << c.name;
    EXPECT_EQ(WindowTempFolder::Read(path), AllZeroSet(W())) << c.name;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner) << c.name << ": still its owner's file";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "no file left over";
}

// A link in a sticky folder that everyone may write (as /tmp), leading to the user's notes in
// a folder of the user's own: the user's own link is followed and stays; another user's link
// is refused as the kernel refuses it (fs.protected_symlinks), with the message and nothing
// written, whatever the machine's setting.
TEST_F(RegisterWindowTest, SaveThroughALinkInAStickyFolderFollowsOnlyTheUsersOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hold links of other users";
  OpenWindow();
  ASSERT_EQ(chmod(files_.path.c_str(), 0755), 0);
  const std::string home = files_.File("home");
  const std::string shared = files_.File("shared");
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
  ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const struct {
    const char* link;
    uid_t owner;
    bool saved;
  } cases[] = {{"theirs.krv", 65533, false}, {"mine.krv", 65534, true}};
  for (const auto& c : cases) {
    const std::string notes = files_.Write("home/notes.txt", "my notes\n");
    ASSERT_EQ(chown(notes.c_str(), 65534, 65534), 0);
    const std::string link = shared + "/" + c.link;
    ASSERT_EQ(symlink(notes.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), c.owner, c.owner), 0);
    dialogs_.ClearAsked();
    dialogs_.SetNextFile(link);
    dialogs_.SetNextAnswer(true);
    {
      const NotRoot user;
      W().Save1->Click();
    }
    const auto messages = Boxes(dialogs_, ScriptedDialogs::kMessage);
    if (c.saved) {
      EXPECT_TRUE(messages.empty()) << c.link;
      EXPECT_EQ(WindowTempFolder::Read(notes), AllZeroSet(W())) << c.link;
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.link;
      EXPECT_EQ(messages[0].text, "Can't create file!");
      EXPECT_EQ(WindowTempFolder::Read(notes), "my notes\n") << c.link;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.link;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1) << c.link << ": no file left over";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 2) << "the links alone";
}

// A symbolic link as the chosen name: the file it leads to gets the set, the link stays.
TEST_F(RegisterWindowTest, SaveThroughALinkKeepsTheLink) {
  OpenWindow();
  ASSERT_EQ(mkdir(files_.File("sets").c_str(), 0755), 0);
  const struct {
    const char* link;
    const char* target;
    bool exists;
  } cases[] = {{"old.krv", "sets/old.krv", true}, {"new.krv", "sets/new.krv", false}};
  for (const auto& c : cases) {
    if (c.exists) files_.Write(c.target, "keep me\r\n");
    ASSERT_EQ(symlink(c.target, files_.File(c.link).c_str()), 0);
    dialogs_.ClearAsked();
    dialogs_.SetNextFile(files_.File(c.link));
    dialogs_.SetNextAnswer(true);
    W().Save1->Click();
    const auto questions = Boxes(dialogs_, ScriptedDialogs::kConfirm);
    ASSERT_EQ(questions.size(), c.exists ? 1u : 0u) << c.link;
    if (c.exists) {
      EXPECT_EQ(questions[0].text, "Do you want to rewrite " + files_.File(c.link) + "?");
    }
    EXPECT_TRUE(Boxes(dialogs_, ScriptedDialogs::kMessage).empty()) << c.link;
    EXPECT_EQ(WindowTempFolder::Read(files_.File(c.target)), AllZeroSet(W())) << c.link;
    EXPECT_TRUE(std::filesystem::is_symlink(files_.File(c.link))) << c.link;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.File("sets")), {}), 2)
      << "no file left over";
}

TEST_F(RegisterWindowTest, SaveCancelledDoesNothing) {
  OpenWindow();
  dialogs_.SetNextFile("");
  W().Save1->Click();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.path), {}), 0);
  EXPECT_EQ(dialogs_.AskedList().size(), 1u);
}

// The write commands of a load, row by row in the order sent.
struct Written {
  std::vector<int> rows;
  std::vector<int> values;
};

Written ParseWrites(TForm1& w, const std::vector<std::string>& commands) {
  Written out;
  for (const std::string& c : commands) {
    if (c.size() != 7 || c[0] != 'O') continue;
    const int address = std::stoi(c.substr(3, 2), nullptr, 16);
    for (int row = 0; row < w.FRegSet.GetCount(); ++row)
      if (w.FRegSet.GetAddress(row) == address) out.rows.push_back(row);
    out.values.push_back(std::stoi(c.substr(5, 2), nullptr, 16));
  }
  return out;
}

TEST_F(RegisterWindowTest, LoadWritesRow33FirstThenTheRestWithZerosAfterTheFile) {
  PlugBoard();
  OpenWindow();
  std::string text;
  for (int j = 0; j < 10; ++j) text += "00 " + IntToHex(0x11 * (j + 1), 2) + "\r\n";
  dialogs_.SetNextFile(files_.Write("ten.krv", text));
  const int lines = HistoryCount();
  const Written w = ParseWrites(W(), CommandsOf(63, [&] { W().Load1->Click(); }));
  ASSERT_EQ(w.rows.size(), 63u);
  EXPECT_EQ(w.rows[0], 33);
  for (int k = 1; k < 63; ++k) EXPECT_EQ(w.rows[k], k <= 33 ? k - 1 : k) << "write " << k;
  for (int k = 0; k < 63; ++k)
    EXPECT_EQ(w.values[k], w.rows[k] < 10 ? 0x11 * (w.rows[k] + 1) : 0) << "write " << k;
  EXPECT_EQ(Chip().Register(0x05), 0x66);
  EXPECT_EQ(W().FRegSet.GetValue(9), 0xAA);
  EXPECT_EQ(ValueCell(9), "1010 1010");
  EXPECT_EQ(HistoryCount(), lines + 63);
  EXPECT_FALSE(W().FSyncing);
  const auto asked = Boxes(dialogs_, ScriptedDialogs::kOpenFile);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].request.filter, "KRV register files (*.krv)|*.krv|All files (*.*)|*.*");
  EXPECT_EQ(asked[0].request.initial_dir, ProgramFolder());
}

TEST_F(RegisterWindowTest, LoadCutsALongLineAndStopsReadingThere) {
  PlugBoard();
  OpenWindow();
  const std::string long_line = "03" + std::string(27, ' ') + "7F" + std::string(9, '1');
  ASSERT_EQ(long_line.size(), 40u);
  dialogs_.SetNextFile(files_.Write("long.krv", "00 01\r\n01 02\r\n02 03\r\n" + long_line + "\r\n04 05\r\n"));
  const Written w = ParseWrites(W(), CommandsOf(63, [&] { W().Load1->Click(); }));
  ASSERT_EQ(w.rows.size(), 63u);
  for (int k = 0; k < 63; ++k) {
    const int expected[4] = {1, 2, 3, 0x7F};
    EXPECT_EQ(w.values[k], w.rows[k] < 4 ? expected[w.rows[k]] : 0) << "row " << w.rows[k];
  }
}

TEST_F(RegisterWindowTest, LoadOfAMissingFile) {
  PlugBoard();
  OpenWindow();
  board_->Device().ClearLog();
  dialogs_.SetNextFile(files_.File("missing.krv"));
  W().Load1->Click();
  const auto messages = Boxes(dialogs_, ScriptedDialogs::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Can't open file!");
  EXPECT_EQ(HistoryCount(), 0);
  // A read afterwards is the first command the board gets: the load sent nothing.
  EXPECT_EQ(CommandsOf(1, [&] { W().ReadRegAndShow(0); }), std::vector<std::string>{"I3200"});
}

TEST_F(RegisterWindowTest, LoadWithTheBuiltInFiveRows) {
  PlugBoard();
  OpenWindow(files_.File("no-regmap.ini"));
  ASSERT_EQ(W().FRegSet.GetCount(), 5);
  dialogs_.SetNextFile(files_.Write("set.krv", "00 01\r\n01 02\r\n02 03\r\n03 04\r\n04 05\r\n05 06\r\n"));
  const std::vector<std::string> sent = CommandsOf(5, [&] { W().Load1->Click(); });
  EXPECT_EQ(sent, (std::vector<std::string>{"O320001", "O320102", "O320203", "O320304", "O320405"}));
}

}  // namespace
