#pragma once
// TApplication: the program's application object: starts Qt, creates the forms (the
// first one is the main form), runs the message loop until the main form closes, and
// shows exceptions in a message box.
#include <exception>
#include <functional>

#include "rtl/ansi_string.h"
#include "ui/form.h"

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  /// Starts Qt's application object unless one exists (tests make their own).
  void Initialize();
  /// Creates a form of class T owned by the application, stores it in `ref`, then runs
  /// its OnCreate. The first form created is the main form.
  template <class T>
  void CreateForm(T*& ref) {
    T* form = new T(this);
    ref = form;
    FormCreated(form);
  }
  /// Shows the main form and runs the message loop until it closes; then deletes the
  /// forms. Returns at once when no form was created.
  void Run();
  /// Deletes every form the application created (the main form too).
  void DestroyForms();
  /// Ends the message loop (Run returns).
  void Terminate();
  bool Terminated() const { return terminated_; }
  /// Handles the messages waiting now, then returns.
  void ProcessMessages();
  /// Handles messages until cond() is true or timeout_ms passed; returns cond().
  bool ProcessMessagesUntil(const std::function<bool()>& cond, int timeout_ms);
  /// Shows the exception's message in a message box.
  void ShowException(const std::exception& e);
  void ShowException(const AnsiString& message);

  TForm* MainForm() const { return main_form_; }
  /// The caption of message boxes; default "QV71401".
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title) { title_ = title; }

  /// Implementation: the main form closed.
  void MainFormClosed();

 private:
  void FormCreated(TForm* form);
  TForm* main_form_ = nullptr;
  AnsiString title_ = "QV71401";
  bool terminated_ = false;
  struct QtApp;
  QtApp* qt_ = nullptr;
};

/// The program's one application object.
extern TApplication* const Application;
