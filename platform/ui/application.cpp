/*
 * Runs the program's life on top of Qt. Initialize must come first, since widgets need the
 * QApplication. The first form becomes the main form; Run shows it and enters the event loop,
 * which Terminate ends, also when that form closes. Run then deletes the forms, so pointers to
 * them are dead once it returns.
 */
#include "ui/application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "ui/dialogs.h"

// QApplication keeps references to argc and argv, so they live beside it and are declared first,
// to be ready when it is built.
struct TApplication::QtApp {
  int argc = 1;
  char name[8] = "QV71401";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

static TApplication g_application;
TApplication* const Application = &g_application;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // At program exit Qt may already be gone: forms still left are not deleted then, and
  // Qt's application object is left to the process end.
  ForgetComponents();
}

void TApplication::Initialize() {
  if (QCoreApplication::instance() == nullptr) qt_ = new QtApp;
  QApplication::setQuitOnLastWindowClosed(false);
  terminated_ = false;
}

void TApplication::FormCreated(TForm* form) {
  if (main_form_ == nullptr) main_form_ = form;
  if (form->OnCreate) form->OnCreate(form);
}

void TApplication::Run() {
  if (main_form_ == nullptr) return;
  main_form_->Show();
  // quit() has no effect before exec() starts, so a Terminate during Show must skip the loop.
  if (!terminated_ && main_form_ != nullptr && main_form_->Visible()) QApplication::exec();
  DestroyForms();
}

void TApplication::DestroyForms() {
  main_form_ = nullptr;
  DestroyComponents();
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::quit();
}

void TApplication::MainFormClosed() {
  Terminate();
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TApplication::ProcessMessagesUntil(const std::function<bool()>& cond, int timeout_ms) {
  if (cond()) return true;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (cond() || clock.elapsed() >= timeout_ms) loop.quit();
  });
  poll.start(5);
  loop.exec();
  // cond runs again after the loop, so it must bear repeated calls.
  return cond();
}

void TApplication::ShowException(const std::exception& e) {
  ShowException(AnsiString(e.what()));
}

void TApplication::ShowException(const AnsiString& message) {
  CurrentDialogs().MessageBox(message, title_);
}
