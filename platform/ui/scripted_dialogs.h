#pragma once
// ScriptedDialogs: a Dialogs for tests. It answers from queues set up beforehand,
// records every box and dialog asked for, and can run code while a box is "open"
// (inside it, as the user would see timers fire). It installs itself while it lives.
#include <deque>
#include <functional>
#include <vector>

#include "ui/dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  enum Kind { kMessage, kConfirm, kOpenFile, kSaveFile, kModalForm };
  struct Asked {
    Kind kind;
    AnsiString text;            // box text, or the form's caption
    AnsiString caption;         // box caption
    FileDialogRequest request;  // file dialogs: the request as asked
  };

  /// Installs itself; the destructor puts the previous implementation back.
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  /// The next confirmation is answered OK (true) or Cancel (false).
  void SetNextAnswer(bool ok);
  /// The next file dialog chooses `file_name` (an empty name cancels it).
  void SetNextFile(const AnsiString& file_name);
  /// The next modal form: `step` runs while it is shown (it may click its buttons);
  /// the form's result is returned (mrCancel when the step set none).
  void SetNextModal(std::function<void(TForm&)> step);
  /// Runs inside every box and dialog before it answers (nullptr: nothing).
  void SetWhileOpen(std::function<void()> step) { while_open_ = std::move(step); }

  /// Everything asked so far, in order.
  const std::vector<Asked>& AskedList() const { return asked_; }
  /// Number of boxes or dialogs asked with no scripted answer left (answered Cancel).
  int Unanswered() const { return unanswered_; }
  void ClearAsked() {
    asked_.clear();
    unanswered_ = 0;
  }

  void MessageBox(const AnsiString& text, const AnsiString& caption) override;
  bool Confirm(const AnsiString& text, const AnsiString& caption) override;
  bool RunFileDialog(FileDialogRequest& request) override;
  int ShowModal(TForm& form) override;

 private:
  void WhileOpen();
  Dialogs* previous_;
  std::deque<bool> answers_;
  std::deque<AnsiString> files_;
  std::deque<std::function<void(TForm&)>> modals_;
  std::function<void()> while_open_;
  std::vector<Asked> asked_;
  int unanswered_ = 0;
};
