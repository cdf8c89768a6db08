#include "ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/qt_support.h"

namespace {
QtDialogs g_qt_dialogs;
Dialogs* g_installed = nullptr;

// "desc|pattern|desc|pattern" as Qt's name filters: "desc (patterns)". The pattern "*.*"
// means every file, also one whose name has no dot; masks are split at ";".
QStringList NameFilters(const AnsiString& filter) {
  QStringList parts = ToQ(filter).split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i].trimmed();
    QStringList masks;
    for (const QString& m : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString mask = m.trimmed();
      masks << (mask == QLatin1String("*.*") ? QStringLiteral("*") : mask);
    }
    if (masks.isEmpty()) masks << QStringLiteral("*");
    // A description that already names its pattern in brackets keeps only its words.
    qsizetype open = desc.lastIndexOf(QLatin1Char('('));
    if (open > 0 && desc.endsWith(QLatin1Char(')'))) desc = desc.left(open).trimmed();
    out << desc + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

// The window that every box and file dialog belongs to and opens centred on: the main form
// while it is shown, whichever window is active (the read-all question may come from a
// timer while no window, or another one, is active); without it the active window, and
// with none the screen.
QWidget* Owner() {
  TForm* main = Application->MainForm();
  if (main != nullptr && main->Visible()) return main->Handle()->window();
  return QApplication::activeWindow();
}

// A dialog that opens with its centre on its owner's centre, kept on the owner's screen.
// Qt's own placement adds a guessed frame size, which puts the box up to 40 pixels off
// where no window manager draws frames.
template <class Dialog>
class Centred : public Dialog {
 public:
  Centred() : Dialog(Owner()) {}

 protected:
  void showEvent(QShowEvent* e) override {
    Dialog::showEvent(e);  // sets the size (a message box fits its text here)
    QWidget* owner = this->parentWidget();
    if (owner == nullptr || e->spontaneous()) return;
    owner = owner->window();
    QRect r(QPoint(), this->size());
    r.moveCenter(owner->geometry().center());
    const QRect screen = owner->screen()->availableGeometry();
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() + 1 - r.width())));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() + 1 - r.height())));
    // move() places the frame: the box is taken to have a frame as its owner's.
    this->move(r.topLeft() - (owner->geometry().topLeft() - owner->frameGeometry().topLeft()));
  }
};
}  // namespace

Dialogs& CurrentDialogs() {
  return g_installed != nullptr ? *g_installed : g_qt_dialogs;
}

Dialogs* InstallDialogs(Dialogs* dialogs) {
  // The caller can pass the returned pointer back later to restore the earlier state; nullptr
  // brings back the Qt dialogs. The object is not owned here and must outlive its use.
  Dialogs* previous = g_installed;
  g_installed = dialogs;
  return previous;
}

void QtDialogs::MessageBox(const AnsiString& text, const AnsiString& caption) {
  Centred<QMessageBox> box;
  box.setWindowTitle(ToQ(caption));
  box.setText(ToQ(text));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

bool QtDialogs::Confirm(const AnsiString& text, const AnsiString& caption) {
  Centred<QMessageBox> box;
  box.setWindowTitle(ToQ(caption));
  box.setText(ToQ(text));
  box.setIcon(QMessageBox::Question);
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

bool QtDialogs::RunFileDialog(FileDialogRequest& request) {
  Centred<QFileDialog> dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Open takes a typed name too, also one that does not exist: the caller reports what
  // cannot be opened.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.title.empty()) dialog.setWindowTitle(ToQ(request.title));
  QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    qsizetype index = request.filter_index - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  if (!request.default_ext.empty()) dialog.setDefaultSuffix(ToQ(request.default_ext));
  if (!request.initial_dir.empty()) dialog.setDirectory(ToQ(request.initial_dir));
  if (!request.file_name.empty()) dialog.selectFile(ToQ(request.file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  request.file_name = FromQ(dialog.selectedFiles().first());
  return true;
}

int QtDialogs::ShowModal(TForm& form) {
  form.BeginModal();
  int result = form.RunModalLoop();
  form.EndModal();
  return result;
}
