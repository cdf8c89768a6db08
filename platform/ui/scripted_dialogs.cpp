/*
 * Stands in for the real dialogs: each request is recorded, runs the while-open step, and then
 * takes its answer from the front of the matching queue. Confirmations, files and modal forms have
 * separate queues, so their order matters only within one kind. An empty queue counts as
 * unanswered and gives a cancel, except that a form may already have a result.
 */
#include "ui/scripted_dialogs.h"

#include "ui/form.h"

ScriptedDialogs::ScriptedDialogs() : previous_(InstallDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
  // Nested instances must be destroyed in reverse order for the right one to be put back.
  InstallDialogs(previous_);
}

void ScriptedDialogs::SetNextAnswer(bool ok) {
  answers_.push_back(ok);
}
void ScriptedDialogs::SetNextFile(const AnsiString& file_name) {
  files_.push_back(file_name);
}
void ScriptedDialogs::SetNextModal(std::function<void(TForm&)> step) {
  modals_.push_back(std::move(step));
}

void ScriptedDialogs::WhileOpen() {
  if (while_open_) while_open_();
}

void ScriptedDialogs::MessageBox(const AnsiString& text, const AnsiString& caption) {
  asked_.push_back({kMessage, text, caption, {}});
  WhileOpen();
}

bool ScriptedDialogs::Confirm(const AnsiString& text, const AnsiString& caption) {
  asked_.push_back({kConfirm, text, caption, {}});
  WhileOpen();
  // Tested after WhileOpen, so that step can still queue the answer.
  if (answers_.empty()) {
    ++unanswered_;
    return false;
  }
  bool ok = answers_.front();
  answers_.pop_front();
  return ok;
}

bool ScriptedDialogs::RunFileDialog(FileDialogRequest& request) {
  asked_.push_back({request.save ? kSaveFile : kOpenFile, AnsiString(), AnsiString(), request});
  WhileOpen();
  if (files_.empty()) {
    ++unanswered_;
    return false;
  }
  AnsiString name = files_.front();
  files_.pop_front();
  if (name.empty()) return false;
  // Like the real dialog: a name without extension gets the default one.
  size_t slash = name.find_last_of('/');
  size_t dot = name.find_last_of('.');
  // A dot in a folder name does not count: "/a.b/file" with default "txt" becomes "/a.b/file.txt".
  bool has_ext = dot != AnsiString::npos && (slash == AnsiString::npos || dot > slash);
  if (!has_ext && !request.default_ext.empty()) name += "." + request.default_ext;
  request.file_name = name;
  return true;
}

int ScriptedDialogs::ShowModal(TForm& form) {
  asked_.push_back({kModalForm, form.Caption(), AnsiString(), {}});
  form.BeginModal();
  WhileOpen();
  if (modals_.empty()) {
    ++unanswered_;
  } else {
    std::function<void(TForm&)> step = std::move(modals_.front());
    // Removed before it runs, so a modal form opened inside the step takes the next entry.
    modals_.pop_front();
    if (step) step(form);
  }
  int result = form.ModalResult();
  form.EndModal();
  return result == mrNone ? mrCancel : result;
}
