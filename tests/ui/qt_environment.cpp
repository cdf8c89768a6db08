// One QApplication for the whole test program, on the offscreen platform, with a
// private runtime folder.
#include "qt_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>

namespace {
// Sets up the process for Qt before the first test and takes it down after the last.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The last argument 0 keeps a platform already chosen in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char dir[] = "/tmp/qv-ui-test-XXXXXX";
    if (mkdtemp(dir) != nullptr) {
      runtime_dir_ = dir;
      setenv("XDG_RUNTIME_DIR", dir, 1);
    }
    // Qt picks its platform here, so the variables must be set before.
    app_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
    if (!runtime_dir_.empty()) rmdir(runtime_dir_.c_str());
  }

 private:
  // QApplication keeps using argc and argv for its whole life, so both are members that outlive
  // app_.
  int argc_ = 1;
  char name_[9] = "ui_tests";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
  std::string runtime_dir_;
};

// Registered during static initialisation; googletest then owns the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

void ClickAt(QWidget* widget, QPoint at) {
  if (at.isNull()) at = widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}
