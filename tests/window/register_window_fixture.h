#pragma once
// The main window on the offscreen platform, optionally with the simulated board on COM3
// of the test's ports folder, boxes answered by a script, and a temp folder for files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "boardsim/sim_board.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/scripted_dialogs.h"
#include "ui/status_bar.h"
#include "ui/string_grid.h"
#include "window/form1.h"

struct WindowTempFolder {
  WindowTempFolder() {
    char pattern[] = "/tmp/qv-window-files-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~WindowTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  WindowTempFolder(const WindowTempFolder&) = delete;
  WindowTempFolder& operator=(const WindowTempFolder&) = delete;

  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
    return File(name);
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string path;
};

class RegisterWindowTest : public ::testing::Test {
 protected:
  static std::string Regmap() { return QV_SOURCE_DIR "/evalkit/regmap.ini"; }

  /// Puts the simulated board on COM3 (padded answers unless short_answers).
  void PlugBoard(bool short_answers = false) {
    board_ = std::make_unique<boardsim::SimBoard>(ports_, 3, Regmap(), short_answers);
  }
  /// Creates the window, runs its OnCreate (the discovery), shows it, and waits until it is
  /// on the screen, as at start.
  void OpenWindow(const std::string& regmap = Regmap()) {
    form_ = std::make_unique<TForm1>(nullptr, regmap);
    Form1 = form_.get();
    form_->OnCreate(form_.get());
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Handle()->window()));
  }
  /// Brings a page to the front and lets it paint once.
  void ShowSheet(TTabSheet* sheet) {
    W().PageControl1->SetActivePage(sheet);
    QApplication::processEvents();
  }
  ~RegisterWindowTest() override {
    form_.reset();
    Form1 = nullptr;
  }

  TForm1& W() { return *form_; }
  boardsim::BoardModel& Chip() { return board_->Model(); }
  std::vector<std::string> Commands() const { return board_->Device().Commands(); }
  /// The commands sent by `action`, once `expected` of them have arrived (or the deadline passed).
  template <class F>
  std::vector<std::string> CommandsOf(std::size_t expected, F action) {
    board_->Device().ClearLog();
    action();
    board_->Device().WaitForCommands(expected, std::chrono::seconds(5));
    return Commands();
  }

  AnsiString Link() { return W().StatusBar1->Panels(0)->Text(); }
  AnsiString Reply() { return W().StatusBar1->Panels(1)->Text(); }
  AnsiString ValueCell(int row) { return W().RegMapGrid->Cells(2, row + 1); }
  int HistoryCount() { return W().Memo1->Lines().Count(); }
  AnsiString LastHistory() { return W().Memo1->Lines().Strings(HistoryCount() - 1); }
  /// Chooses register row `row` in the grid, as a click on it does.
  void ChooseRow(int row) { W().RegMapGrid->SetRow(row + 1); }

  std::string ports_ = getenv("QV71401_PORTS_DIR") ? getenv("QV71401_PORTS_DIR") : "";
  ScriptedDialogs dialogs_;
  WindowTempFolder files_;
  std::unique_ptr<boardsim::SimBoard> board_;
  std::unique_ptr<TForm1> form_;  // last: goes before the board and the dialogs
};
