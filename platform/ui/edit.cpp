/*
 * Wraps a QLineEdit as a control. The widget holds the text itself, while the read-only flag and
 * the length limit are kept here too, so they can be read back. Typed and programmed changes both
 * reach OnChange through the one textChanged connection.
 */
#include "ui/edit.h"

#include <QLineEdit>

#include "ui/qt_support.h"

TEdit::TEdit(TControl* parent) : TControl(parent) {
  InitColor(clWindow);
  auto* edit = new QLineEdit(ParentWidget(parent));
  Attach(edit);
  SetBounds(0, 0, 121, 21);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { Fire(OnChange, this); });
}

AnsiString TEdit::Text() const {
  return FromQ(static_cast<QLineEdit*>(Handle())->text());
}

void TEdit::SetText(const AnsiString& text) {
  auto* edit = static_cast<QLineEdit*>(Handle());
  QString q = ToQ(text);
  // An equal text leaves the caret and the selection where the user has them.
  if (edit->text() == q) return;
  edit->setText(q);
  // A text from the program shows from its start, also when it is longer than the box.
  edit->home(false);
}

void TEdit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  static_cast<QLineEdit*>(Handle())->setReadOnly(read_only);
}

void TEdit::SetMaxLength(int length) {
  max_length_ = length < 0 ? 0 : length;
  // QLineEdit has no unlimited setting, so 0 becomes 32767, its own default; -5 is stored as 0 and
  // ends up the same.
  static_cast<QLineEdit*>(Handle())->setMaxLength(max_length_ == 0 ? 32767 : max_length_);
}

void TEdit::SelectAll() {
  static_cast<QLineEdit*>(Handle())->selectAll();
}

void TEdit::ApplyColor() {
  if (Handle() == nullptr) return;
  QPalette p = Handle()->palette();
  p.setColor(QPalette::Base, ToQColor(Color()));
  Handle()->setPalette(p);
}
